// The wake-lock plugin: keeps the screen on through the desktop's screensaver inhibition (D-Bus
// org.freedesktop.ScreenSaver). Without a session bus or that service it answers with an unsupported error.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerWakeLockPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
