/*
 * Registers an UnimplementedPlugin under the key that the registrar carries.
 */
#include "share_plugin.h"

namespace korvel::plugins {

void registerSharePlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<UnimplementedPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
