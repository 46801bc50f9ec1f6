// The app-library side of the platform plugins. Each step installs the plugin's platform instance: the
// native plugins must be present in the registry (the host registered them); platform folders is served
// by the app library itself.
#include <cstdio>
#include <exception>

#include "bootstrap/entry.h"
#include "bootstrap/platform_folders_plugin.h"
#include "plugin_registry.h"
#include "protocol/korvel_error.h"

namespace korvel {

namespace {

void requireNative(const char* key) {
    if (!plugins::PluginRegistry::instance().find(QString::fromLatin1(key)))
        throw KorvelError(std::string("no native implementation is registered under \"") + key + "\"");
}

void guarded(const char* package, void (*step)()) {
    try {
        step();
    } catch (const std::exception& e) {
        // Plain console output: never silenced.
        std::printf(
            "`%s` threw an error: %s. The app may not work as expected until you remove this plugin "
            "from the package manifest.\n",
            package, e.what());
        std::fflush(stdout);
    }
}

}  // namespace

void korvelPluginRegistrant() {
    guarded("file_picker", [] { requireNative("file_picker"); });
    guarded("platform_folders", [] { plugins::PluginRegistry::instance().add(makePlatformFoldersPlugin()); });
    guarded("python_runner", [] { requireNative("python_runner"); });
    guarded("preferences", [] { requireNative("preferences"); });
    guarded("url_launcher", [] { requireNative("url_launcher"); });
    guarded("wake_lock", [] { requireNative("wake_lock"); });
}

}  // namespace korvel
