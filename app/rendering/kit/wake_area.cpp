/*
 * Takes a sleeping placeholder through a one-way change into a real view. The input handlers all
 * go through wake(), which shuts off the area's own input before it calls onWake, so the view is
 * asked for at most once even if making it causes more events. handingOn_ moves the deletion from
 * wake() to the handler that still needs the area.
 */
#include "rendering/kit/wake_area.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace korvel {

WakeArea::WakeArea(QQuickItem* parent) : QQuickItem(parent) {}

void WakeArea::setPointer(bool on) {
    if (awake_) return;
    setAcceptHoverEvents(on);
    setAcceptedMouseButtons(on ? Qt::LeftButton : Qt::NoButton);
}

void WakeArea::setTabFocus(bool on) {
    if (!awake_) setActiveFocusOnTab(on);
}

void WakeArea::sleepForGood() {
    awake_ = true;
    setAcceptHoverEvents(false);
    setAcceptedMouseButtons(Qt::NoButton);
    if (!hasActiveFocus()) setActiveFocusOnTab(false);
    update();
}

QQuickItem* WakeArea::wake() {
    if (!awake_) {
        sleepForGood();
        if (onWake) view_ = onWake();
    }
    if (!handingOn_) deleteLater();
    return view_;
}

void WakeArea::retire() {
    if (!awake_) sleepForGood();
    if (!handingOn_) deleteLater();
}

void WakeArea::hoverEnterEvent(QHoverEvent* event) {
    // The view is under the pointer from the next frame on, and the window's hover update finds it.
    wake();
    event->ignore();
}

void WakeArea::mousePressEvent(QMouseEvent* event) {
    handingOn_ = true;
    QQuickItem* view = wake();
    // Deletion waits for the event loop, so the area can still be used to map the position below.
    deleteLater();
    // A press that the view does not take stays ignored, so Qt can offer it to other items.
    if (!view || !(view->acceptedMouseButtons() & event->button())) {
        event->ignore();
        return;
    }
    // Only the local position is remapped, as scene and global positions are the same for both
    // items.
    QMouseEvent press(event->type(), view->mapFromItem(this, event->position()), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    press.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(view, &press);
    if (!press.isAccepted()) {
        event->ignore();
        return;
    }
    // The rest of the press (moves, release) goes to the view.
    view->grabMouse();
    event->accept();
}

void WakeArea::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    handingOn_ = true;
    wake();
    // Once this focus change is over.
    QMetaObject::invokeMethod(
        this,
        [this, reason = event->reason()] {
            // The view or the focus may be gone when this queued call runs, so both are tested
            // again.
            if (view_ && hasActiveFocus()) view_->forceActiveFocus(reason);
            deleteLater();
        },
        Qt::QueuedConnection);
}

}  // namespace korvel
