// The session's id index: control id to a weak reference. Stored controls carry a hook back to the
// index, so that a control's destruction removes its entry ("WeakValueMap.finalizer: " + id).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/value.h"

namespace korvel {

// Open-addressing table (linear probing, backward-shift deletion): lookups by id are the hot path of
// patching, and a flat table keeps them to one or two cache lines.
struct WeakValueMapState {
    struct Slot {
        std::int64_t id = 0;
        std::weak_ptr<Control> control;
        bool used = false;
    };
    std::vector<Slot> table;  // capacity is 0 or a power of two
    std::size_t count = 0;

    Slot* find(std::int64_t id);
    // The slot for id, inserted empty if absent.
    Slot& insert(std::int64_t id);
    bool erase(std::int64_t id);
    void reserve(std::size_t n);
    // Called by a stored control's destructor.
    void finalize(std::int64_t id);

private:
    std::size_t home(std::int64_t id) const;
    void grow(std::size_t capacity);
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
    std::size_t length() const { return state_->count; }
    void reserve(std::size_t n) { state_->reserve(n); }

private:
    std::shared_ptr<WeakValueMapState> state_;
};

}  // namespace korvel
