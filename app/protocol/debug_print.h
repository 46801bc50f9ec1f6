// One place for diagnostic lines. The sink is replaceable (tests capture it, the host routes it to its
// log); formatting is skipped entirely while diagnostics are off, so hot paths pay only a flag test.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace korvel {

using DebugPrintSink = std::function<void(std::string_view)>;

// Replaces the sink (an empty function restores the default, which writes a line to stderr).
void setDebugPrintSink(DebugPrintSink sink);
// Turns diagnostics on or off. Off by default unless the environment variable KORVEL_DEBUG is set
// to a non-empty value other than "0".
void setDebugPrintEnabled(bool enabled);

namespace detail {
extern std::atomic<bool> debugPrintEnabled;
void debugPrintWrite(std::string_view text);
}  // namespace detail

inline bool isDebugPrintEnabled() { return detail::debugPrintEnabled.load(std::memory_order_relaxed); }

// Prints one diagnostic line when diagnostics are on.
inline void debugPrint(std::string_view text) {
    if (isDebugPrintEnabled()) detail::debugPrintWrite(text);
}

// Prints the text made by `make` (called only when diagnostics are on).
template <class F, class = std::enable_if_t<std::is_invocable_v<F>>>
inline void debugPrint(F&& make) {
    if (isDebugPrintEnabled()) {
        const std::string text = std::forward<F>(make)();
        detail::debugPrintWrite(text);
    }
}

}  // namespace korvel
