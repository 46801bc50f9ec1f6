// The elevation shadow of the rounded rectangle that is this item's parent (QML: Shadow): two light layers
// (key and ambient) computed analytically by one shader, no offscreen layer. The item covers its parent
// grown by `margin` on every side and sits below it (z -1). It draws with the material every shadow and
// SurfaceItem shares (shadow_node.h), so the scene graph draws the shadows of a page in one batch.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QProperty>
#include <QQuickItem>
#include <optional>

namespace korvel {

class ShadowItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Shadow)
    // The theme object: its shadow color and elevation levels.
    Q_PROPERTY(QObject* theme READ theme WRITE setTheme NOTIFY themeChanged REQUIRED)
    Q_PROPERTY(qreal elevation READ elevation WRITE setElevation NOTIFY elevationChanged)  // dp
    // Corner radius of the casting rectangle.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // The theme's shadow color unless set.
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    // How far the shadow reaches past the parent on every side.
    Q_PROPERTY(qreal margin READ margin NOTIFY elevationChanged)

public:
    explicit ShadowItem(QQuickItem* parent = nullptr);

    QObject* theme() const { return theme_; }
    void setTheme(QObject* theme);
    qreal elevation() const { return elevation_; }
    void setElevation(qreal elevation);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    QColor color() const;
    void setColor(const QColor& color);
    void resetColor();
    qreal margin() const;

signals:
    void themeChanged();
    void elevationChanged();
    void radiusChanged();
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private slots:
    void themeColorsChanged();

private:
    // Covers the parent grown by the margin.
    void place();
    void followParent(QQuickItem* parent);

    QPointer<QObject> theme_;
    QMetaObject::Connection themeConnection_;
    // The parent's size is followed through its properties' notifiers: lighter than signal connections,
    // which make the parent a connection list sized by its signal count.
    QPropertyNotifier parentWidth_, parentHeight_;
    QVariantList levels_;
    qreal elevation_ = 0;
    qreal radius_ = 0;
    std::optional<QColor> color_;
    bool placing_ = false;
};

}  // namespace korvel
