// The key-value preferences plugin: text values in the application's QSettings store.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

// `settingsPath` empty: the application's default QSettings location.
void registerPreferencesPlugin(PluginRegistrar registrar, const QString& settingsPath = {});

}  // namespace korvel::plugins
