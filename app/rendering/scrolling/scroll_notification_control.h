// Thinning of "scroll" events: each kind of scroll notification (start, update, end, user, overscroll)
// has its own clock, and a notification that comes at most `interval` milliseconds after the last sent
// one of the same kind is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace korvel {

class ScrollNotificationControl {
public:
    // Milliseconds since the epoch; the wall clock when none is given.
    using Clock = std::function<std::int64_t()>;
    explicit ScrollNotificationControl(Clock clock = {});

    void setInterval(std::int64_t ms) { interval_ = ms; }
    std::int64_t interval() const { return interval_; }
    // True when an event of this kind may go out now; the time is then recorded for the kind.
    bool admit(const std::string& kind);

private:
    Clock clock_;
    std::int64_t interval_ = 10;
    std::unordered_map<std::string, std::int64_t> lastSent_;
};

}  // namespace korvel
