// Parts of Control that only its own source files see: listener storage, allocated on first use.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "session/control.h"

namespace korvel {

struct Control::ListenerReady {
    // Continuations of method calls waiting for the first method listener.
    std::vector<std::function<void()>> waiters;
};

struct Control::Extras {
    struct Listener {
        ListenerId id;  // 0 marks a listener removed during notification
        std::function<void()> fn;
    };
    std::vector<Listener> listeners;
    std::vector<Listener> added;  // registered during notification
    std::vector<std::pair<ListenerId, InvokeMethodListener>> invokeListeners;
    std::shared_ptr<ListenerReady> listenerReady;
    ListenerId nextId = 1;
    int notifyDepth = 0;
    bool hasTombstones = false;

    // Applies the additions and removals made while listeners were being called.
    void settle();
};

}  // namespace korvel
