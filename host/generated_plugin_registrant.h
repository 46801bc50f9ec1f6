// Registers the native plugins, in their fixed order, with the plugin registry.
#pragma once

#include "plugin_registry.h"

void RegisterGeneratedPlugins(korvel::plugins::PluginRegistry& registry);
