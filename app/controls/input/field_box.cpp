/*
 * Holds one item and sizes it during layout. The setters store a new value and ask for layout only
 * when it differs; performLayout later turns those values and the constraints into the item's size
 * and reports it as its own.
 */
#include "controls/input/field_box.h"

namespace korvel {

FieldBox::FieldBox(QQuickItem* parent) : LayoutItem(parent) {}

void FieldBox::setItem(QQuickItem* item) {
    if (item == item_) return;
    // The item let go must no longer trigger layouts here.
    if (item_) disconnect(item_, nullptr, this, nullptr);
    item_ = item;
    if (item) {
        item->setParentItem(this);
        item->setPosition({0, 0});
        connect(item, &QQuickItem::implicitWidthChanged, this, &LayoutItem::markNeedsLayout);
        connect(item, &QQuickItem::implicitHeightChanged, this, &LayoutItem::markNeedsLayout);
    }
    markNeedsLayout();
}

void FieldBox::setFixedWidth(std::optional<double> width) {
    if (width != fixedWidth_) fixedWidth_ = width, markNeedsLayout();
}

void FieldBox::setFillHeight(bool fill) {
    if (fill != fillHeight_) fillHeight_ = fill, markNeedsLayout();
}

QSizeF FieldBox::performLayout(const LayoutConstraints& c) {
    if (!item_) return c.smallest();
    const double w = c.constrainWidth(fixedWidth_           ? *fixedWidth_
                                      : c.hasBoundedWidth() ? c.maxWidth
                                                            : item_->implicitWidth());
    // The width goes first: an item that wraps its text has an implicit height that depends on its
    // width.
    item_->setWidth(w);
    const double h = c.constrainHeight(fillHeight_ && c.hasBoundedHeight() ? c.maxHeight : item_->implicitHeight());
    item_->setHeight(h);
    return {w, h};
}

}  // namespace korvel
