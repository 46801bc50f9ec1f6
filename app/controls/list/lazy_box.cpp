/*
 * Lays out the part of a collection that is near the viewport, again whenever the scroll offset
 * changes. performLayout() turns offset, viewport and cache extent into a window and lets the
 * subclass fill it in layoutItems(), which calls take() for a widget and place() for its position.
 * Each pass runs between begin() and end() of widgets_, so a widget that is not taken again is
 * deleted. built_ lists the pass's widgets with their item indices and owns none of them.
 */
#include "controls/list/lazy_box.h"

#include <cmath>

#include "rendering/control_widget.h"
#include "rendering/layout/scroll_box.h"

namespace korvel {

LazyBox::LazyBox(ControlWidget& owner, QQuickItem* parent) : LayoutItem(parent), widgets_(owner) {}

LazyBox::~LazyBox() {
    // built_ points to widgets that the next line deletes.
    built_.clear();
    widgets_.clear();
}

void LazyBox::itemsChanged() {
    onItemsChanged();
    markNeedsLayout();
}

void LazyBox::setAxis(Axis axis) {
    if (axis != axis_) axis_ = axis, markNeedsLayout();
}

void LazyBox::setPadding(const QMarginsF& padding) {
    if (padding != padding_) padding_ = padding, markNeedsLayout();
}

void LazyBox::setReversed(bool reversed) {
    if (reversed != reversed_) reversed_ = reversed, markNeedsLayout();
}

void LazyBox::setCacheExtent(double extent) {
    extent = std::max(0.0, extent);
    if (extent != cacheExtent_) cacheExtent_ = extent, markNeedsLayout();
}

void LazyBox::setBuildAll(bool all) {
    if (all != buildAll_) buildAll_ = all, markNeedsLayout();
}

void LazyBox::setViewport(double extent) {
    if (extent != viewport_) viewport_ = extent, markNeedsLayout();
}

ScrollBox* LazyBox::scrollBox() const { return qobject_cast<ScrollBox*>(parentLayoutItem()); }

void LazyBox::connectScrollBox() {
    ScrollBox* box = scrollBox();
    // The same box is already connected; connecting again would run the handler twice per move.
    if (box == connectedBox_) return;
    if (connectedBox_) disconnect(connectedBox_, nullptr, this, nullptr);
    connectedBox_ = box;
    if (box) connect(box, &ScrollBox::offsetChanged, this, [this] { markNeedsLayout(); });
}

ControlWidget* LazyBox::builtWidget(std::size_t index) const {
    for (const auto& [i, w] : built_)
        if (i == index) return w;
    return nullptr;
}

std::int64_t LazyBox::builtIndex(const ControlWidget* widget) const {
    for (const auto& [i, w] : built_)
        if (w == widget) return std::int64_t(i);
    return -1;
}

// Takes effect in the next layout pass; this call does not ask for one.
void LazyBox::keepBuilt(std::optional<std::size_t> index) { kept_ = index; }

ControlWidget* LazyBox::take(std::size_t index) {
    ControlPtr c = items_.at(index);
    if (!c) return nullptr;
    ControlWidget* w = widgets_.take(c, this);
    built_.emplace_back(index, w);
    return w;
}

void LazyBox::place(LayoutItem* item, double main, double cross) {
    if (holdPlacements_) {
        held_.emplace_back(item, main, cross);
        return;
    }
    // With an extent of 500, a 40 high item at 0 moves to 460. The item's size is read here, so it
    // has to be laid out already.
    if (reversed_) main = mirrorExtent_ - main - (vertical() ? item->height() : item->width());
    item->setPosition(vertical() ? QPointF(cross, main) : QPointF(main, cross));
}

void LazyBox::correctScroll(double delta) {
    if (ScrollBox* box = scrollBox(); box && delta != 0) box->correctOffset(delta);
}

QSizeF LazyBox::performLayout(const LayoutConstraints& c) {
    connectScrollBox();
    const double crossPadding = vertical() ? padding_.left() + padding_.right() : padding_.top() + padding_.bottom();
    const double crossMax = vertical() ? c.maxWidth : c.maxHeight;
    const double cross = crossMax < kUnbounded ? std::max(0.0, crossMax - crossPadding) : kUnbounded;
    ScrollBox* box = scrollBox();
    // viewport_ is -1 until it is set, and that builds every item too, as does having no scroll
    // box.
    const bool all = buildAll_ || !(viewport_ >= 0 && viewport_ < kUnbounded) || !box;

    double offset = box ? box->offset() : 0;
    double extent = 0;
    held_.clear();
    holdPlacements_ = reversed_;
    // A second pass when the content turned out shorter than the offset reaches (items went away): the
    // scroll view will clamp the offset, and the items at the clamped offset must be there.
    for (int pass = 0; pass < 2; ++pass) {
        built_.clear();
        widgets_.begin();
        // Offset 600, viewport 400 and cache extent 250 give the window 350 to 1250.
        const Window window{offset - cacheExtent_, offset + std::max(0.0, viewport_) + cacheExtent_, all};
        extent = layoutItems(window, cross);
        // Only taken, not laid out or placed, so that end() spares it. It comes last in built_,
        // which is therefore not always sorted by index.
        if (kept_ && *kept_ < items_.size() && !builtWidget(*kept_)) take(*kept_);
        widgets_.end();
        if (all || !box) break;
        // An extent of 1000 with a viewport of 400 ends at offset 600, so an offset of 900 leads
        // to a second pass around 600. The offset is read again because correctScroll() may have
        // moved it.
        const double clamped = std::clamp(box->offset(), 0.0, std::max(0.0, extent - viewport_));
        if (std::abs(clamped - box->offset()) < 0.5) break;
        offset = clamped;
        held_.clear();
    }
    holdPlacements_ = false;
    // A short reversed collection sits at the end of its viewport.
    if (reversed_ && !all && box) extent = std::max(extent, viewport_);
    mirrorExtent_ = extent;
    for (const auto& [item, main, cross] : held_)
        if (item) place(item, main, cross);
    held_.clear();
    double crossExtent = 0;
    if (cross < kUnbounded) {
        crossExtent = crossMax;
    } else {
        // Only built widgets count, so the size across can change while scrolling.
        for (const auto& [i, w] : built_) crossExtent = std::max(crossExtent, vertical() ? w->width() : w->height());
        crossExtent += crossPadding;
    }
    if (onLaidOut) onLaidOut();
    return vertical() ? QSizeF(crossExtent, extent) : QSizeF(extent, crossExtent);
}

}  // namespace korvel
