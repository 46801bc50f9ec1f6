// The key-value preferences plugin: text values in the application's preferences store (a JSON file, see
// preferences_store.h). Methods: "get", "set", "containsKey", "remove", "getKeys" and "clear" (both with
// an optional "prefix"), "flush".
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

// `path` empty: the store's default file in the application's data folder.
void registerPreferencesPlugin(PluginRegistrar registrar, const QString& path = {});

}  // namespace korvel::plugins
