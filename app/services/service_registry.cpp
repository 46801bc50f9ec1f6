/*
 * Keeps the running services in step with the "_services" children of the registry control. Each
 * synchronisation first rebinds known ids and creates bindings for new ones, then ends those whose
 * id is no longer listed. Creation errors are collected and do not interrupt the pass.
 */
#include "services/service_registry.h"

#include <algorithm>

#include "protocol/debug_print.h"

namespace korvel {

ServiceRegistry::ServiceRegistry(ControlPtr registryControl) : control_(std::move(registryControl)) {
    debugPrint([&] { return "Init service registry: " + std::to_string(control_->id()); });
    listener_ = control_->addListener([this] { synchronize(); });
    // The listener reports only later changes, so the children already present need this first
    // pass.
    synchronize();
}

ServiceRegistry::~ServiceRegistry() {
    control_->removeListener(listener_);
    dispose();
}

void ServiceRegistry::dispose() {
    // The list is moved out first, so code that runs during a dispose and asks the registry finds
    // it empty rather than half ended.
    auto bindings = std::move(bindings_);
    bindings_.clear();
    for (auto& [id, binding] : bindings) binding->dispose();
}

void ServiceRegistry::synchronize() {
    const std::vector<ControlPtr> children = control_->children("_services");
    debugPrint([&] { return "_onServicesUpdated(" + std::to_string(children.size()) + ")"; });
    std::set<std::int64_t> current;
    for (const ControlPtr& child : children) {
        if (!child) continue;
        current.insert(child->id());
        const auto it = std::find_if(bindings_.begin(), bindings_.end(),
                                     [&](const auto& entry) { return entry.first == child->id(); });
        if (it != bindings_.end()) {
            it->second->rebind(child);
            continue;
        }
        try {
            bindings_.emplace_back(child->id(), std::make_unique<ServiceBinding>(child));
        } catch (const std::exception& e) {
            // One unknown control must not stop the services after it: report it once and go on.
            if (reported_.emplace(child->id(), child->type()).second) {
                errors_.emplace_back(e.what());
                debugPrint(e.what());
            }
        }
    }
    for (auto it = bindings_.begin(); it != bindings_.end();) {
        if (current.count(it->first)) {
            ++it;
            continue;
        }
        // The entry leaves the list before its service is disposed, so binding(id) no longer finds
        // it during the disposal.
        auto binding = std::move(it->second);
        it = bindings_.erase(it);
        binding->dispose();
    }
}

std::vector<std::int64_t> ServiceRegistry::ids() const {
    std::vector<std::int64_t> result;
    for (const auto& entry : bindings_) result.push_back(entry.first);
    return result;
}

ServiceBinding* ServiceRegistry::binding(std::int64_t id) const {
    for (const auto& entry : bindings_)
        if (entry.first == id) return entry.second.get();
    return nullptr;
}

}  // namespace korvel
