// The screen retriever plugin: the displays and the cursor position, from QGuiApplication.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerScreenRetrieverPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
