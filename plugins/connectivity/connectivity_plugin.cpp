/*
 * Registers a placeholder under the registrar's key, so calls fail as not implemented.
 */
#include "connectivity_plugin.h"

namespace korvel::plugins {

void registerConnectivityPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<UnimplementedPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
