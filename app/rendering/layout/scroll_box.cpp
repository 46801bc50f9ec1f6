#include "rendering/layout/scroll_box.h"

#include <QWheelEvent>

namespace korvel {

ScrollBox::ScrollBox(Axis axis, QQuickItem* parent) : LayoutItem(parent), axis_(axis) {
    setClip(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setFiltersChildMouseEvents(false);
}

void ScrollBox::setAxis(Axis a) {
    if (a != axis_) axis_ = a, markNeedsLayout();
}

void ScrollBox::setInteractive(bool i) { interactive_ = i; }

void ScrollBox::setOffset(double offset) {
    offset = std::clamp(offset, 0.0, maxOffset_);
    if (offset == offset_) return;
    offset_ = offset;
    placeChild();
    emit offsetChanged(offset_);
}

QSizeF ScrollBox::performLayout(const LayoutConstraints& c) {
    LayoutItem* child = layoutChildren().empty() ? nullptr : layoutChildren().front();
    if (!child) return c.smallest();
    const bool vertical = axis_ == Axis::Vertical;
    const LayoutConstraints cc = vertical ? LayoutConstraints{c.minWidth, c.maxWidth, 0, kUnbounded}
                                          : LayoutConstraints{0, kUnbounded, c.minHeight, c.maxHeight};
    const QSizeF s = child->layout(cc);
    const QSizeF own = c.constrain(s);
    const double extent = vertical ? s.height() - own.height() : s.width() - own.width();
    const double newMax = std::max(0.0, extent);
    const bool extentChangedNow = newMax != maxOffset_;
    maxOffset_ = newMax;
    offset_ = std::clamp(offset_, 0.0, maxOffset_);
    placeChild();
    if (extentChangedNow) emit extentChanged();
    return own;
}

void ScrollBox::placeChild() {
    if (layoutChildren().empty()) return;
    layoutChildren().front()->setPosition(axis_ == Axis::Vertical ? QPointF(0, -offset_) : QPointF(-offset_, 0));
}

void ScrollBox::wheelEvent(QWheelEvent* event) {
    if (!interactive_ || maxOffset_ <= 0) {
        event->ignore();
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint degrees = event->angleDelta();
    double delta = 0;
    if (!pixels.isNull())
        delta = axis_ == Axis::Vertical ? pixels.y() : (pixels.x() ? pixels.x() : pixels.y());
    else
        delta = (axis_ == Axis::Vertical ? degrees.y() : (degrees.x() ? degrees.x() : degrees.y())) / 120.0 * 60.0;
    const double before = offset_;
    setOffset(offset_ - delta);
    event->setAccepted(offset_ != before);
}

}  // namespace korvel
