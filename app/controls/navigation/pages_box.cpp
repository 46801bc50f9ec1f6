/*
 * Lays out and places a strip of equally sized pages around a fractional position. A layout pass
 * sizes the pages in a window around the position and records that window in laidFrom_ and
 * laidTo_; place() then moves and hides pages without measuring them. Setting the position takes
 * the cheap path through place() while the window still covers it, and asks for a layout
 * otherwise.
 */
#include "controls/navigation/pages_box.h"

#include <cmath>

namespace korvel {

PagesBox::PagesBox(QQuickItem* parent) : LayoutItem(parent) { setClip(true); }

void PagesBox::setPages(std::vector<LayoutItem*> pages) { setLayoutChildren(std::move(pages)); }

void PagesBox::setAxis(Axis axis) {
    if (axis != axis_) axis_ = axis, markNeedsLayout();
}

void PagesBox::setFraction(double fraction) {
    // A zero, negative or non-finite fraction falls back to a full page, which also keeps the
    // division by fraction_ in place() finite.
    fraction = std::isfinite(fraction) && fraction > 0 ? fraction : 1.0;
    if (fraction != fraction_) fraction_ = fraction, markNeedsLayout();
}

double PagesBox::pageExtent() const { return (axis_ == Axis::Horizontal ? width() : height()) * fraction_; }

void PagesBox::setPagePosition(double position) {
    if (position == position_) return;
    position_ = position;
    // The window has one spare page on each side. At 1.0 it is 0 to 2; moving to 1.3 needs 0 to 3
    // and so a layout, while going back to 1.0 only needs placing.
    const int from = int(std::floor(position_)) - 1, to = int(std::ceil(position_)) + 1;
    if (from < laidFrom_ || to > laidTo_)
        markNeedsLayout();
    else
        place();
}

QSizeF PagesBox::performLayout(const LayoutConstraints& c) {
    const QSizeF s = c.biggest();
    // An unbounded axis collapses to 0, since a page has no natural extent to fall back on here.
    const QSizeF size(std::isfinite(s.width()) ? s.width() : 0, std::isfinite(s.height()) ? s.height() : 0);
    setSize(size);
    const double extent = (axis_ == Axis::Horizontal ? size.width() : size.height()) * fraction_;
    const QSizeF page = axis_ == Axis::Horizontal ? QSizeF(extent, size.height()) : QSizeF(size.width(), extent);
    laidFrom_ = int(std::floor(position_)) - 1;
    laidTo_ = int(std::ceil(position_)) + 1;
    const auto& pages = layoutChildren();
    for (int i = std::max(0, laidFrom_); i <= laidTo_ && i < int(pages.size()); ++i)
        pages[std::size_t(i)]->layout(LayoutConstraints::tight(page));
    place();
    return size;
}

void PagesBox::place() {
    const bool horizontal = axis_ == Axis::Horizontal;
    const double full = horizontal ? width() : height();
    const double extent = full * fraction_;
    const double lead = (full - extent) / 2;
    const auto& pages = layoutChildren();
    for (int i = 0; i < int(pages.size()); ++i) {
        LayoutItem* page = pages[std::size_t(i)];
        // Pages outside the window may have an old size or none, so they stay hidden however near
        // they are.
        const bool shown = i >= laidFrom_ && i <= laidTo_ && std::abs(double(i) - position_) < 1 / fraction_ + 1;
        page->setVisible(shown);
        if (!shown) continue;
        // With a width of 400 and a fraction of 0.8, a page is 320 wide and lead is 40; at
        // position 1.5, page 1 lands at -120 and page 2 at 200.
        const double at = lead + (double(i) - position_) * extent;
        page->QQuickItem::setPosition(horizontal ? QPointF(at, 0) : QPointF(0, at));
    }
}

}  // namespace korvel
