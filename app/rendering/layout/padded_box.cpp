/*
 * Sizes a box from the outside in and places its single child. The setters request a layout when a
 * value really changes; performLayout() then narrows the incoming constraints by limits, fixed
 * size and padding, lays out the first child and adds the padding back.
 */
#include "rendering/layout/padded_box.h"

#include "rendering/layout/single_child_layout.h"

namespace korvel {

PaddedBox::PaddedBox(QQuickItem* parent) : LayoutItem(parent) {}

void PaddedBox::setPadding(const QMarginsF& p) {
    if (p != padding_) padding_ = p, markNeedsLayout();
}
void PaddedBox::setAlignment(std::optional<Alignment> a) {
    if (a != alignment_) alignment_ = a, markNeedsLayout();
}
void PaddedBox::setFixedSize(double w, double h) {
    if (w != width_ || h != height_) width_ = w, height_ = h, markNeedsLayout();
}
void PaddedBox::setLimits(const LayoutConstraints& l) {
    if (!(l == limits_)) limits_ = l, markNeedsLayout();
}

QSizeF PaddedBox::performLayout(const LayoutConstraints& outer) {
    const LayoutConstraints c = sizedConstraints(limits_.enforce(outer), width_, height_);
    const LayoutConstraints inner = c.deflate(padding_);
    const QPointF origin(padding_.left(), padding_.top());
    const double padW = padding_.left() + padding_.right(), padH = padding_.top() + padding_.bottom();
    LayoutItem* child = layoutChildren().empty() ? nullptr : layoutChildren().front();
    if (!child) return c.constrain({padW, padH});
    // Without an alignment the child receives the minimums too: a fixed width of 100 with 10 of
    // padding on both sides forces it to 80. With one, it may be smaller and is placed in the
    // leftover space.
    if (!alignment_) {
        const QSizeF s = child->layout(inner);
        child->setPosition(origin);
        return c.constrain({s.width() + padW, s.height() + padH});
    }
    const QSizeF s = child->layout(inner.loosen());
    const QSizeF box = alignedBoxSize(inner, s);
    child->setPosition(origin + alignment_->inscribe(s, box));
    return c.constrain({box.width() + padW, box.height() + padH});
}

}  // namespace korvel
