/*
 * Paints one rounded rectangle in a single color; changes of color, radius or size request a
 * repaint, which updatePaintNode() answers by handing the previous node to filledRectNode().
 */
#include "controls/navigation/rect_item.h"

#include <QSGNode>

#include "controls/layout/line_nodes.h"

namespace korvel {

RectItem::RectItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void RectItem::setColor(const QColor& color) {
    if (color != color_) color_ = color, update();
}

void RectItem::setRadius(const BorderRadius& radius) {
    radius_ = radius;
    update();
}

void RectItem::geometryChange(const QRectF& n, const QRectF& o) {
    QQuickItem::geometryChange(n, o);
    update();
}

QSGNode* RectItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (width() <= 0 || height() <= 0 || !color_.isValid() || color_.alpha() == 0) {
        // The old node belongs to this function, so it must be deleted before null is returned, or
        // it would leak.
        delete old;
        return nullptr;
    }
    return filledRectNode(old, boundingRect(), radius_, color_);
}

}  // namespace korvel
