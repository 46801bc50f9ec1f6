// The pieces that carry the page's route: route information and its normal form, the platform's route
// pushes, the deep-link bootstrap that holds a link arriving before any router exists, the two route
// information providers, the parser, the route state and the core of the router delegate.
#pragma once

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/value.h"
#include "session/backend_change_notifier.h"

namespace korvel {

struct RouteInformation {
    QUrl uri;
    Value state;
    bool operator==(const RouteInformation& o) const { return uri == o.uri && state == o.state; }
};

// Keeps only path, query and fragment: the path, or "/" if empty; query and fragment only if present.
RouteInformation normalizeRouteInformation(const RouteInformation& info);

// Receives the platform's route pushes (deep links, "open URL" requests).
class RouteInformationObserver {
public:
    virtual ~RouteInformationObserver() = default;
    // True when handled.
    virtual bool didPushRouteInformation(const RouteInformation& info) = 0;
};

// The platform end of routing: the launch route and route pushes, handed to the observers in the order
// they were added until one handles them.
class PlatformRoutes {
public:
    static void addObserver(RouteInformationObserver* observer);
    static void removeObserver(RouteInformationObserver* observer);
    static bool hasObserver(RouteInformationObserver* observer);
    // Gives whether an observer handled the route.
    static bool pushRouteInformation(const RouteInformation& info);
    // The route name the platform started with ("/" unless set).
    static std::string defaultRouteName();
    static void setDefaultRouteName(std::string name);
};

// Process-wide: between install() and markRouterReady() it captures the first non-empty route pushed.
class KorvelDeepLinkingBootstrap {
public:
    static void install();
    static void markRouterReady();
    static bool isInstalled();
    // Keeps the info if nothing is captured yet and its URI text is not empty; gives whether it did.
    static bool capture(const RouteInformation& info);
    // Reads and clears the captured route.
    static std::optional<RouteInformation> takeCapturedRoute();
};

// The route information provider of the top-level page: follows the platform's route pushes.
class KorvelRouteInformationProvider : public ChangeNotifier, public RouteInformationObserver {
public:
    explicit KorvelRouteInformationProvider(RouteInformation initial);
    ~KorvelRouteInformationProvider() override;

    const RouteInformation& value() const { return value_; }
    bool didPushRouteInformation(const RouteInformation& info) override;
    // The router's report of the route it shows; the desktop platform has no history to tell.
    void routerReportsNewRouteInformation(const RouteInformation& info);

private:
    RouteInformation value_;
};

// The provider of a nested app: holds a route of its own, with no connection to the platform.
class KorvelLocalRouteInformationProvider : public ChangeNotifier {
public:
    explicit KorvelLocalRouteInformationProvider(const RouteInformation& initial);

    const RouteInformation& value() const { return value_; }
    // Normalises; stores and notifies unless URI and state are both unchanged.
    void setValue(const RouteInformation& info);
    void routerReportsNewRouteInformation(const RouteInformation& info) { setValue(info); }

private:
    RouteInformation value_;
};

class RouteParser {
public:
    static std::string parseRouteInformation(const RouteInformation& info);
    static RouteInformation restoreRouteInformation(const std::string& route);
};

class RouteState : public ChangeNotifier {
public:
    const std::string& route() const { return route_; }
    // Notifies only when the route differs from the current one.
    void setRoute(const std::string& route);

private:
    std::string route_;
};

// The router delegate's logic; the widget layer supplies the page (builder) and the navigator.
class SimpleRouterDelegate : public ChangeNotifier {
public:
    // popHandler: the page's system-back handler (nullopt: no answer). navigatorPop: pops the navigator,
    // giving whether something was popped.
    SimpleRouterDelegate(std::shared_ptr<RouteState> routeState, std::function<std::optional<bool>()> popHandler,
                         std::function<bool()> navigatorPop);
    ~SimpleRouterDelegate() override;

    const std::shared_ptr<RouteState>& routeState() const { return routeState_; }
    const std::string& currentConfiguration() const { return routeState_->route(); }
    void setNewRoutePath(const std::string& route) { routeState_->setRoute(route); }
    bool popRoute();
    void dispose();

private:
    std::shared_ptr<RouteState> routeState_;
    std::function<std::optional<bool>()> popHandler_;
    std::function<bool()> navigatorPop_;
    ChangeNotifier::Id listener_ = 0;
};

}  // namespace korvel

namespace korvel {

// The top-level page's provider at launch: the captured deep link, else the platform's default route name
// (or "/" if it does not parse), normalised; deep links then go to the provider, not the bootstrap.
std::unique_ptr<KorvelRouteInformationProvider> createLaunchRouteInformationProvider();

}  // namespace korvel
