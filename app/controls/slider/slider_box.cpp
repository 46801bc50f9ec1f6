/*
 * Splits pointer input between a slider view and the box around it: by mode, left presses go to
 * one or the other, and the box turns its own into track positions. A press records its point and
 * the view's position; moves are measured against that record, and begin and finish frame the
 * outcome with onStart and onEnd. Both state flags are cleared together when the interaction ends.
 */
#include "controls/slider/slider_box.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>

namespace korvel {

SliderBox::SliderBox(QQuickItem* parent) : ImplicitSizeBox(parent) { setAcceptedMouseButtons(Qt::NoButton); }

void SliderBox::setInteraction(SliderInteraction mode) {
    // Ends a running interaction before the switch, so an onStart already reported still gets its
    // onEnd.
    if (mode != mode_ && active_) finish();
    mode_ = mode;
    const bool own = mode != SliderInteraction::TapAndSlide;
    setAcceptedMouseButtons(own ? Qt::LeftButton : Qt::NoButton);
    if (QQuickItem* view = item()) view->setAcceptedMouseButtons(own ? Qt::NoButton : Qt::LeftButton);
}

// Position 0 is where the handle's centre rests, half a handle in from the padding: padding 10 and
// a handle 20 wide give 20 in an unscaled view at the box's origin.
double SliderBox::trackStart() const {
    QQuickItem* view = item();
    if (!view) return 0;
    const double handle =
        view->property("handle").value<QQuickItem*>() ? view->property("handle").value<QQuickItem*>()->width() : 0;
    return view->mapToItem(this, QPointF(view->property("leftPadding").toDouble() + handle / 2, 0)).x();
}

double SliderBox::travel() const {
    QQuickItem* view = item();
    if (!view) return 1;
    auto* handle = view->property("handle").value<QQuickItem*>();
    const double t = view->property("availableWidth").toDouble() - (handle ? handle->width() : 0);
    // The floor of 1 keeps the divisions by travel valid when the view is no wider than its
    // handle. With 200 available and a handle of 20 the travel is 180.
    return std::max(1.0, t * view->scale());
}

double SliderBox::positionAt(double x) const { return std::clamp((x - trackStart()) / travel(), 0.0, 1.0); }

double SliderBox::viewPosition() const { return item() ? item()->property("position").toDouble() : 0; }

bool SliderBox::onThumb(QPointF p) const {
    QQuickItem* view = item();
    auto* handle = view ? view->property("handle").value<QQuickItem*>() : nullptr;
    if (!handle) return false;
    // The thumb's touch target: at least 40 x 40 around its centre.
    const QRectF r = handle->mapRectToItem(this, QRectF(0, 0, handle->width(), handle->height()));
    const QPointF c = r.center();
    const double hw = std::max(20.0, r.width() / 2), hh = std::max(20.0, r.height() / 2);
    return std::abs(p.x() - c.x()) <= hw && std::abs(p.y() - c.y()) <= hh;
}

void SliderBox::begin() {
    active_ = true;
    if (QQuickItem* view = item()) {
        view->setProperty("pressed", true);
        view->forceActiveFocus(Qt::MouseFocusReason);
    }
    if (onStart) onStart();
}

void SliderBox::finish() {
    const bool wasActive = active_;
    active_ = tracking_ = false;
    if (QQuickItem* view = item()) view->setProperty("pressed", false);
    // The flags are already clear here, so a second call, such as an ungrab after the release,
    // reports no second end.
    if (wasActive && onEnd) onEnd();
}

void SliderBox::mousePressEvent(QMouseEvent* event) {
    if (mode_ == SliderInteraction::TapAndSlide || event->button() != Qt::LeftButton || !item() ||
        !item()->isEnabled()) {
        event->ignore();
        return;
    }
    pressPoint_ = event->position();
    startPosition_ = viewPosition();
    tracking_ = true;
    switch (mode_) {
        case SliderInteraction::TapOnly:
            // A tap moves the value on release; a drag past the slop is not a tap and moves nothing.
            break;
        case SliderInteraction::SlideThumb:
            // On the thumb the interaction begins with the press itself, so mouseMoveEvent applies
            // no drag distance to it.
            if (onThumb(pressPoint_))
                begin();
            else
                tracking_ = false;
            break;
        default: break;
    }
    event->accept();
}

void SliderBox::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) return;
    const double dx = event->position().x() - pressPoint_.x();
    if (mode_ == SliderInteraction::TapOnly) {
        if (std::abs(dx) >= QGuiApplication::styleHints()->startDragDistance()) tracking_ = false;
        return;
    }
    if (!active_) {
        if (std::abs(dx) < QGuiApplication::styleHints()->startDragDistance()) return;
        begin();
    }
    // Measured from the press and not from the previous move, so snapping in between adds no
    // drift: from 0.25, 45 pixels over a travel of 180 give 0.5.
    if (onMove) onMove(std::clamp(startPosition_ + dx / travel(), 0.0, 1.0));
}

void SliderBox::mouseReleaseEvent(QMouseEvent*) {
    if (mode_ == SliderInteraction::TapOnly && tracking_) {
        begin();
        // The press point counts, not the release point, so a small slip of the pointer within the
        // drag distance does not shift the value.
        if (onMove) onMove(positionAt(pressPoint_.x()));
    }
    finish();
}

void SliderBox::mouseUngrabEvent() { finish(); }

}  // namespace korvel
