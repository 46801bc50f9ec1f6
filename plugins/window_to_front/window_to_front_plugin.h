// The bring-to-front plugin: raises and activates the main window.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerWindowToFrontPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
