/*
 * Relays the tracked item's focus changes as control events, asking the callback for the control
 * at each event instead of keeping a reference to one.
 */
#include "rendering/kit/focus_reporter.h"

#include "session/control.h"

namespace korvel {

void FocusReporter::track(QQuickItem* item) {
    if (item == item_) return;
    QObject::disconnect(connection_);
    item_ = item;
    if (!item) return;
    connection_ = QObject::connect(item, &QQuickItem::activeFocusChanged, item, [this](bool focused) {
        control_().triggerEvent(focused ? "focus" : "blur");
    });
}

void FocusReporter::focus() {
    if (item_) item_->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace korvel
