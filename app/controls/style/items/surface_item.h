// A rounded surface and its elevation shadow as one item and one scene-graph node (QML: Surface): the
// fill, the outline drawn inside the edge as a Rectangle's border, and the shadow below them, all from one
// shader with the material every shadow shares (shadow_node.h). So a page of cards draws its surfaces and
// shadows in one batch, with no Rectangle and no Shadow item per card. A disabled surface takes the theme's
// disabled surface color and casts no shadow. CardSurface.qml binds the Material card looks.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QQuickItem>

namespace korvel {

class SurfaceItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Surface)
    // The theme object: its elevation levels and disabled surface color.
    Q_PROPERTY(QObject* theme READ theme WRITE setTheme NOTIFY themeChanged REQUIRED)
    Q_PROPERTY(QColor containerColor READ containerColor WRITE setContainerColor NOTIFY containerColorChanged)
    Q_PROPERTY(qreal elevation READ elevation WRITE setElevation NOTIFY elevationChanged)  // dp
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY outlineColorChanged)
    Q_PROPERTY(qreal outlineWidth READ outlineWidth WRITE setOutlineWidth NOTIFY outlineWidthChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)

public:
    explicit SurfaceItem(QQuickItem* parent = nullptr);

    QObject* theme() const { return theme_; }
    void setTheme(QObject* theme);
    QColor containerColor() const { return containerColor_; }
    void setContainerColor(const QColor& color);
    qreal elevation() const { return elevation_; }
    void setElevation(qreal elevation);
    QColor outlineColor() const { return outlineColor_; }
    void setOutlineColor(const QColor& color);
    qreal outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(qreal width);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);

signals:
    void themeChanged();
    void containerColorChanged();
    void elevationChanged();
    void outlineColorChanged();
    void outlineWidthChanged();
    void cornerRadiusChanged();
    void shadowColorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private slots:
    void themeColorsChanged();

private:
    // Sets a property: its notifier and a repaint when the value changes.
    template <class T>
    void assign(T& member, const T& value, void (SurfaceItem::*changed)());

    QPointer<QObject> theme_;
    QMetaObject::Connection themeConnection_;
    QVariantList levels_;
    QColor containerColor_ = Qt::white;
    QColor outlineColor_ = Qt::transparent;
    QColor shadowColor_ = Qt::black;
    qreal elevation_ = 0;
    qreal outlineWidth_ = 0;
    qreal cornerRadius_ = 0;
};

}  // namespace korvel
