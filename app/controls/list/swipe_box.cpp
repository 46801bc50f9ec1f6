/*
 * Recognises a swipe along one axis and reports its start, its steps and its final velocity
 * through callbacks. The box is a layout item and its own competitor: presses on children come
 * through the event filter, its own through the mouse handlers, and both feed the competitor
 * methods. A press records the origin, moves are measured against the slop until the swipe claims
 * the pointer, and release or cancel passes through finish().
 */
#include "controls/list/swipe_box.h"

#include <QMouseEvent>
#include <cmath>

namespace korvel {

SwipeBox::SwipeBox(QQuickItem* parent) : LayoutItem(parent), competition_(new PointerCompetition(*this, *this)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    competition_->setEnabled(true);
    clock_.start();
}

void SwipeBox::setEnabledSwipe(bool enabled) {
    enabled_ = enabled;
    competition_->setEnabled(enabled);
    setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton);
}

QSizeF SwipeBox::performLayout(const LayoutConstraints& c) {
    if (layoutChildren().empty()) return c.smallest();
    LayoutItem* child = layoutChildren().front();
    const QSizeF s = child->layout(c);
    child->setPosition({0, 0});
    return s;
}

bool SwipeBox::competesFor(const PointerSample& s) const { return enabled_ && s.button == Qt::LeftButton; }

void SwipeBox::competitorPress(const PointerSample& s) {
    pressed_ = true;
    swiping_ = false;
    pressAt_ = s.local;
    last_ = along(s.local);
    velocity_ = 0;
    lastMs_ = clock_.elapsed();
    // Touch gets the larger slop, as a finger wanders more than a mouse during a tap.
    slop_ = s.kind == PointerDeviceKind::Touch ? kTouchSlop : kMouseSlop;
}

bool SwipeBox::competitorWouldClaim(const PointerSample& s) const {
    if (!pressed_) return false;
    if (swiping_) return true;
    const QPointF d = s.local - pressAt_;
    const double a = std::abs(along(d)), across = std::abs(axis_ == Axis::Horizontal ? d.y() : d.x());
    // The movement must pass the slop and lean along the axis. With a mouse on a horizontal box,
    // (6, 4) claims, while (6, 8) is left to something that scrolls vertically.
    return a > slop_ && a >= across;
}

bool SwipeBox::competitorMove(const PointerSample& s) {
    if (!pressed_) return false;
    if (!swiping_) {
        if (!competitorWouldClaim(s)) return false;
        swiping_ = true;
        // Measuring starts afresh here, so the slop distance is not sent to onMove and the content
        // does not jump.
        last_ = along(s.local);
        if (onStart) onStart();
        return true;
    }
    const double now = along(s.local);
    const double delta = now - last_;
    last_ = now;
    const qint64 ms = clock_.elapsed();
    // At least 1 ms, so two moves within the same millisecond do not divide by zero. A step of 10
    // pixels in 16 ms is 625 pixels per second and, from rest, brings velocity_ to 375.
    const double dt = double(std::max<qint64>(1, ms - lastMs_)) / 1000.0;
    lastMs_ = ms;
    // Smoothed: recent moves count most.
    velocity_ = 0.6 * (delta / dt) + 0.4 * velocity_;
    if (onMove && delta != 0) onMove(delta);
    return true;
}

void SwipeBox::competitorRelease(const PointerSample& s) {
    if (swiping_) competitorMove(s);
    finish(true);
}

void SwipeBox::competitorCancel() { finish(false); }

void SwipeBox::finish(bool released) {
    // The flags are cleared before onEnd, so its handler sees swiping() false. A press that never
    // became a swipe ends without a callback, and a cancelled one reports 0.
    const bool was = swiping_;
    pressed_ = false;
    swiping_ = false;
    // A pause before the release leaves no fling.
    if (clock_.elapsed() - lastMs_ > 100) velocity_ = 0;
    if (was && onEnd) onEnd(released ? velocity_ : 0.0);
}

bool SwipeBox::childMouseEventFilter(QQuickItem* child, QEvent* event) {
    return competition_->filterChild(child, event);
}

void SwipeBox::mousePressEvent(QMouseEvent* event) {
    if (competition_->takePress()) {
        event->accept();
        return;
    }
    const PointerSample s = sampleOf(*event, event->position(), event->scenePosition());
    if (!competesFor(s)) {
        event->ignore();
        return;
    }
    // Translucent regions let the press through; this one keeps it when nothing inside took it.
    event->setAccepted(competition_->ownPress(event, s));
}

void SwipeBox::mouseMoveEvent(QMouseEvent* event) {
    competitorMove(sampleOf(*event, event->position(), event->scenePosition()));
    event->accept();
}

void SwipeBox::mouseReleaseEvent(QMouseEvent* event) {
    competitorRelease(sampleOf(*event, event->position(), event->scenePosition()));
    if (event->buttons() == Qt::NoButton) competition_->ended();
    event->accept();
}

void SwipeBox::mouseUngrabEvent() {
    competition_->ended();
    // After a normal release pressed_ is already false, so the swipe is not ended twice.
    if (pressed_) competitorCancel();
}

}  // namespace korvel
