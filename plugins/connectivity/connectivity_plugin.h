// The network connectivity plugin. Its operations arrive with the device services; until then every call fails
// with a "not implemented" error.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerConnectivityPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
