/*
 * Keeps the time of the last admitted event per kind and compares each new one against it.
 */
#include "rendering/scrolling/scroll_notification_control.h"

#include <QDateTime>

namespace korvel {

ScrollNotificationControl::ScrollNotificationControl(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

bool ScrollNotificationControl::admit(const std::string& kind) {
    const std::int64_t now = clock_();
    auto it = lastSent_.find(kind);
    // With an interval of 10 and the last at 1000, 1010 is dropped and 1011 passes.
    if (it != lastSent_.end() && now - it->second <= interval_) return false;
    lastSent_[kind] = now;
    return true;
}

}  // namespace korvel
