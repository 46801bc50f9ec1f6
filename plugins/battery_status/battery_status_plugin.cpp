/*
 * Registers a placeholder under the registrar's key, so calls fail as not implemented.
 */
#include "battery_status_plugin.h"

namespace korvel::plugins {

void registerBatteryStatusPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<UnimplementedPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
