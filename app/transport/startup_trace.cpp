/*
 * Prints each named start-up stage once to standard error with a monotonic timestamp, and
 * remembers the names under a mutex so that they can be queried. The environment is read on first
 * use and the answer kept, so later changes to the variable have no effect.
 */
#include "transport/startup_trace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace korvel {

namespace {

bool enabledFromEnvironment() {
    const char* v = std::getenv("KORVEL_STARTUP_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
}

struct Marks {
    std::mutex mutex;
    std::vector<std::string> names;
};

Marks& marks() {
    static Marks m;
    return m;
}

}  // namespace

bool startupTraceEnabled() {
    static const bool enabled = enabledFromEnvironment();
    return enabled;
}

void startupMark(const char* name) {
    if (!startupTraceEnabled()) return;
    timespec now{};
    // Read before taking the lock, so that waiting for another thread does not inflate the time.
    clock_gettime(CLOCK_MONOTONIC, &now);
    Marks& m = marks();
    {
        std::lock_guard lock(m.mutex);
        for (const std::string& n : m.names)
            if (n == name) return;
        m.names.emplace_back(name);
    }
    // Both parts are joined in 64-bit arithmetic: 12 s and 500 ns print as 12000000500.
    std::fprintf(stderr, "startup-mark %s %lld\n", name,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
    std::fflush(stderr);
}

bool startupMarked(const char* name) {
    if (!startupTraceEnabled()) return false;
    Marks& m = marks();
    std::lock_guard lock(m.mutex);
    for (const std::string& n : m.names)
        if (n == name) return true;
    return false;
}

}  // namespace korvel
