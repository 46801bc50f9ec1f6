/*
 * Filters the events of an item's window and calls back for presses outside the item, without
 * consuming them.
 */
#include "controls/input/tap_outside.h"

#include <QMouseEvent>
#include <QQuickWindow>

namespace korvel {

void TapOutsideWatcher::watch(QQuickItem* item) {
    // Dropping the old window first keeps one filter at a time, and a null or windowless item
    // leaves the watcher stopped.
    stop();
    if (!item || !item->window()) return;
    item_ = item;
    window_ = item->window();
    window_->installEventFilter(this);
}

void TapOutsideWatcher::stop() {
    if (window_) window_->removeEventFilter(this);
    window_ = nullptr;
    item_ = nullptr;
}

bool TapOutsideWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && item_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        const QPointF scene = static_cast<QSinglePointEvent*>(event)->scenePosition();
        if (!item_->contains(item_->mapFromScene(scene)) && onTapOutside_) onTapOutside_();
    }
    // The press still reaches whatever lies under it.
    return false;
}

}  // namespace korvel
