/*
 * Builds, places and separates the items of a lazy list along one axis. Each layout pass picks one
 * of two ways: with a known extent and no gap, positions come from plain arithmetic; otherwise
 * items are measured outwards from an anchor item kept from the pass before. Both ways fill
 * placed_, which positioning, the position queries and the divider painting then read. Starts in
 * placed_ include the start padding but not the shift. When the items change, the anchor has to be
 * found again before the next pass, or the content would move under the viewport.
 */
#include "controls/list/lazy_list_box.h"

#include <QSGNode>
#include <cmath>

#include "controls/layout/line_nodes.h"
#include "rendering/control_widget.h"
#include "rendering/layout/scroll_box.h"

namespace korvel {

namespace {
// Past this many viewports away from the window, the anchor is moved by the estimate instead of
// building every item in between.
constexpr double kReanchorViewports = 2;
}  // namespace

LazyListBox::LazyListBox(ControlWidget& owner, QQuickItem* parent) : LazyBox(owner, parent) {
    // Qt Quick calls updatePaintNode() only on items with this flag, so without it no divider
    // would be drawn.
    setFlag(ItemHasContents, true);
}

// A negative, infinite or NaN gap counts as none. Going from zero to a positive gap also moves the
// list from layoutFixed() to layoutMeasured().
void LazyListBox::setSpacing(double spacing) {
    spacing = std::isfinite(spacing) ? std::max(0.0, spacing) : 0.0;
    if (spacing != spacing_) spacing_ = spacing, markNeedsLayout();
}

// The line is drawn inside the gap and takes no room of its own, so a change needs a repaint but
// no layout.
void LazyListBox::setDivider(double thickness, const QColor& color) {
    thickness = std::isfinite(thickness) ? std::max(0.0, thickness) : 0.0;
    if (thickness == dividerThickness_ && color == dividerColor_) return;
    dividerThickness_ = thickness;
    dividerColor_ = color;
    update();
}

// An invalid extent is dropped rather than clamped, which leaves the items to the prototype or to
// their own sizes.
void LazyListBox::setItemExtent(std::optional<double> extent) {
    if (extent && !(std::isfinite(*extent) && *extent >= 0)) extent.reset();
    if (extent != fixedExtent_) fixedExtent_ = extent, markNeedsLayout();
}

void LazyListBox::setPrototype(ControlWidget* prototype) {
    if (prototype == prototype_) return;
    prototype_ = prototype;
    // The prototype is only measured, never placed, so it must not show among the items.
    if (prototype) prototype->setVisible(false);
    markNeedsLayout();
}

// Moves the widgets already built at once, without a layout pass. An empty function means no
// shift.
void LazyListBox::setShift(std::function<double(std::size_t)> shift) {
    shift_ = std::move(shift);
    positionAll(0);
}

// The widget that was detached before goes back to its layout position here, since positionAll()
// now skips only the new one. Null detaches nothing.
void LazyListBox::setDetached(ControlWidget* widget) {
    detached_ = widget;
    positionAll(0);
}

double LazyListBox::itemStart(std::size_t index) const {
    for (const Placed& p : placed_)
        if (p.index == index) return p.start;
    return -1;
}

double LazyListBox::itemExtent(std::size_t index) const {
    for (const Placed& p : placed_)
        if (p.index == index) return p.extent;
    return -1;
}

// Only the anchor's index is looked up again; anchorStart_ stays. If the anchor was item 5 at 250
// and two items go in before it, it becomes item 7, still at 250, and the next pass builds its
// neighbours around it. If its key is gone, the old index is kept, cut to the last item.
void LazyListBox::onItemsChanged() {
    const std::size_t n = items_.size();
    if (n == 0) {
        anchorStart_ = -1;
        anchorKey_.clear();
        return;
    }
    // A list resting at its start stays there: items inserted at the front show at the top and push the
    // rest down. Anywhere else the first item in view keeps its place on screen.
    const ScrollBox* box = scrollBox();
    const bool atStart = anchorIndex_ == 0 && (!box || box->offset() <= 0);
    if (!atStart && !anchorKey_.empty()) {
        const std::int64_t found = items_.find(anchorKey_, anchorIndex_);
        if (found >= 0) anchorIndex_ = std::size_t(found);
    }
    anchorIndex_ = std::min(anchorIndex_, n - 1);
}

// Across the axis a bounded list forces its full width or height on the item; along the axis the
// item is free to take its natural extent, which is the result.
double LazyListBox::measure(ControlWidget* w, double cross) {
    const bool bounded = cross < kUnbounded;
    const LayoutConstraints c = vertical() ? LayoutConstraints{bounded ? cross : 0, cross, 0, kUnbounded}
                                           : LayoutConstraints{0, kUnbounded, bounded ? cross : 0, cross};
    const QSizeF s = w->layout(c);
    return vertical() ? s.height() : s.width();
}

double LazyListBox::layoutItems(const Window& window, double cross) {
    placed_.clear();
    std::optional<double> fixed = fixedExtent_;
    if (!fixed && prototype_) fixed = measure(prototype_, cross);
    // A known extent is used only without a gap. With spacing, every built item is measured, even
    // when an item extent is set.
    const double extent = fixed && spacing_ <= 0 ? layoutFixed(window, cross, *fixed) : layoutMeasured(window, cross);
    positionAll(cross);
    // The divider lines follow the item starts, which may have changed in this pass.
    if (dividerThickness_ > 0) update();
    return extent;
}

// Finds the first and last item by division. With extent 50, padding 10 and a window from 120 to
// 300, from is floor(110 / 50) = 2 and to is ceil(290 / 50) = 6, so items 2 to 5 are built.
double LazyListBox::layoutFixed(const Window& window, double cross, double extent) {
    const std::size_t n = items_.size();
    const double pad = mainStartPadding();
    const double stride = extent + spacing_;
    std::size_t from = 0, to = n;
    // A zero stride would divide by zero, so zero-sized items are all built. The clamp comes
    // before the cast, as a negative double has no valid std::size_t value.
    if (!window.all && stride > 0) {
        from = std::size_t(std::clamp(std::floor((window.start - pad) / stride), 0.0, double(n)));
        to = std::size_t(std::clamp(std::ceil((window.end - pad) / stride), double(from), double(n)));
    }
    const bool bounded = cross < kUnbounded;
    const LayoutConstraints c = vertical() ? LayoutConstraints{bounded ? cross : 0, cross, extent, extent}
                                           : LayoutConstraints{extent, extent, bounded ? cross : 0, cross};
    for (std::size_t i = from; i < to; ++i) {
        ControlWidget* w = take(i);
        if (!w) continue;
        w->layout(c);
        placed_.push_back({i, w, pad + double(i) * stride, extent});
    }
    // Forgets the anchor, so a later measured pass starts from item 0 instead of from an outdated
    // position.
    anchorStart_ = -1;
    if (n == 0) return pad + mainEndPadding();
    return pad + double(n) * extent + double(n - 1) * spacing_ + mainEndPadding();
}

// Starts at the anchor, builds upwards to the window's start, corrects the positions if the start
// of the list does not fit, then builds downwards to the window's end. The order matters: the
// correction moves the window's end too, and the downward loop must use the moved one.
double LazyListBox::layoutMeasured(const Window& window, double cross) {
    const std::size_t n = items_.size();
    const double pad = mainStartPadding();
    const double gap = spacing_;
    if (n == 0) {
        anchorStart_ = -1;
        return pad + mainEndPadding();
    }
    const double stride = estimate_ + gap;
    std::size_t a = 0;
    double s = pad;
    if (!window.all && anchorStart_ >= 0 && anchorIndex_ < n) {
        a = anchorIndex_;
        s = anchorStart_;
        const double reach = kReanchorViewports * (window.end - window.start);
        // With no gap or padding, an estimate of 48 and the anchor at item 10, 480, a jump to the
        // window 9600 to 10200 is beyond the reach of 1200. The steps are (9600 - 480) / 48 = 190,
        // so the pass restarts at item 200, 9600.
        if (s > window.end + reach || s < window.start - reach) {
            // Far away (a jump): estimate where the window's first item is from the anchor; a jump to the
            // top starts exactly at the first item.
            const double steps = std::floor((std::max(window.start, pad) - s) / stride);
            const double to = std::clamp(double(a) + steps, 0.0, double(n - 1));
            s = to == 0 ? pad : s + (to - double(a)) * stride;
            a = std::size_t(to);
        }
    }

    std::vector<Placed> list;
    auto build = [&](std::size_t i) -> std::pair<ControlWidget*, double> {
        // An item without a widget counts as zero extent. It stays in the list so that the indices
        // have no holes while building, and is left out of the estimate and of placed_.
        ControlWidget* w = take(i);
        return {w, w ? measure(w, cross) : 0.0};
    };
    {
        auto [w, e] = build(a);
        list.push_back({a, w, s, e});
    }
    // Upwards to the start of the window.
    std::vector<Placed> above;
    while (!window.all) {
        const Placed& top = above.empty() ? list.front() : above.back();
        if (top.start <= window.start || top.index == 0) break;
        auto [w, e] = build(top.index - 1);
        above.push_back({top.index - 1, w, top.start - gap - e, e});
    }
    // The items above were gathered from the nearest to the farthest, so they go in backwards to
    // keep the list in index order.
    list.insert(list.begin(), above.rbegin(), above.rend());

    // Items above turned out larger or smaller than estimated: the first item must start at the padding.
    const Placed& first = list.front();
    double delta = 0;
    if (first.index == 0 && first.start != pad)
        delta = pad - first.start;
    else if (first.index > 0 && first.start < pad + double(first.index) * gap)
        delta = pad + double(first.index) * stride - first.start;
    // Example with no padding: item 1 starts at 20 and item 0 measures 50, so item 0 lands at -30.
    // Then delta is 30, and both the items and the scroll offset move by it, which leaves the
    // picture still. An item that starts before even the gaps above it would fit is moved to its
    // estimated start instead.
    if (delta != 0) {
        for (Placed& p : list) p.start += delta;
        correctScroll(delta);
    }
    const double windowEnd = window.end + delta;

    // Downwards to the end of the window.
    while (list.back().index + 1 < n && (window.all || list.back().start + list.back().extent < windowEnd)) {
        const Placed& last = list.back();
        const double start = last.start + last.extent + gap;
        auto [w, e] = build(last.index + 1);
        list.push_back({last.index + 1, w, start, e});
    }

    double sum = 0;
    std::size_t counted = 0;
    for (const Placed& p : list)
        if (p.widget) sum += p.extent, ++counted;
    // The average covers this pass only; built extents of 40, 60 and 50 give 50. If no widget was
    // built, the previous estimate stays.
    if (counted) estimate_ = sum / double(counted);

    // The next pass starts from the first item that reaches into the window.
    const double windowStart = window.start + delta;
    const Placed* anchor = &list.back();
    for (const Placed& p : list)
        if (p.start + p.extent >= windowStart) {
            anchor = &p;
            break;
        }
    // The index, start and key are stored after the correction, so they match the positions the
    // widgets really get.
    anchorIndex_ = anchor->index;
    anchorStart_ = anchor->start;
    if (ControlPtr c = items_.at(anchor->index)) anchorKey_ = itemKey(*c);

    const Placed& last = list.back();
    // The items below the last built one are estimated: with 100 items, item 9 ending at 500, an
    // estimate of 50 and a gap of 10, the extent is 500 + 90 * 60 = 5900 plus the end padding.
    const double total = last.start + last.extent + double(n - 1 - last.index) * (estimate_ + gap) + mainEndPadding();
    for (Placed& p : list)
        if (p.widget) placed_.push_back(p);
    return total;
}

void LazyListBox::positionAll(double) {
    const double cross = crossStartPadding();
    for (const Placed& p : placed_) {
        // The detached widget is positioned by whoever detached it, so a layout pass must not pull
        // it back.
        if (p.widget == detached_) continue;
        place(p.widget, p.start + (shift_ ? shift_(p.index) : 0.0), cross);
    }
}

QSGNode* LazyListBox::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (dividerThickness_ <= 0 || spacing_ <= 0 || placed_.size() < 2) {
        delete old;
        return nullptr;
    }
    std::vector<QLineF> lines;
    const double across = vertical() ? width() : height();
    for (std::size_t k = 1; k < placed_.size(); ++k) {
        const Placed& a = placed_[k - 1];
        const Placed& b = placed_[k];
        // Items without a widget are missing from placed_, so two entries in a row need not be
        // neighbours and may have no common gap.
        if (b.index != a.index + 1) continue;
        double mid = b.start - spacing_ / 2;
        // Starts are counted from the far edge in a reversed list, so the line is mirrored into
        // item coordinates.
        if (reversed()) mid = (vertical() ? height() : width()) - mid;
        lines.push_back(vertical() ? QLineF(0, mid, across, mid) : QLineF(mid, 0, mid, across));
    }
    // A line thicker than the gap is cut to the gap, so it does not run over the items.
    return strokeNode(old, lines, std::min(dividerThickness_, spacing_), dividerColor_);
}

}  // namespace korvel
