/*
 * Connects the concrete services to the rest of the program. A static initialiser runs
 * installServices, which fills the factory table, gives the page its hooks for the registry and
 * the window control, and sets the source of the default window state.
 */
#include "services/service_hooks.h"

#include "protocol/debug_print.h"
#include "rendering/page_control.h"
#include "services/clipboard_service.h"
#include "services/desktop_window.h"
#include "services/service_registry.h"
#include "services/service_table.h"
#include "services/share_service.h"
#include "services/shared_preferences_service.h"
#include "services/storage_paths.h"
#include "services/url_launcher_service.h"
#include "services/window_service.h"
#include "session/korvel_backend.h"

namespace korvel {

namespace {

template <class S>
void add(std::string_view type) {
    registerServiceFactory(type, [](const ControlPtr& control) { return std::make_shared<S>(control); });
}

// The value is never read; initialising it is what triggers the installation. Calling
// installServices again merely replaces the same entries.
[[maybe_unused]] const bool kServicesInstalled = [] {
    installServices();
    return true;
}();

}  // namespace

void registerServiceFactories() {
    add<ClipboardService>("Clipboard");
    add<ShareService>("Share");
    add<SharedPreferencesService>("SharedPreferences");
    add<StoragePaths>("StoragePaths");
    add<WindowService>("Window");
    add<UrlLauncherService>("UrlLauncher");
}

void installServices() {
    registerServiceFactories();
    PageServiceHooks hooks;
    hooks.makeRegistry = [](const ControlPtr& registryControl) -> std::shared_ptr<void> {
        return std::make_shared<ServiceRegistry>(registryControl);
    };
    hooks.bindWindow = [](const ControlPtr& windowControl) -> std::shared_ptr<void> {
        // A window control that cannot be bound gives null and a log line, so the exception does
        // not reach the page.
        try {
            return std::make_shared<ServiceBinding>(windowControl);
        } catch (const std::exception& e) {
            debugPrint(e.what());
            return nullptr;
        }
    };
    setPageServiceHooks(std::move(hooks));
    setDefaultWindowStateSource([](std::function<void(const WindowState&)> done) {
        DesktopWindowState state;
        // The optional holds an error when reading failed. Either way done is called exactly once,
        // with a default WindowState on failure, so the receiver is not left waiting.
        if (const WindowError error = desktop_window::getWindowState(state)) {
            debugPrint("Error reading window state: " + *error);
            done(WindowState{});
            return;
        }
        done(state.window);
    });
}

}  // namespace korvel
