/*
 * Registers an UnimplementedPlugin under the registrar's key, so the key has an entry in the
 * table.
 */
#include "screen_brightness_plugin.h"

namespace korvel::plugins {

void registerScreenBrightnessPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<UnimplementedPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
