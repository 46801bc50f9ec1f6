/*
 * Checks how launch and in-app URLs become routes, and who is told when a route changes. URLs are
 * reduced to path, query and fragment, then flow through a provider to the router delegate. The
 * deep-link test works on process-wide static state, so its calls depend on their order and it
 * puts the default route name back at the end.
 */
#include "session/routing.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {
RouteInformation info(const char* uri) { return {QUrl(QString::fromUtf8(uri)), Value()}; }
std::string text(const RouteInformation& i) { return i.uri.toString().toStdString(); }
}  // namespace

TEST(Routing, Normalize) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"myapp://host:8/a/b?x=1#f", "/a/b?x=1#f"}, Case{"", "/"}, Case{"https://h", "/"},
                          Case{"/p?", "/p?"}, Case{"/p", "/p"}, Case{"/p#", "/p#"}})
        EXPECT_EQ(text(normalizeRouteInformation(info(c.in))), c.out) << c.in;
    // The attached state must survive normalisation, which rewrites the URL alone.
    RouteInformation withState{QUrl("/s"), Value(5)};
    EXPECT_EQ(normalizeRouteInformation(withState).state, Value(5));
}

TEST(Routing, DeepLinkBootstrapCapturesOnlyTheFirstBeforeTheRouter) {
    KorvelDeepLinkingBootstrap::install();
    EXPECT_FALSE(PlatformRoutes::pushRouteInformation(info("")));  // empty: not captured
    EXPECT_TRUE(PlatformRoutes::pushRouteInformation(info("myapp://h/a/b?x=1#f")));
    EXPECT_FALSE(PlatformRoutes::pushRouteInformation(info("/second")));

    PlatformRoutes::setDefaultRouteName("/default");
    // Creating the provider consumes the captured link and uninstalls the bootstrap; the captured
    // link wins over the default route.
    auto provider = createLaunchRouteInformationProvider();
    EXPECT_EQ(text(provider->value()), "/a/b?x=1#f");
    EXPECT_FALSE(KorvelDeepLinkingBootstrap::isInstalled());
    EXPECT_FALSE(KorvelDeepLinkingBootstrap::takeCapturedRoute());

    // From now on the provider takes the pushes.
    int notified = 0;
    provider->addListener([&] { ++notified; });
    EXPECT_TRUE(PlatformRoutes::pushRouteInformation(info("myapp://h/later")));
    EXPECT_EQ(text(provider->value()), "/later");
    EXPECT_EQ(notified, 1);
    // Released before the second half, which again needs pushes and start-up to run without a
    // provider.
    provider.reset();

    // Without a captured link the platform's default route is used.
    KorvelDeepLinkingBootstrap::install();
    auto fallback = createLaunchRouteInformationProvider();
    EXPECT_EQ(text(fallback->value()), "/default");
    // The name is static, so leaving "/default" behind would leak into other tests.
    PlatformRoutes::setDefaultRouteName("/");
}

TEST(Routing, LocalProviderNotifiesOnlyOnChange) {
    KorvelLocalRouteInformationProvider p(info(""));
    EXPECT_EQ(text(p.value()), "/");
    int notified = 0;
    p.addListener([&] { ++notified; });
    p.setValue(info("scheme://h/"));  // normalises to the same "/"
    EXPECT_EQ(notified, 0);
    p.setValue(info("/x"));
    EXPECT_EQ(notified, 1);
    p.setValue(RouteInformation{QUrl("/x"), Value(1)});  // state differs
    EXPECT_EQ(notified, 2);
}

TEST(Routing, ParserStateAndDelegate) {
    EXPECT_EQ(RouteParser::parseRouteInformation(info("/a?b=1")), "/a?b=1");
    EXPECT_EQ(text(RouteParser::restoreRouteInformation("/a?b=1")), "/a?b=1");

    auto state = std::make_shared<RouteState>();
    // While this is empty, popRoute() falls through to the navigator. Once it holds a value, that
    // value is the answer and the navigator is not asked, so its count stays at 1.
    std::optional<bool> pageAnswer;
    int navigatorPops = 0;
    SimpleRouterDelegate delegate(
        state, [&] { return pageAnswer; },
        [&] {
            ++navigatorPops;
            return true;
        });
    int stateNotified = 0, delegateNotified = 0;
    state->addListener([&] { ++stateNotified; });
    delegate.addListener([&] { ++delegateNotified; });
    delegate.setNewRoutePath("/a");
    delegate.setNewRoutePath("/a");  // same route: nothing
    EXPECT_EQ(delegate.currentConfiguration(), "/a");
    EXPECT_EQ(stateNotified, 1);
    EXPECT_EQ(delegateNotified, 1);

    EXPECT_TRUE(delegate.popRoute());
    EXPECT_EQ(navigatorPops, 1);
    pageAnswer = false;
    EXPECT_FALSE(delegate.popRoute());
    EXPECT_EQ(navigatorPops, 1);

    delegate.dispose();
    // The state outlives the delegate and can still change; after dispose() the delegate must no
    // longer pass that on.
    state->setRoute("/b");
    EXPECT_EQ(delegateNotified, 1);
}
