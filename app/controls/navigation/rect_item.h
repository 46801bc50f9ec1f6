// A flat filled rectangle with rounded corners, drawn straight into the scene graph (tab indicators,
// divider lines).
#pragma once

#include <QColor>
#include <QQuickItem>

#include "values/border.h"

namespace korvel {

class RectItem : public QQuickItem {
    Q_OBJECT
public:
    explicit RectItem(QQuickItem* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setRadius(const BorderRadius& radius);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor color_;
    BorderRadius radius_;
};

}  // namespace korvel
