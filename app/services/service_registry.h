// Keeps one ServiceBinding per visible service control listed in the registry control's "_services", keyed
// by control id in insertion order: every change of the registry control synchronises the bindings with
// the list. A control of a type nobody serves is reported once and skipped; the others are served.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/service_binding.h"

namespace korvel {

class ServiceRegistry {
public:
    explicit ServiceRegistry(ControlPtr registryControl);
    ~ServiceRegistry();
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // Ends every binding and empties the map.
    void dispose();
    void synchronize();

    const ControlPtr& control() const { return control_; }
    std::vector<std::int64_t> ids() const;
    ServiceBinding* binding(std::int64_t id) const;
    // The errors reported so far ("Unknown service: <type>"), one per control id.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    ControlPtr control_;
    ListenerId listener_ = 0;
    std::vector<std::pair<std::int64_t, std::unique_ptr<ServiceBinding>>> bindings_;
    std::set<std::pair<std::int64_t, std::string>> reported_;
    std::vector<std::string> errors_;
};

}  // namespace korvel
