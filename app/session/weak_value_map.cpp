#include "session/weak_value_map.h"

#include "protocol/debug_print.h"
#include "session/control.h"

namespace korvel {

void WeakValueMapState::finalize(std::int64_t id) {
    debugPrint([id] { return "WeakValueMap.finalizer: " + std::to_string(id); });
    entries.erase(id);
}

WeakValueMap::WeakValueMap() : state_(std::make_shared<WeakValueMapState>()) {}

WeakValueMap::~WeakValueMap() {
    // Controls that outlive the index keep a hook that no longer resolves.
    for (auto& [id, weak] : state_->entries)
        if (auto c = weak.lock()) c->indexHook_.reset();
}

void WeakValueMap::set(std::int64_t id, const ControlPtr& control) {
    auto [it, inserted] = state_->entries.try_emplace(id);
    if (!inserted) {
        if (auto previous = it->second.lock(); previous && previous != control) previous->indexHook_.reset();
    }
    it->second = control;
    if (control) control->indexHook_ = state_;
}

ControlPtr WeakValueMap::get(std::int64_t id) const {
    auto it = state_->entries.find(id);
    return it == state_->entries.end() ? nullptr : it->second.lock();
}

void WeakValueMap::remove(std::int64_t id) {
    debugPrint([id] { return "WeakValueMap.remove: " + std::to_string(id); });
    auto it = state_->entries.find(id);
    if (it == state_->entries.end()) return;
    if (auto c = it->second.lock()) c->indexHook_.reset();
    state_->entries.erase(it);
}

}  // namespace korvel
