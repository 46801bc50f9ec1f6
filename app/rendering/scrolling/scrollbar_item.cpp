/*
 * Draws a ScrollBox's thumb and lets the user drag it. The bar stores no thumb geometry:
 * thumbRect() derives it from the box's extents and visual offset on each call, and painting, hit
 * testing and dragging share that result. Signals from the box lead to refresh(), which settles
 * visibility and requests a repaint; a drag runs the other way and writes the box's offset.
 */
#include "rendering/scrolling/scrollbar_item.h"

#include <QMouseEvent>
#include <QSGSimpleRectNode>

#include "rendering/layout/scroll_box.h"

namespace korvel {

namespace {
// How long the thumb stays after scrolling stops, in the while-scrolling mode.
constexpr int kHideDelayMs = 600;
}  // namespace

ScrollbarItem::ScrollbarItem(ScrollBox* box, QQuickItem* parent) : QQuickItem(parent), box_(box) {
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setZ(1);
    hide_.setSingleShot(true);
    hide_.setInterval(kHideDelayMs);
    connect(&hide_, &QTimer::timeout, this, [this] {
        shownForScroll_ = false;
        refresh();
    });
    connect(box, &ScrollBox::offsetChanged, this, [this] { refresh(); });
    connect(box, &ScrollBox::extentChanged, this, [this] { refresh(); });
    connect(box, &ScrollBox::activityStarted, this, [this] {
        hide_.stop();
        shownForScroll_ = true;
        refresh();
    });
    connect(box, &ScrollBox::activityEnded, this, [this] {
        // While the button is held the countdown is left alone, so the thumb stays under the
        // pointer; mouseReleaseEvent() starts it instead.
        if (!dragging_) hide_.start();
    });
}

bool ScrollbarItem::vertical() const { return !box_ || box_->axis() == Axis::Vertical; }

void ScrollbarItem::setVisibility(Visibility v) {
    if (v == visibility_) return;
    visibility_ = v;
    refresh();
}

void ScrollbarItem::setColor(const QColor& c) {
    if (c == color_) return;
    color_ = c;
    update();
}

void ScrollbarItem::place(const QRectF& viewport) {
    if (vertical())
        setSize({kThickness, viewport.height()}), setPosition({viewport.right() - kThickness, viewport.top()});
    else
        setSize({viewport.width(), kThickness}), setPosition({viewport.left(), viewport.bottom() - kThickness});
    refresh();
}

// With a track and viewport of 400 and a maxOffset of 1600, the content is 2000 and the thumb 400
// * 400 / 2000 = 80 long; at offset 800 it sits at (400 - 80) * 800 / 1600 = 160.
QRectF ScrollbarItem::thumbRect() const {
    if (!box_ || box_->maxOffset() <= 0) return {};
    const double track = vertical() ? height() : width();
    const double view = box_->viewportExtent();
    const double content = view + box_->maxOffset();
    if (track <= 0 || content <= 0) return {};
    // The outer min matters on a track shorter than kMinThumbLength: without it the thumb would
    // overrun the track and track - length would turn negative.
    const double length = std::min(track, std::max(kMinThumbLength, track * view / content));
    const double pos = (track - length) * box_->visualOffset() / box_->maxOffset();
    return vertical() ? QRectF(0, pos, kThickness, length) : QRectF(pos, 0, length, kThickness);
}

void ScrollbarItem::refresh() {
    const bool show = visibility_ == Visibility::Always ||
                      (visibility_ == Visibility::WhileScrolling && (shownForScroll_ || dragging_));
    setVisible(show && box_ && box_->maxOffset() > 0);
    update();
}

QSGNode* ScrollbarItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QRectF thumb = thumbRect();
    if (thumb.isEmpty()) {
        // The scene graph drops its reference when null is returned, so the old node has to be
        // deleted here.
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGSimpleRectNode*>(old);
    if (!node) node = new QSGSimpleRectNode();
    node->setRect(thumb);
    node->setColor(color_);
    return node;
}

void ScrollbarItem::mousePressEvent(QMouseEvent* e) {
    const QRectF thumb = thumbRect();
    if (!box_ || !thumb.contains(e->position())) {
        // A press beside the thumb is passed on to whatever lies below the bar.
        e->ignore();
        return;
    }
    dragging_ = true;
    dragStart_ = vertical() ? e->position().y() : e->position().x();
    dragStartOffset_ = box_->visualOffset();
    e->accept();
}

void ScrollbarItem::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_ || !box_) return;
    const QRectF thumb = thumbRect();
    const double track = (vertical() ? height() - thumb.height() : width() - thumb.width());
    // A thumb that fills the track has no room to move, and the division below would be by zero.
    if (track <= 0) return;
    const double moved = (vertical() ? e->position().y() : e->position().x()) - dragStart_;
    // The target is computed from the press position, not from the last move, so rounding does not
    // add up. With 320 of free track and a maxOffset of 1600, moving 32 scrolls by 160.
    box_->setOffset(box_->offsetForVisual(dragStartOffset_ + moved * box_->maxOffset() / track));
}

void ScrollbarItem::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    if (visibility_ == Visibility::WhileScrolling) hide_.start();
}

}  // namespace korvel
