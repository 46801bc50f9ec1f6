/*
 * Carries routes from the platform to the router. A pushed route is offered to the registered
 * observers in turn until one takes it. Before a router exists, the bootstrap observer can hold
 * one early route; createLaunchRouteInformationProvider() then takes that route, or the default
 * one, and puts a provider in the bootstrap's place. From there, listeners pass changes on from
 * the providers and from RouteState through the delegate. The observer list and the bootstrap
 * state are shared by the whole process.
 */
#include "session/routing.h"

#include <algorithm>
#include <vector>

#include "protocol/debug_print.h"

namespace korvel {

// Keeps only path, query and fragment: a link with path /store and query id=5 becomes /store?id=5,
// without scheme or host. An empty path becomes "/".
RouteInformation normalizeRouteInformation(const RouteInformation& info) {
    QUrl uri;
    const QString path = info.uri.path();
    uri.setPath(path.isEmpty() ? QStringLiteral("/") : path);
    // Query and fragment are copied in encoded form, so an escaped separator such as %26 inside a
    // value does not turn into a real one.
    if (info.uri.hasQuery()) uri.setQuery(info.uri.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (info.uri.hasFragment()) uri.setFragment(info.uri.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return {uri, info.state};
}

// ---- Platform routes ----

namespace {

struct PlatformRouteState {
    // Not owned: an observer must be removed before it is destroyed.
    std::vector<RouteInformationObserver*> observers;
    std::string defaultRouteName = "/";
};

PlatformRouteState& platformRoutes() {
    static PlatformRouteState state;
    return state;
}

}  // namespace

void PlatformRoutes::addObserver(RouteInformationObserver* observer) { platformRoutes().observers.push_back(observer); }

void PlatformRoutes::removeObserver(RouteInformationObserver* observer) {
    auto& v = platformRoutes().observers;
    v.erase(std::remove(v.begin(), v.end(), observer), v.end());
}

bool PlatformRoutes::hasObserver(RouteInformationObserver* observer) {
    const auto& v = platformRoutes().observers;
    return std::find(v.begin(), v.end(), observer) != v.end();
}

bool PlatformRoutes::pushRouteInformation(const RouteInformation& info) {
    // An observer may add or remove observers while it is called, so the loop runs over a copy.
    // The hasObserver() test skips those removed meanwhile, whose pointers may no longer be valid;
    // those added meanwhile wait for the next push.
    const std::vector<RouteInformationObserver*> snapshot = platformRoutes().observers;
    for (RouteInformationObserver* observer : snapshot)
        if (hasObserver(observer) && observer->didPushRouteInformation(info)) return true;
    return false;
}

std::string PlatformRoutes::defaultRouteName() { return platformRoutes().defaultRouteName; }
void PlatformRoutes::setDefaultRouteName(std::string name) { platformRoutes().defaultRouteName = std::move(name); }

// ---- Deep-link bootstrap ----

namespace {

class KorvelDeepLinkObserver : public RouteInformationObserver {
public:
    bool didPushRouteInformation(const RouteInformation& info) override {
        return KorvelDeepLinkingBootstrap::capture(info);
    }
};

struct BootstrapState {
    bool installed = false;
    KorvelDeepLinkObserver observer;
    std::optional<RouteInformation> captured;
};

BootstrapState& bootstrap() {
    static BootstrapState state;
    return state;
}

}  // namespace

void KorvelDeepLinkingBootstrap::install() {
    BootstrapState& b = bootstrap();
    // Without this check a second call would register the observer twice.
    if (b.installed) return;
    PlatformRoutes::addObserver(&b.observer);
    b.installed = true;
}

void KorvelDeepLinkingBootstrap::markRouterReady() {
    BootstrapState& b = bootstrap();
    if (!b.installed) return;
    PlatformRoutes::removeObserver(&b.observer);
    b.installed = false;
}

bool KorvelDeepLinkingBootstrap::isInstalled() { return bootstrap().installed; }

bool KorvelDeepLinkingBootstrap::capture(const RouteInformation& info) {
    BootstrapState& b = bootstrap();
    // The first non-empty route is kept until taken. Later ones are declined with false, so the
    // push goes on to the next observer.
    if (b.captured || info.uri.toString().isEmpty()) return false;
    b.captured = info;
    return true;
}

std::optional<RouteInformation> KorvelDeepLinkingBootstrap::takeCapturedRoute() {
    BootstrapState& b = bootstrap();
    std::optional<RouteInformation> taken = std::move(b.captured);
    // A moved-from optional still counts as holding a value, so without the reset capture() would
    // refuse every later route.
    b.captured.reset();
    return taken;
}

// ---- Providers ----

KorvelRouteInformationProvider::KorvelRouteInformationProvider(RouteInformation initial) : value_(std::move(initial)) {
    PlatformRoutes::addObserver(this);
}

KorvelRouteInformationProvider::~KorvelRouteInformationProvider() { PlatformRoutes::removeObserver(this); }

bool KorvelRouteInformationProvider::didPushRouteInformation(const RouteInformation& info) {
    const RouteInformation normalized = normalizeRouteInformation(info);
    debugPrint([&] {
        return "KorvelRouteInformationProvider.didPushRouteInformation: " + info.uri.toString().toStdString() + " -> " +
               normalized.uri.toString().toStdString();
    });
    value_ = normalized;
    notifyListeners();
    return true;
}

// Stored without notifying, since the router itself reports this route and would otherwise be told
// of its own change.
void KorvelRouteInformationProvider::routerReportsNewRouteInformation(const RouteInformation& info) { value_ = info; }

KorvelLocalRouteInformationProvider::KorvelLocalRouteInformationProvider(const RouteInformation& initial)
    : value_(normalizeRouteInformation(initial)) {}

void KorvelLocalRouteInformationProvider::setValue(const RouteInformation& info) {
    const RouteInformation normalized = normalizeRouteInformation(info);
    // Compared after normalizing, so links that differ only in scheme or host do not wake the
    // listeners.
    if (normalized == value_) return;
    value_ = normalized;
    notifyListeners();
}

// ---- Parser, state, delegate ----

std::string RouteParser::parseRouteInformation(const RouteInformation& info) {
    // Only the address text is carried over; the state is dropped, and restoring a route gives it
    // an empty one.
    return info.uri.toString().toStdString();
}

RouteInformation RouteParser::restoreRouteInformation(const std::string& route) {
    return {QUrl(QString::fromStdString(route)), Value()};
}

void RouteState::setRoute(const std::string& route) {
    if (route == route_) return;
    route_ = route;
    notifyListeners();
}

SimpleRouterDelegate::SimpleRouterDelegate(std::shared_ptr<RouteState> routeState,
                                           std::function<std::optional<bool>()> popHandler,
                                           std::function<bool()> navigatorPop)
    : routeState_(std::move(routeState)), popHandler_(std::move(popHandler)), navigatorPop_(std::move(navigatorPop)) {
    listener_ = routeState_->addListener([this] { notifyListeners(); });
}

SimpleRouterDelegate::~SimpleRouterDelegate() { dispose(); }

// The handler is asked first. An empty answer means it did not decide, and the navigator gets the
// request; with no navigator the result is false.
bool SimpleRouterDelegate::popRoute() {
    if (popHandler_)
        if (const std::optional<bool> answer = popHandler_()) return *answer;
    return navigatorPop_ ? navigatorPop_() : false;
}

void SimpleRouterDelegate::dispose() {
    // A zero listener_ marks the delegate as disposed, so the destructor can follow an explicit
    // dispose(). The listener captures this and must leave routeState_, which may live longer.
    if (!listener_) return;
    routeState_->removeListener(listener_);
    listener_ = 0;
    disposeListeners();
}

}  // namespace korvel

namespace korvel {

std::unique_ptr<KorvelRouteInformationProvider> createLaunchRouteInformationProvider() {
    std::optional<RouteInformation> info = KorvelDeepLinkingBootstrap::takeCapturedRoute();
    if (!info) {
        const QUrl parsed(QString::fromStdString(PlatformRoutes::defaultRouteName()), QUrl::StrictMode);
        // A default route that does not parse strictly falls back to "/".
        info = RouteInformation{parsed.isValid() ? parsed : QUrl(QStringLiteral("/")), Value()};
    }
    // The provider registers itself on construction, before the bootstrap observer is removed, so
    // the changeover leaves no moment without an observer.
    auto provider = std::make_unique<KorvelRouteInformationProvider>(normalizeRouteInformation(*info));
    KorvelDeepLinkingBootstrap::markRouterReady();
    return provider;
}

}  // namespace korvel
