/*
 * Turns layout measurements into throttled events: measured() drops repeats and queues
 * onSizeChanged(), which dispatches at once or parks the size in pending_ until the single-shot
 * timer fires.
 */
#include "rendering/size_change_observer.h"

#include <QDateTime>

namespace korvel {

SizeChangeObserver::SizeChangeObserver(std::weak_ptr<Control> control) : control_(std::move(control)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &guard_, [this] {
        auto c = control_.lock();
        if (pending_ && c && c->getBool("on_size_change")) dispatch(*pending_);
    });
}

void SizeChangeObserver::measured(QSizeF size) {
    if (measured_ == size) return;
    measured_ = size;
    // After the frame: the layout pass that measured it must finish first.
    QMetaObject::invokeMethod(
        &guard_, [this, size] { onSizeChanged(size); }, Qt::QueuedConnection);
}

void SizeChangeObserver::onSizeChanged(QSizeF size) {
    auto c = control_.lock();
    if (!c || !c->getBool("on_size_change") || reported_ == size) return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!reported_ || intervalMs_ < 1 || now - reportedAtMs_ >= intervalMs_) {
        dispatch(size);
        return;
    }
    pending_ = size;
    // A newer size replaces pending_ and restarts the timer towards the same deadline: after a
    // report at 1000 with an interval of 10, a size at 1004 waits 6 ms and one at 1007 waits 3.
    timer_.start(int(std::max<qint64>(0, intervalMs_ + reportedAtMs_ - now)));
}

void SizeChangeObserver::dispatch(QSizeF size) {
    pending_.reset();
    timer_.stop();
    reported_ = size;
    reportedAtMs_ = QDateTime::currentMSecsSinceEpoch();
    // The bookkeeping above is done first, so a handler that causes another measurement meets the
    // new state.
    if (auto c = control_.lock()) c->triggerEvent("size_change", map({{"w", size.width()}, {"h", size.height()}}));
}

}  // namespace korvel
