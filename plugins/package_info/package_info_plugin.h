// The package-information plugin: the application's name, package name and version.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

// The package name: the desktop file name if the application sets one, else the reversed organisation
// domain followed by the application name ("org.example.app"), else the application name.
QString packageName();

void registerPackageInfoPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
