// The session's id index: control id to a weak reference. Stored controls carry a hook back to the
// index, so that a control's destruction removes its entry ("WeakValueMap.finalizer: " + id).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "protocol/value.h"

namespace korvel {

struct WeakValueMapState {
    std::unordered_map<std::int64_t, std::weak_ptr<Control>> entries;
    // Called by a stored control's destructor.
    void finalize(std::int64_t id);
};

class WeakValueMap {
public:
    WeakValueMap();
    ~WeakValueMap();
    WeakValueMap(const WeakValueMap&) = delete;
    WeakValueMap& operator=(const WeakValueMap&) = delete;

    // Stores the control under id; a control stored before under the same id is detached from the index.
    void set(std::int64_t id, const ControlPtr& control);
    // The control, or null if absent or already destroyed.
    ControlPtr get(std::int64_t id) const;
    // Removes the entry and detaches its control.
    void remove(std::int64_t id);
    std::size_t length() const { return state_->entries.size(); }
    void reserve(std::size_t n) { state_->entries.reserve(n); }

private:
    std::shared_ptr<WeakValueMapState> state_;
};

}  // namespace korvel
