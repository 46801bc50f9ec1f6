/*
 * Holds the diagnostics flag and the replaceable sink. The flag is atomic, while a mutex guards
 * the sink.
 */
#include "protocol/debug_print.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace korvel {

namespace {

// Only "0" exactly, an empty value or an unset variable means off; "false" turns diagnostics on.
bool enabledFromEnvironment() {
    const char* v = std::getenv("KORVEL_DEBUG");
    return v && *v && std::strcmp(v, "0") != 0;
}

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

DebugPrintSink& sinkSlot() {
    static DebugPrintSink sink;
    return sink;
}

}  // namespace

namespace detail {

std::atomic<bool> debugPrintEnabled{enabledFromEnvironment()};

void debugPrintWrite(std::string_view text) {
    // The sink is copied under the lock but called after its release, so it may itself print or
    // replace the sink without deadlock.
    DebugPrintSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = sinkSlot();
    }
    if (sink) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace detail

void setDebugPrintSink(DebugPrintSink sink) {
    std::lock_guard lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

void setDebugPrintEnabled(bool enabled) { detail::debugPrintEnabled.store(enabled, std::memory_order_relaxed); }

}  // namespace korvel
