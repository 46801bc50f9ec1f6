// The window manager plugin: the main window's state, geometry and flags on QQuickWindow, and its events
// ("focus", "blur", "resize", "move", "maximize", "unmaximize", "minimize", "restore", "enter-full-screen",
// "leave-full-screen", "close") delivered by name. The host keeps the window hidden at launch; it is shown
// only through "show".
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerWindowManagerPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
