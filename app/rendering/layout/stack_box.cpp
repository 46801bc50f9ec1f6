/*
 * Lays out overlapping children in two passes. The first measures children without edge distances
 * and settles the stack's own size; the second places them and lays out the positioned ones, which
 * need that size.
 */
#include "rendering/layout/stack_box.h"

namespace korvel {

StackBox::StackBox(QQuickItem* parent) : LayoutItem(parent) {}

void StackBox::setAlignment(Alignment a) {
    if (!(a == alignment_)) alignment_ = a, markNeedsLayout();
}

void StackBox::setExpand(bool e) { setFit(e ? StackFit::Expand : StackFit::Loose); }

void StackBox::setFit(StackFit f) {
    if (f != fit_) fit_ = f, markNeedsLayout();
}

QSizeF StackBox::performLayout(const LayoutConstraints& c) {
    const LayoutConstraints inner = fit_ == StackFit::Expand        ? LayoutConstraints::tight(c.biggest())
                                    : fit_ == StackFit::Passthrough ? c
                                                                    : c.loosen();
    bool anyFlow = false;
    double w = c.minWidth, h = c.minHeight;
    for (LayoutItem* k : layoutChildren()) {
        if (k->positioned().any()) continue;
        anyFlow = true;
        const QSizeF s = k->layout(inner);
        w = std::max(w, s.width());
        h = std::max(h, s.height());
    }
    // With no child to measure, the stack takes the biggest size allowed instead of collapsing to
    // its minimum.
    const QSizeF own = anyFlow ? c.constrain({w, h}) : c.biggest();
    for (LayoutItem* k : layoutChildren()) {
        const EdgeInsetsOpt& p = k->positioned();
        if (!p.any()) {
            k->setPosition(alignment_.inscribe(k->size(), own));
            continue;
        }
        LayoutConstraints cc;
        // Opposite distances fix the extent: a width of 200 with left 20 and right 30 gives 150,
        // and overlapping distances stop at 0.
        if (p.left && p.right) cc.minWidth = cc.maxWidth = std::max(0.0, own.width() - *p.left - *p.right);
        if (p.top && p.bottom) cc.minHeight = cc.maxHeight = std::max(0.0, own.height() - *p.top - *p.bottom);
        const QSizeF s = k->layout(cc);
        // Left wins over right, and an axis without a distance falls back to the alignment.
        double x = p.left ? *p.left : p.right ? own.width() - *p.right - s.width() : alignment_.inscribe(s, own).x();
        double y = p.top ? *p.top : p.bottom ? own.height() - *p.bottom - s.height() : alignment_.inscribe(s, own).y();
        k->setPosition({x, y});
    }
    return own;
}

}  // namespace korvel
