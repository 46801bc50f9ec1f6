/*
 * Keeps a control's open state and its message in the page's messenger in step. sync() compares
 * `open` with `_open` and defers the actual showing or hiding to a zero timer; attach() binds this
 * object to the messenger's entry, and the entry's onClosed writes the closed state back and sends
 * "dismiss". guard_ is the context of the timers, so pending ones end with this object.
 */
#include "controls/dialog/messenger_overlay.h"

#include <QTimer>

#include "rendering/control_widget.h"
#include "session/control.h"

namespace korvel {

MessengerOverlay::MessengerOverlay(ControlWidget& host, PageMessenger::Kind kind)
    : host_(host), kind_(kind), guard_(std::make_unique<QObject>()) {}

MessengerOverlay::~MessengerOverlay() {
    // Cancels the deferred show or hide before anything else is torn down.
    guard_.reset();
    // The message shows this renderer's item: it goes with the renderer.
    if (isShown())
        if (auto* messenger = qobject_cast<PageMessenger*>(entry_->parent())) {
            // The layout callback belongs to the dying renderer, so it is detached before hide()
            // can cause another layout. onClosed stays and still reports the dismissal.
            entry_->onLayout = nullptr;
            messenger->hide(entry_, /*animate=*/false);
        }
}

void MessengerOverlay::sync() {
    const ControlPtr control = host_.control();
    Control& c = *control;
    if (!isShown())
        if (PageMessenger::Entry* e = PageMessenger::of(host_)->find(c)) attach(e);
    if (isShown() && entry_->onLayout) PageMessenger::of(host_)->relayout();
    if (c.getBool("_dismissed")) return;
    const bool open = c.getBool("open");
    const bool opened = c.getBool("_open");
    QPointer<QObject> guard = guard_.get();
    if (open && !opened) {
        // Runs before `_open` is set, so a check that throws leaves the control unopened.
        if (check) check();
        c.updateProperties(Map{{"_open", true}}, /*python=*/false, /*notify=*/false);
        QTimer::singleShot(0, guard_.get(), [this, guard] {
            if (guard) showNow();
        });
    } else if (!open && opened) {
        QTimer::singleShot(0, guard_.get(), [this, guard] {
            if (!guard) return;
            hide(kind_ == PageMessenger::Kind::Banner);
            host_.control()->updateProperties(Map{{"_open", false}}, false, false);
        });
    }
}

void MessengerOverlay::showNow() {
    const ControlPtr control = host_.control();
    // The state may have changed between sync() and the timer, so it is all tested again.
    if (!control->getBool("open") || !control->getBool("_open") || control->getBool("_dismissed") || isShown()) return;
    PageMessenger* messenger = PageMessenger::of(host_);
    attach(messenger->show(kind_, control, content ? content() : nullptr, durationMs));
    control->triggerEvent("visible");
}

void MessengerOverlay::attach(PageMessenger::Entry* entry) {
    entry_ = entry;
    entry->onLayout = layout;
    // Holds the control weakly and not this object, because the entry can outlive both.
    entry->onClosed = [weak = std::weak_ptr<Control>(host_.control())] {
        const ControlPtr c = weak.lock();
        if (!c) return;
        c->updateProperties(Map{{"_dismissed", true}}, /*python=*/true, /*notify=*/false);
        c->updateProperties(Map{{"_open", false}}, false, false);
        c->updateProperties(Map{{"open", false}}, true, false);
        c->triggerEvent("dismiss");
    };
}

void MessengerOverlay::hide(bool animate) {
    if (!isShown()) return;
    if (auto* messenger = qobject_cast<PageMessenger*>(entry_->parent())) messenger->hide(entry_, animate);
}

}  // namespace korvel
