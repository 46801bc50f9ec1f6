/*
 * Measures a hosted item through its implicit size and gives it the resulting size, with a layout
 * requested when the item or the fill setting changes.
 */
#include "rendering/layout/implicit_size_box.h"

namespace korvel {

ImplicitSizeBox::ImplicitSizeBox(QQuickItem* parent) : LayoutItem(parent) {}

void ImplicitSizeBox::setItem(QQuickItem* item, bool watchImplicitSize) {
    if (item == item_) return;
    // Drops the old item's size signals, so that it can no longer trigger layouts here.
    if (item_) disconnect(item_, nullptr, this, nullptr);
    item_ = item;
    if (item) {
        item->setParentItem(this);
        item->setPosition({0, 0});
    }
    if (item && watchImplicitSize) {
        connect(item, &QQuickItem::implicitWidthChanged, this, &LayoutItem::markNeedsLayout);
        connect(item, &QQuickItem::implicitHeightChanged, this, &LayoutItem::markNeedsLayout);
    }
    markNeedsLayout();
}

void ImplicitSizeBox::setFillWidth(bool fill) {
    if (fill != fillWidth_) fillWidth_ = fill, markNeedsLayout();
}

QSizeF ImplicitSizeBox::performLayout(const LayoutConstraints& c) {
    if (!item_) return c.smallest();
    // Filling needs a finite width, so an unbounded one falls back to the implicit width. The
    // width must be set before the implicit height is read.
    const double w = c.constrainWidth(fillWidth_ && c.hasBoundedWidth() ? c.maxWidth : item_->implicitWidth());
    item_->setWidth(w);
    const double h = c.constrainHeight(item_->implicitHeight());
    item_->setHeight(h);
    return {w, h};
}

}  // namespace korvel
