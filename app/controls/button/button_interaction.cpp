/*
 * Turns the property changes and key presses of a button view into click, long press, hover and
 * focus callbacks. attach() connects the view's signals by name through the meta-object system, so
 * it works with differing view types. The slots compare new values with the stored flags to report
 * each change once, and then pass through viewStateChanged(), which refreshes the cursor and
 * announces new states. A single-shot timer started on press marks long presses, and viewClicked()
 * uses that mark to swallow the click that follows.
 */
#include "controls/button/button_interaction.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMetaProperty>

#include "protocol/debug_print.h"

namespace korvel {

ButtonInteraction::ButtonInteraction() {
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, [this] { longPressTimeout(); });
}

ButtonInteraction::~ButtonInteraction() {
    if (view_) view_->removeEventFilter(this);
}

void ButtonInteraction::follow(const char* property, const char* slot) {
    const QMetaObject* mo = view_->metaObject();
    const int index = mo->indexOfProperty(property);
    // Without a notify signal there is nothing to connect to; the missing property is logged and
    // the rest of the view is still followed.
    if (index < 0 || !mo->property(index).hasNotifySignal()) {
        debugPrint(std::string("ButtonInteraction: the view has no property ") + property);
        return;
    }
    const QMetaMethod target = metaObject()->method(metaObject()->indexOfSlot(slot));
    connect(view_, mo->property(index).notifySignal(), this, target);
}

void ButtonInteraction::attach(QQuickItem* view) {
    // Attaching the same view twice would otherwise connect each signal twice and double the
    // callbacks.
    if (view == view_) return;
    if (view_) {
        view_->removeEventFilter(this);
        disconnect(view_, nullptr, this, nullptr);
    }
    view_ = view;
    longPress_.stop();
    // The flags restart silently: no hover leave or blur is reported for the view left behind.
    hovered_ = focused_ = longPressFired_ = false;
    if (!view_) return;
    // Qt Quick controls update "hovered" only while this is on.
    view_->setProperty("hoverEnabled", true);
    // Keyboard focus comes from Tab and the "focus" method; a click does not take it.
    view_->setProperty("focusPolicy", int(Qt::TabFocus));
    view_->installEventFilter(this);
    const QMetaObject* mo = view_->metaObject();
    if (mo->indexOfSignal("clicked()") >= 0)
        connect(view_, mo->method(mo->indexOfSignal("clicked()")), this,
                metaObject()->method(metaObject()->indexOfSlot("viewClicked()")));
    follow("pressed", "viewPressedChanged()");
    follow("hovered", "viewHoveredChanged()");
    follow("activeFocus", "viewFocusChanged()");
    follow("enabled", "viewStateChanged()");
    follow("checked", "viewStateChanged()");
    updateCursor();
}

WidgetStates ButtonInteraction::states() const {
    WidgetStates s;
    if (!view_) return s;
    const bool enabled = view_->isEnabled();
    s.set(WidgetState::Disabled, !enabled);
    // A disabled view reports no hover, press or focus, while selection is kept: a disabled,
    // checked view gives Disabled and Selected.
    s.set(WidgetState::Hovered, enabled && view_->property("hovered").toBool());
    s.set(WidgetState::Pressed, enabled && view_->property("pressed").toBool());
    s.set(WidgetState::Focused, enabled && view_->hasActiveFocus());
    s.set(WidgetState::Selected, view_->property("checkable").toBool() && view_->property("checked").toBool());
    return s;
}

void ButtonInteraction::setCursor(std::optional<MouseCursor> cursor) {
    cursor_ = cursor;
    updateCursor();
}

void ButtonInteraction::updateCursor() {
    if (!view_) return;
    const Qt::CursorShape shape = cursor_ ? Qt::CursorShape(qtCursorShape(*cursor_))
                                          : (view_->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (view_->cursor().shape() != shape) view_->setCursor(QCursor(shape));
}

bool ButtonInteraction::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Ignoring auto-repeat makes a held Enter count as one click. Returning false passes the event
    // on to the view.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()) return false;
    // The keypad's Enter key carries KeypadModifier, so that one is allowed; Shift+Enter or
    // Ctrl+Enter is left to the view.
    if (!view_->isEnabled() || key->modifiers() & ~Qt::KeypadModifier) return false;
    // Enter activates like Space does; a checkable view flips as on a click.
    if (view_->property("checkable").toBool()) QMetaObject::invokeMethod(view_, "toggle");
    viewClicked();
    return true;
}

void ButtonInteraction::viewClicked() {
    // The release after a long press still makes the view emit clicked; this uses up the mark and
    // drops that one click.
    if (longPressFired_) {
        longPressFired_ = false;
        return;
    }
    if (onClick) onClick();
}

void ButtonInteraction::viewPressedChanged() {
    const bool pressed = view_ && view_->property("pressed").toBool();
    if (pressed) {
        // Cleared when a press starts and not when it ends, since viewClicked() has yet to read it
        // after the release. A 300 ms hold stops the timer and clicks; a 700 ms hold reports a
        // long press at 500 ms and no click.
        longPressFired_ = false;
        if (longPressEnabled_) longPress_.start();
    } else {
        longPress_.stop();
    }
    viewStateChanged();
}

void ButtonInteraction::longPressTimeout() {
    // The view may have been released, disabled or destroyed by the time the timer fires.
    if (!view_ || !view_->property("pressed").toBool() || !view_->isEnabled()) return;
    longPressFired_ = true;
    if (onLongPress) onLongPress();
}

void ButtonInteraction::viewHoveredChanged() {
    // Being disabled counts as not hovered, so entering a disabled view reports nothing.
    const bool hovered = view_ && view_->isEnabled() && view_->property("hovered").toBool();
    if (hovered != hovered_) {
        hovered_ = hovered;
        if (onHover) onHover(hovered);
    }
    viewStateChanged();
}

void ButtonInteraction::viewFocusChanged() {
    const bool focused = view_ && view_->hasActiveFocus();
    if (focused != focused_) {
        focused_ = focused;
        if (onFocus) onFocus(focused);
    }
    viewStateChanged();
}

void ButtonInteraction::viewStateChanged() {
    updateCursor();
    // Runs after the hover or focus callback, so the owner restyles once that event has been sent.
    if (onStatesChanged) onStatesChanged();
}

}  // namespace korvel
