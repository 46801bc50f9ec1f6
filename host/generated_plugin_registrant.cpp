/*
 * Hands each native plugin its own registrar, obtained from the registry under the plugin's name.
 * The registry is the only thing the registrations share here; each one is a single call that
 * returns nothing to this code.
 */
#include "generated_plugin_registrant.h"

#include "battery_status_plugin.h"
#include "connectivity_plugin.h"
#include "device_info_plugin.h"
#include "file_picker_plugin.h"
#include "package_info_plugin.h"
#include "pasteboard_plugin.h"
#include "preferences_plugin.h"
#include "python_runner_plugin.h"
#include "screen_brightness_plugin.h"
#include "screen_retriever_plugin.h"
#include "share_plugin.h"
#include "url_launcher_plugin.h"
#include "wake_lock_plugin.h"
#include "window_manager_plugin.h"
#include "window_to_front_plugin.h"

using namespace korvel::plugins;

// The names are the keys given to the registry, and each is used once. A new plugin needs its
// header above and one call here with a name of its own.
void RegisterGeneratedPlugins(PluginRegistry& registry) {
    registerBatteryStatusPlugin(registry.registrarFor(QStringLiteral("battery_status")));
    registerConnectivityPlugin(registry.registrarFor(QStringLiteral("connectivity")));
    registerDeviceInfoPlugin(registry.registrarFor(QStringLiteral("device_info")));
    registerFilePickerPlugin(registry.registrarFor(QStringLiteral("file_picker")));
    registerPackageInfoPlugin(registry.registrarFor(QStringLiteral("package_info")));
    registerPasteboardPlugin(registry.registrarFor(QStringLiteral("pasteboard")));
    registerScreenBrightnessPlugin(registry.registrarFor(QStringLiteral("screen_brightness")));
    registerScreenRetrieverPlugin(registry.registrarFor(QStringLiteral("screen_retriever")));
    // The order is not alphabetical here or at preferences below. The header calls the order
    // fixed, so don't sort these calls.
    registerPythonRunnerPlugin(registry.registrarFor(QStringLiteral("python_runner")));
    registerSharePlugin(registry.registrarFor(QStringLiteral("share")));
    registerPreferencesPlugin(registry.registrarFor(QStringLiteral("preferences")));
    registerUrlLauncherPlugin(registry.registrarFor(QStringLiteral("url_launcher")));
    registerWakeLockPlugin(registry.registrarFor(QStringLiteral("wake_lock")));
    registerWindowManagerPlugin(registry.registrarFor(QStringLiteral("window_manager")));
    registerWindowToFrontPlugin(registry.registrarFor(QStringLiteral("window_to_front")));
}
