// The table from service control type to service: the 21 type names in table order, each with the class
// that serves it. Services register their factory at start-up (registerServiceFactories); a type of the
// table whose service has not landed gets a service that fails every call with a "not implemented" error.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "services/korvel_service.h"

namespace korvel {

using ServiceFactory = std::function<std::shared_ptr<KorvelService>(const ControlPtr& control)>;

struct ServiceEntry {
    std::string_view type;
    std::string_view serviceClass;
};
const std::vector<ServiceEntry>& serviceTypeTable();

// Gives false when the table has no such type.
bool registerServiceFactory(std::string_view type, ServiceFactory factory);

// A new, not yet initialised service for the control's type (exact, case-sensitive), or null when the
// table does not know the type.
std::shared_ptr<KorvelService> createCoreService(const ControlPtr& control);

// Registers the services of this folder (idempotent).
void registerServiceFactories();

}  // namespace korvel
