/*
 * Keeps a flat hash table from control id to weak reference, shared between the map and the
 * controls stored in it. A stored control holds a hook to the table state, through which its
 * destruction erases the entry; the map clears that hook when it drops or replaces the entry
 * itself. Lookups probe from an id's home slot to the first free one, so the table must keep a
 * free slot. Slot pointers and references hold only until the next insert or erase, as both can
 * move slots.
 */
#include "session/weak_value_map.h"

#include "protocol/debug_print.h"
#include "session/control.h"

namespace korvel {

// ---- WeakValueMapState ----

std::size_t WeakValueMapState::home(std::int64_t id) const {
    // Fibonacci hashing: consecutive ids spread over the table.
    return std::size_t((std::uint64_t(id) * 0x9E3779B97F4A7C15ULL) >> 32) & (table.size() - 1);
}

WeakValueMapState::Slot* WeakValueMapState::find(std::int64_t id) {
    // An empty table has no valid mask: size() - 1 would wrap around and home() would give an
    // index outside it.
    if (table.empty()) return nullptr;
    const std::size_t mask = table.size() - 1;
    for (std::size_t i = home(id);; i = (i + 1) & mask) {
        Slot& s = table[i];
        if (!s.used) return nullptr;
        if (s.id == id) return &s;
    }
}

void WeakValueMapState::grow(std::size_t capacity) {
    // A slot's home depends on the table size, so each used slot is placed anew instead of being
    // copied to its old index.
    std::vector<Slot> old = std::move(table);
    table.clear();
    table.resize(capacity);
    const std::size_t mask = capacity - 1;
    for (Slot& s : old) {
        if (!s.used) continue;
        std::size_t i = home(s.id);
        while (table[i].used) i = (i + 1) & mask;
        table[i] = std::move(s);
    }
}

void WeakValueMapState::reserve(std::size_t n) {
    // For n = 12, 16 * 3 = 48 is not below 48 and 16 slots do; n = 13 gives 52 and doubles to 32.
    std::size_t capacity = 16;
    while (capacity * 3 < n * 4) capacity *= 2;  // load at most 3/4
    if (capacity > table.size()) grow(capacity);
}

WeakValueMapState::Slot& WeakValueMapState::insert(std::int64_t id) {
    if (Slot* s = find(id)) return *s;
    // Done before probing, since growth moves the slots and the loop below needs a free one to
    // stop at.
    reserve(count + 1);
    const std::size_t mask = table.size() - 1;
    std::size_t i = home(id);
    while (table[i].used) i = (i + 1) & mask;
    table[i].id = id;
    table[i].used = true;
    ++count;
    return table[i];
}

bool WeakValueMapState::erase(std::int64_t id) {
    Slot* s = find(id);
    if (!s) return false;
    const std::size_t mask = table.size() - 1;
    std::size_t hole = std::size_t(s - table.data());
    // Shift later members of the probe run back, so that lookups never stop at a false hole.
    for (std::size_t j = (hole + 1) & mask; table[j].used; j = (j + 1) & mask) {
        const std::size_t h = home(table[j].id);
        // A member may move only if its home is not between the hole and its own place. With hole
        // 3 and j 5, home 4 stays, because a probe from 4 never reaches 3, while home 2 moves. The
        // second form is for a run that wraps past the table's end: with hole 15 and j 1, home 0
        // stays and home 14 moves.
        const bool movable = (hole <= j) ? (h <= hole || h > j) : (h <= hole && h > j);
        if (movable) {
            table[hole] = std::move(table[j]);
            hole = j;
        }
    }
    table[hole] = Slot{};
    --count;
    return true;
}

void WeakValueMapState::finalize(std::int64_t id) {
    debugPrint([id] { return "WeakValueMap.finalizer: " + std::to_string(id); });
    erase(id);
}

// ---- WeakValueMap ----

WeakValueMap::WeakValueMap() : state_(std::make_shared<WeakValueMapState>()) {}

WeakValueMap::~WeakValueMap() {
    // Controls that outlive the index keep a hook that no longer resolves.
    for (auto& s : state_->table)
        if (s.used)
            if (auto c = s.control.lock()) c->indexHook_.reset();
}

void WeakValueMap::set(std::int64_t id, const ControlPtr& control) {
    auto& slot = state_->insert(id);
    // finalize() erases by id alone, so a replaced control must lose its hook, or its later
    // destruction would remove the new control's entry.
    if (auto previous = slot.control.lock(); previous && previous != control) previous->indexHook_.reset();
    slot.control = control;
    if (control) control->indexHook_ = state_;
}

ControlPtr WeakValueMap::get(std::int64_t id) const {
    auto* s = state_->find(id);
    return s ? s->control.lock() : nullptr;
}

void WeakValueMap::remove(std::int64_t id) {
    debugPrint([id] { return "WeakValueMap.remove: " + std::to_string(id); });
    auto* s = state_->find(id);
    if (!s) return;
    if (auto c = s->control.lock()) c->indexHook_.reset();
    state_->erase(id);
}

}  // namespace korvel
