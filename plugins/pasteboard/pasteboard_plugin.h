// The pasteboard plugin. Its operations arrive with the device services; until then every call fails
// with a "not implemented" error.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerPasteboardPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
