// The URL launcher plugin: hands URLs to the desktop's default handler for their scheme.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerUrlLauncherPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
