/*
 * Translates between an app widget's settings, the session's options and the plain snapshot that
 * rendering code reads. makeAppBackend() fills the options and returns an owner whose deleter
 * disposes the session before deleting it. pageBackendState() copies the session's current values
 * into one struct, while the report functions carry brightness, media, size and route the other
 * way. Nothing is stored here, so a snapshot goes stale when the session changes and has to be
 * taken again.
 */
#include "rendering/page_backend.h"

#include "rendering/korvel_app.h"
#include "session/korvel_backend.h"

namespace korvel {

void KorvelBackendDeleter::operator()(KorvelBackend* backend) const {
    if (!backend) return;
    backend->dispose();
    delete backend;
}

KorvelBackendOwner makeAppBackend(const KorvelAppSettings& settings,
                                  const std::function<void(KorvelBackendOptions&)>& configure) {
    KorvelBackendOptions o;
    // Runs first, so that the app's own fields win. The page address, the assets directory and the
    // start-up screen flag are overwritten in any case.
    if (configure) configure(o);
    o.pageUri = settings.pageAddress.toStdString();
    o.assetsDir = settings.assetsDir.toStdString();
    o.showAppStartupScreen = settings.showAppStartupScreen;
    if (!settings.appStartupScreenMessage.isEmpty())
        o.appStartupScreenMessage = settings.appStartupScreenMessage.toStdString();
    // From here on a field replaces the option only when the settings have it, so a value chosen
    // by configure survives an unset field.
    if (settings.controlId) o.controlId = settings.controlId;
    if (settings.errorsHandler) o.errorsHandler = settings.errorsHandler;
    if (settings.parent) o.parent = settings.parent;
    if (settings.reconnectIntervalMs) o.reconnectIntervalMs = settings.reconnectIntervalMs;
    if (settings.reconnectTimeoutMs) o.reconnectTimeoutMs = settings.reconnectTimeoutMs;
    if (settings.appErrorMessage) o.appErrorMessage = settings.appErrorMessage;
    if (settings.args) o.args = settings.args;
    if (settings.forcePyodide) o.forcePyodide = settings.forcePyodide;
    // Added after the extensions that configure may have put in, not in place of them.
    for (const auto& e : settings.extensions) o.extensions.push_back(e);
    return KorvelBackendOwner(new KorvelBackend(std::move(o)));
}

ControlPtr backendPage(const KorvelBackend& backend) { return backend.page(); }

const std::vector<std::shared_ptr<KorvelExtension>>& backendExtensions(const KorvelBackend& backend) {
    return backend.options().extensions;
}

KorvelBackend* pageBackendOf(const Control& control) {
    // The lock lasts only for this call, so the returned raw pointer does not keep the session
    // alive. An expired session gives null, as does one of another type.
    const std::shared_ptr<ControlSession> session = control.session().lock();
    return dynamic_cast<KorvelBackend*>(session.get());
}

PageBackendState pageBackendState(KorvelBackend& backend, const Control* control) {
    const KorvelBackendOptions& o = backend.options();
    PageBackendState s;
    s.showAppStartupScreen = o.showAppStartupScreen.value_or(false);
    s.appStartupScreenMessage = o.appStartupScreenMessage.value_or(std::string());
    s.loading = backend.isLoading();
    s.error = backend.error().empty() ? std::string() : backend.formatAppErrorMessage(backend.error());
    s.platformDark = backend.platformBrightness() == Brightness::Dark;
    s.pageSize = backend.pageSize();
    s.pageSizeKnown = backend.pageSizeKnown();
    s.media = backend.media();
    // The presence of an id is what counts, not its value.
    s.nested = o.controlId.has_value();
    s.pageUri = o.pageUri;
    s.assetsDir = o.assetsDir;
    // Compares object identity, so a different control object with the same id does not count; a
    // null control gives false.
    s.isPage = control && backend.page().get() == control;
    return s;
}

void reportPlatformBrightness(KorvelBackend& backend, bool dark) {
    backend.updateBrightness(dark ? Brightness::Dark : Brightness::Light);
}

void reportPageMedia(KorvelBackend& backend, const PageMediaData& media, Control* control) {
    backend.updateMedia(media, control);
}

void reportPageSize(KorvelBackend& backend, PageSize size, Control* control) { backend.updatePageSize(size, control); }

void reportRoute(KorvelBackend& backend, const std::string& route) { backend.onRouteUpdated(route); }

std::uint64_t addBackendListener(KorvelBackend& backend, std::function<void()> listener) {
    return backend.addListener(std::move(listener));
}

void removeBackendListener(KorvelBackend& backend, std::uint64_t id) { backend.removeListener(id); }

}  // namespace korvel
