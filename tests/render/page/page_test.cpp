// The app widget and the page: loading screen, navigator of views with their transitions, the platform's
// back request, themes, key presses, page methods and the debounced page size, against a session whose
// Python side is the test (or the mock channel), in a real window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include "controls/control_renderers.h"
#include "render/page/fake_backend.h"
#include "render/rendering/render_fixture.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_app.h"
#include "rendering/loading_page.h"
#include "rendering/navigator/navigator.h"
#include "rendering/page_control.h"
#include "rendering/page_media.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "rendering/view_control.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Pixels noticeably darker than the background inside a rectangle of the image.
int darkPixels(const QImage& img, QRectF r) {
    // The rectangle is widened to whole pixels and clipped to the image, so img.pixel() gets valid
    // coordinates. QRect's bottom() and right() are inclusive, hence the <= in the loops; a
    // rectangle outside the image counts 0.
    int n = 0;
    const QRect area = r.toAlignedRect().intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}

Value text(std::int64_t id, const char* value) { return map({{"_c", "Text"}, {"_i", id}, {"value", value}}); }

// The label's text control gets ten times the view's id: view 10 holds text 100, which the dark
// mode test looks up. View ids in one page must therefore not be ten times one another. Entries in
// `extra` are set last, on top of the basic ones.
Value view(std::int64_t id, const char* route, std::initializer_list<Map::Entry> extra = {}) {
    const std::string label = std::string("Page ") + route;
    Map m{{"_c", "View"}, {"_i", id}, {"route", route}, {"controls", list({text(id * 10, label.c_str())})}};
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

// Fixture with one 480 x 320 white window per test. A test calls startMock() or start() first,
// because page(), pageControl() and call() go through `app`, which is null until then. Pixel and
// position checks rely on the window size.
class Page : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(480, 320);
        window->setColor(Qt::white);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // The app goes first: it was built with raw pointers to the engine and the window's
        // content item, so both must still exist while it is destroyed. In a test that started no
        // app this deletes null, which does nothing.
        delete app;
        window.reset();
        engine.reset();
    }
    // Returns without waiting, so the loading screen can still be examined; tests that need the
    // mock's view wait for widget 6 themselves.
    void startMock() {
        app = new KorvelApp({QStringLiteral("mock"), {}, true, QStringLiteral("Getting ready")}, engine.get(),
                            window->contentItem());
        app->setSize(window->size());
    }
    // Starts the app against the test's Python side, which answers the registration with the page patch.
    void start(Map pagePatch) {
        // Must be set before the app is created, since this patch is the answer to the
        // registration.
        python.pagePatch = Value(std::move(pagePatch));
        KorvelAppSettings settings;
        // No server is needed at this address: python.configure() supplies the channel that the
        // session uses instead of a connection.
        settings.pageAddress = QStringLiteral("tcp://localhost:1");
        settings.showAppStartupScreen = true;
        app = new KorvelApp(settings, engine.get(), window->contentItem(), python.configure());
        app->setSize(window->size());
        // Registration arrives through the event loop, so it is polled for up to 5 seconds. The
        // extra 50 ms afterwards let the page patch be applied and its widgets be built before the
        // test looks for them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return python.registered(); }, 5000));
        QTest::qWait(50);
    }
    // page() is the renderer with the navigator, themes and media; pageControl() is the control
    // holding the properties, whose update() the tests use to change the page without going
    // through the fake Python side.
    PageControl& page() { return *app->pageControl(); }
    ControlPtr pageControl() { return app->pageWidget()->control(); }
    QImage grab(const char* name) {
        // Requests a new frame and lets the event loop run for 30 ms, so that changes made just
        // before show in the grabbed image. The image is also saved under the build directory for
        // inspection by eye.
        window->update();
        QTest::qWait(30);
        QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/page/" + name + ".png");
        return img;
    }
    // The routes of the view_pop events so far, oldest first. They accumulate over the whole test,
    // so checks compare running totals.
    std::vector<std::string> viewPops() {
        std::vector<std::string> routes;
        for (const Map& e : python.events("view_pop"))
            routes.emplace_back(e.get("data").asMap()->get("route").asString());
        return routes;
    }
    // Waits for the answer of a method call.
    Map call(const std::string& name, const Value& args = Value()) {
        // Id 1 is the page. invoke() returns a call id, and the wait polls answer() with it,
        // keeping the answer in `a` on success. A timeout is recorded with EXPECT, as ASSERT can't
        // be used in a function that returns a value, and yields an empty map.
        const std::string id = python.invoke(1, name, args);
        std::optional<Map> a;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (a = python.answer(id)).has_value(); }, 5000)) << name;
        return a.value_or(Map{});
    }

    FakeBackend python;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    // Owned by the fixture and deleted in TearDown. A test that deletes it earlier must set it
    // back to null.
    KorvelApp* app = nullptr;
};

TEST_F(Page, LoadingScreenThenTheViewOfTheMockPage) {
    startMock();
    ASSERT_NE(app->pageControl(), nullptr);
    LoadingPage* loading = page().loadingPage();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isLoading());
    EXPECT_EQ(loading->message(), "Getting ready");
    QImage img = grab("loading");
    // The ring is drawn in the middle.
    int ring = 0;
    // A 60 x 60 square around the window's centre (240, 160). The limit of 200 is looser than the
    // 128 in darkPixels, so a ring in a lighter colour still counts against the white background.
    for (int y = 130; y < 190; ++y)
        for (int x = 210; x < 270; ++x)
            if (qGray(img.pixel(x, y)) < 200) ++ring;
    EXPECT_GT(ring, 30);

    // The mock plays the registration after a second; the size reached the session before it connected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return findWidget(app, 6) != nullptr; }, 5000));
    QTest::qWait(100);
    // The loading page is gone, not just hidden, once a view exists. The width of 480 was set on
    // the app while it was still loading and has to survive the registration.
    EXPECT_EQ(page().loadingPage(), nullptr);
    EXPECT_EQ(pageControl()->getDouble("width"), 480);
    EXPECT_EQ(app->pageWidget()->width(), 480);
    EXPECT_EQ(app->pageWidget()->height(), 320);

    // Ids 6, 7 and 8 belong to the mock's page: the view and two controls in it.
    ControlWidget* view = findWidget(app, 6);
    EXPECT_NE(dynamic_cast<ViewControl*>(view->renderer()), nullptr);
    EXPECT_TRUE(page().isTopView(*view->control()));
    EXPECT_EQ(view->width(), 480);
    ControlWidget* first = findWidget(app, 7);
    ControlWidget* second = findWidget(app, 8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Positions are mapped to the app item, which fills the window from its origin, so they can be
    // used as coordinates in the grabbed image.
    const QPointF a = first->mapToItem(app, QPointF(0, 0));
    const QPointF b = second->mapToItem(app, QPointF(0, 0));
    img = grab("mock_page");
    EXPECT_GT(darkPixels(img, QRectF(a, first->size())), 50);
    EXPECT_GT(darkPixels(img, QRectF(b, second->size())), 10);
}

TEST_F(Page, TitleAndBackgroundFollowThePage) {
    startMock();
    ASSERT_TRUE(QTest::qWaitFor([&] { return findWidget(app, 6) != nullptr; }, 5000));
    pageControl()->update(Map{{"title", "Mock title"}, {"bgcolor", "#ff0000"}}, true);
    QTest::qWait(100);
    EXPECT_EQ(window->title(), "Mock title");
    EXPECT_EQ(window->color(), QColor(Qt::red));
}

TEST_F(Page, BackRequestPopsTheTopViewOnceUntilPythonRemovesIt) {
    start(Map{{"views", list({view(10, "/"), view(20, "/settings")})}});
    ASSERT_NE(findWidget(app, 20), nullptr);
    ControlPtr home = findWidget(app, 10)->control();
    ControlPtr settings = findWidget(app, 20)->control();
    EXPECT_TRUE(page().isTopView(*settings));
    EXPECT_FALSE(page().isTopView(*home));
    // Counts the signal from here on, so building the two initial views is not included.
    int topChanges = 0;
    QObject::connect(&page(), &PageControl::topViewChanged, [&] { ++topChanges; });

    // The platform's back key, through the window.
    QTest::keyClick(window.get(), Qt::Key_Back);
    // Checked with no wait after the key: the pop takes effect within the key event. Python still
    // lists both views at this point, but the navigator already has one page and the route is
    // remembered in poppedRoutes().
    EXPECT_TRUE(page().isTopView(*home));
    EXPECT_FALSE(page().isTopView(*settings));
    EXPECT_EQ(page().navigator()->pages().size(), 1u);
    EXPECT_EQ(topChanges, 1);
    EXPECT_EQ(viewPops(), std::vector<std::string>{"/settings"});
    EXPECT_EQ(page().poppedRoutes().count("/settings"), 1u);

    // Again (Alt+Left) before Python removed the view: handled, nothing new sent.
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    // 400 ms is enough for the leaving page to finish its transition, so leavingCount() is back to
    // 0 and the grab shows just the home view. The second request must add no view_pop.
    QTest::qWait(400);
    EXPECT_EQ(viewPops().size(), 1u);
    EXPECT_EQ(page().navigator()->leavingCount(), 0u);
    QImage img = grab("popped");
    EXPECT_GT(darkPixels(img, QRectF(0, 0, 100, 40)), 30);  // "Page /" of the home view

    // Python removes the view, then adds one with the same route: it pops and reports again.
    python.patch(1, list({list({0}), list({0, 0, "views", list({view(10, "/")})})}));
    QTest::qWait(50);
    // Both records of the pop are cleared once Python's list no longer has the view. If the route
    // stayed in them, the new view 30 with the same route "/settings" could be taken for the one
    // already popped.
    EXPECT_TRUE(page().poppedRoutes().empty());
    EXPECT_TRUE(page().reportedPops().empty());
    python.patch(1, list({list({0}), list({0, 0, "views", list({view(10, "/"), view(30, "/settings")})})}));
    QTest::qWait(50);
    EXPECT_TRUE(page().isTopView(*findWidget(app, 30)->control()));
    // True means the page handled the request itself. The route is reported a second time, since
    // view 30 is a new view.
    EXPECT_TRUE(page().handleSystemPopRoute());
    EXPECT_EQ(viewPops(), (std::vector<std::string>{"/settings", "/settings"}));
}

TEST_F(Page, BackRequestWithOneViewOrAGuardedViewIsNotHandledByThePage) {
    start(Map{{"views", list({view(10, "/")})}});
    // With a single view there is nothing to go back to: the page answers false, and the key sends
    // no view_pop either.
    EXPECT_FALSE(page().handleSystemPopRoute());
    QTest::keyClick(window.get(), Qt::Key_Back);
    EXPECT_TRUE(viewPops().empty());

    // A guarded top view: the page leaves the request to the view, which refuses, asks Python first, or
    // (may pop, asks only as a courtesy) pops itself through the page.
    struct Case {
        // canPop and confirm are passed into the view as properties; popped and asked are the
        // results expected after the back key.
        std::int64_t id;
        Map::Entry canPop, confirm;
        bool popped, asked;
    };
    // The case that pops must stay last. view_pop events add up, and the loop expects none before
    // each key press; after case 22 that would no longer hold. Each case uses a new id, so its
    // view is a new one even though the route "/b" stays the same.
    const Case cases[] = {
        {20, {"can_pop", false}, {"on_confirm_pop", false}, false, false},
        {21, {"can_pop", false}, {"on_confirm_pop", true}, false, true},
        {22, {"can_pop", true}, {"on_confirm_pop", true}, true, false},
    };
    std::vector<std::int64_t> told;
    // Collects the view ids that the page hands the request to; after the key the latest one must
    // be the case's view.
    QObject::connect(&page(), &PageControl::systemPopRequested, [&](std::int64_t id) { told.push_back(id); });
    for (const Case& c : cases) {
        python.patch(1, list({list({0}),
                              list({0, 0, "views", list({view(10, "/"), view(c.id, "/b", {c.canPop, c.confirm})})})}));
        QTest::qWait(50);
        // Taken before both the direct call and the key press, so the two together may ask Python
        // at most once: in case 21 the count grows by exactly 1. The direct call returns false and
        // must not pop anything, even in case 22, where the key then does.
        const std::size_t confirmsBefore = python.events("confirm_pop").size();
        EXPECT_FALSE(page().handleSystemPopRoute()) << c.id;
        EXPECT_TRUE(viewPops().empty()) << c.id;
        QTest::keyClick(window.get(), Qt::Key_Back);
        EXPECT_EQ(told.back(), c.id);
        EXPECT_EQ(viewPops().size(), c.popped ? 1u : 0u) << c.id;
        EXPECT_EQ(page().isTopView(*findWidget(app, c.id)->control()), !c.popped) << c.id;
        EXPECT_EQ(python.events("confirm_pop").size(), confirmsBefore + (c.asked ? 1 : 0)) << c.id;
    }
}

TEST_F(Page, FirstViewsAppearAtOnceLaterViewsSlideIn) {
    // Slide transitions on this platform, to see the position move.
    start(Map{{"theme", map({{"page_transitions", map({{"linux", "cupertino"}, {"macos", "cupertino"}})}})},
              {"views", list({view(10, "/"), view(20, "/a")})}});
    // pages() is ordered from the bottom to the top of the stack: index 0 is "/" and index 1 is
    // "/a". A page that is fully covered and at rest is hidden.
    Navigator* nav = page().navigator();
    ASSERT_EQ(nav->pages().size(), 2u);
    // Nothing moves: the first views appeared without a transition.
    EXPECT_FALSE(nav->transitionRunning());
    EXPECT_EQ(nav->pages()[1]->child()->x(), 0);
    EXPECT_FALSE(nav->pages()[0]->isVisible());
    EXPECT_TRUE(nav->pages()[1]->isVisible());

    python.patch(1, list({list({0}), list({0, 0, "views", list({view(10, "/"), view(20, "/a"), view(30, "/b")})})}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->pages().size() == 3; }, 1000));
    // Kept as a pointer to the page for "/b", whose transition is followed to its end.
    AnimatedTransitionPage* pushed = nav->top();
    EXPECT_EQ(pushed->durationMs(), 300);
    EXPECT_TRUE(pushed->transitionRunning());
    // 120 ms into a transition of 300 ms the page must be on its way: its child's x lies strictly
    // between 0, the resting place, and 480, the window's width.
    QTest::qWait(120);
    const double mid = pushed->child()->x();
    grab("mid_transition");
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 480);
    EXPECT_TRUE(nav->pages()[1]->isVisible());  // the covered view shows until the end
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pushed->transitionRunning(); }, 1000));
    EXPECT_EQ(pushed->child()->x(), 0);
    EXPECT_FALSE(nav->pages()[1]->isVisible());
    EXPECT_TRUE(nav->pages()[2]->isVisible());

    // A pop plays it backwards, then the page goes.
    EXPECT_TRUE(page().handleSystemPopRoute());
    // The popped page moves from pages() to the leaving ones at once, so pages()[1] is "/a" again
    // and on top. It has to be visible during the transition, because the leaving page uncovers
    // it.
    EXPECT_EQ(nav->leavingCount(), 1u);
    EXPECT_TRUE(nav->pages()[1]->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->leavingCount() == 0; }, 1000));
    QTest::qWait(20);
    EXPECT_TRUE(nav->top()->isVisible());
    EXPECT_FALSE(nav->pages()[0]->isVisible());
}

TEST_F(Page, DarkModeWithOnlyALightThemeParsesThatThemeForDark) {
    // Only "theme" is given, no dark theme. The result must equal this value parsed for dark and
    // differ from an empty value parsed for dark, which proves that the green seed was used and
    // not a default.
    const Value theme = map({{"color_scheme_seed", "green"}});
    start(Map{{"theme", theme}, {"theme_mode", "dark"}, {"views", list({view(10, "/")})}});
    ASSERT_NE(page().activeTheme(), nullptr);
    EXPECT_EQ(page().activeTheme(), page().darkTheme());
    EXPECT_EQ(page().activeTheme()->brightness, Brightness::Dark);
    EXPECT_TRUE(*page().darkTheme() == parseTheme(theme, {}, Brightness::Dark));
    EXPECT_FALSE(*page().darkTheme() == parseTheme(Value(), {}, Brightness::Dark));
    EXPECT_EQ(app->context().pageContext().themeMode, ThemeMode::Dark);
    // The text inside view 10, so the theme is checked where a control receives it and not just on
    // the page.
    ControlWidget* text = findWidget(app, 100);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->theme().brightness, Brightness::Dark);

    // An unrelated change keeps the theme instances; light mode switches and animates.
    const auto dark = page().darkTheme();
    pageControl()->update(Map{{"title", "x"}}, true);
    QTest::qWait(50);
    // Compares the instance, not the content: changing the title must not parse the themes again.
    EXPECT_EQ(page().darkTheme(), dark);
    pageControl()->update(Map{{"theme_mode", "light"}}, true);
    QTest::qWait(50);
    EXPECT_EQ(page().activeTheme(), page().lightTheme());
    // 50 ms after the switch the animation is still running, yet the text already reports the
    // light brightness.
    EXPECT_TRUE(page().themeAnimationRunning());
    EXPECT_EQ(text->theme().brightness, Brightness::Light);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().themeAnimationRunning(); }, 1000));
}

TEST_F(Page, ScreenshotOnlyWhenEnabled) {
    start(Map{{"views", list({view(10, "/", {{"bgcolor", "#0000ff"}})})}});
    // While screenshots are disabled the call is still answered, with neither a result nor an
    // error, so the caller is not left waiting.
    Map off = call("take_screenshot");
    EXPECT_TRUE(off.get("result").isNil());
    EXPECT_TRUE(off.get("error").isNil());

    pageControl()->update(Map{{"enable_screenshots", true}}, true);
    QTest::qWait(50);
    // A ratio of 0.5 turns the 480 x 320 page into an image of 240 x 160. The pixel checked at
    // (200, 150) is near the bottom right corner, away from the view's label, so it shows the
    // plain blue background.
    Map on = call("take_screenshot", map({{"delay", 10}, {"pixel_ratio", 0.5}}));
    ASSERT_TRUE(on.get("result").isBytes()) << on.get("error").toString();
    const Bytes& bytes = on.get("result").asBytes();
    QImage png;
    ASSERT_TRUE(png.loadFromData(bytes.data(), int(bytes.size()), "PNG"));
    png.save(QString(KORVEL_BINARY_DIR) + "/tests/render/page/screenshot.png");
    EXPECT_EQ(png.size(), QSize(240, 160));
    EXPECT_EQ(QColor(png.pixel(200, 150)), QColor(Qt::blue));
}

TEST_F(Page, KeyPressesAreReportedWithTheirLabels) {
    start(Map{{"on_keyboard_event", true}, {"views", list({view(10, "/")})}});
    // A modifier key pressed alone expects no event; the other keys expect one event with this
    // label and the four modifier flags.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* label;  // nullptr: nothing sent
    };
    const Case cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, nullptr}, {Qt::Key_Control, Qt::ControlModifier, nullptr},
        {Qt::Key_A, Qt::ShiftModifier, "A"},         {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "A"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},   {Qt::Key_Left, Qt::NoModifier, "Arrow Left"},
        {Qt::Key_F1, Qt::MetaModifier, "F1"},        {Qt::Key_Slash, Qt::NoModifier, "/"},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, as the events of earlier cases stay in the list.
        const std::size_t before = python.events("keyboard_event").size();
        QTest::keyClick(window.get(), c.key, c.modifiers);
        const auto events = python.events("keyboard_event");
        if (!c.label) {
            EXPECT_EQ(events.size(), before) << int(c.key);
            continue;
        }
        ASSERT_EQ(events.size(), before + 1) << c.label;
        const Map& data = *events.back().get("data").asMap();
        EXPECT_EQ(data.get("key"), Value(c.label));
        EXPECT_EQ(data.get("shift"), Value(bool(c.modifiers & Qt::ShiftModifier))) << c.label;
        EXPECT_EQ(data.get("ctrl"), Value(bool(c.modifiers & Qt::ControlModifier))) << c.label;
        EXPECT_EQ(data.get("alt"), Value(bool(c.modifiers & Qt::AltModifier))) << c.label;
        EXPECT_EQ(data.get("meta"), Value(bool(c.modifiers & Qt::MetaModifier))) << c.label;
    }
    // Key repeats and releases send nothing; neither does anything once the flag is off.
    const std::size_t before = python.events("keyboard_event").size();
    // Two ordinary presses of B count, giving before + 2. The hand-built event has its last
    // argument, auto-repeat, set to true and adds nothing, nor does the release.
    QTest::keyPress(window.get(), Qt::Key_B);
    QTest::keyEvent(QTest::Press, window.get(), Qt::Key_B, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true);
    QCoreApplication::sendEvent(window.get(), &repeat);
    QTest::keyRelease(window.get(), Qt::Key_B);
    EXPECT_EQ(python.events("keyboard_event").size(), before + 2);
    pageControl()->update(Map{{"on_keyboard_event", false}}, true);
    QTest::qWait(50);
    // A full key click after the flag is off: the total stays at before + 2.
    QTest::keyClick(window.get(), Qt::Key_C);
    EXPECT_EQ(python.events("keyboard_event").size(), before + 2);
}

TEST_F(Page, PageMethods) {
    start(Map{{"views", list({view(10, "/")})}});
    // An unknown name must come back as an error with the method's name in it. Setting
    // orientations, by contrast, is accepted on a desktop and returns nothing.
    Map unknown = call("shake");
    EXPECT_EQ(unknown.get("error"), Value("Unknown Page method: shake"));
    Map orientations = call("set_allowed_device_orientations", map({{"orientations", list({"portrait_up"})}}));
    EXPECT_TRUE(orientations.get("error").isNil());
    EXPECT_TRUE(orientations.get("result").isNil());

    Map info = call("get_device_info");
    ASSERT_TRUE(info.get("result").isMap());
    // The values depend on the machine, so the test checks that the keys exist and that a few
    // values are plausible, not what they are.
    const Map& facts = *info.get("result").asMap();
    for (const char* key : {"active_cpus", "arch", "computer_name", "cpu_frequency", "host_name", "kernel_version",
                            "major_version", "memory_size", "minor_version", "model", "model_name", "os_release",
                            "patch_version", "system_guid", "locales"})
        EXPECT_TRUE(facts.contains(key)) << key;
    EXPECT_GT(facts.get("active_cpus").asInt(), 0);
    EXPECT_GT(facts.get("memory_size").asInt(), 1 << 20);
    EXPECT_FALSE(facts.get("arch").asString().empty());
    ASSERT_TRUE(facts.get("locales").isList());

    // push_route reaches Python as a route change.
    Map pushed = call("push_route", map({{"route", "/next?x=1"}}));
    EXPECT_TRUE(pushed.get("error").isNil());
    // The page's own route and the event both keep the query string "?x=1" unchanged.
    EXPECT_EQ(page().route(), "/next?x=1");
    const auto changes = python.events("route_change");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().get("data").asMap()->get("route"), Value("/next?x=1"));
}

TEST_F(Page, SizeChangesAreDebouncedToTheLastSize) {
    start(Map{{"views", list({view(10, "/")})}});
    // Lets the report of the start size go out first, so that it is not counted among the updates
    // after `before`.
    QTest::qWait(150);
    const std::size_t before = python.updates().size();
    // The four sizes follow each other at 30 ms, about 120 ms in all, and a report must still be
    // pending afterwards. The 250 ms wait then lets it go out: one update with 460 x 300, and none
    // for 400, 420 or 440.
    for (int w : {400, 420, 440, 460}) {
        app->setSize(QSizeF(w, 300));
        QTest::qWait(30);
    }
    EXPECT_TRUE(page().pageMedia()->debouncing());
    QTest::qWait(250);
    std::vector<Map> sizes;
    const auto updates = python.updates();
    // Only the page's own updates: the window control reports its size of its own.
    const Value pageId(pageControl()->id());
    for (std::size_t i = before; i < updates.size(); ++i)
        if (updates[i].get("id") == pageId && updates[i].get("props").asMap()->contains("width"))
            sizes.push_back(*updates[i].get("props").asMap());
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].get("width"), Value(460.0));
    EXPECT_EQ(sizes[0].get("height"), Value(300.0));
    // The control's own property has the final width too, not just the message to Python.
    EXPECT_EQ(pageControl()->getDouble("width"), 460);
}

// The start-up's first frame waits for this call: made once, from the event loop, when the session has its
// first page or has failed to get one.
TEST_F(Page, PageReadyIsCalledOnceForThePageOrTheError) {
    struct Case {
        const char* name;
        bool python;  // the test's Python side answers; else nothing listens at the address
    };
    for (const Case& c : {Case{"page", true}, Case{"refused", false}}) {
        SCOPED_TRACE(c.name);
        // A fresh backend for each round; otherwise registered() and the recorded messages of the
        // previous round would carry over.
        python = FakeBackend();
        python.pagePatch = Value(Map{{"views", list({view(2, "/")})}});
        int calls = 0;
        // The backend's state is copied inside the callback, since the rule is about what is true
        // at the moment of the call, not later.
        std::optional<PageBackendState> stateThen;
        KorvelAppSettings settings;
        settings.pageAddress = c.python ? QStringLiteral("tcp://localhost:1") : QStringLiteral("tcp://127.0.0.1:1");
        // The callback reads `app` through a reference, and `app` is assigned only after the
        // constructor returns. A call made from within the constructor would find it null, which
        // is why the count is checked to be 0 right after creation.
        settings.onPageReady = [&] {
            ++calls;
            stateThen = pageBackendState(app->backend());
        };
        // The empty std::function leaves the session with its normal channel, so the "refused"
        // case makes a real connection attempt that fails.
        app = new KorvelApp(settings, engine.get(), window->contentItem(),
                            c.python ? python.configure() : std::function<void(KorvelBackendOptions&)>());
        app->setSize(window->size());
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
        if (c.python) {
            EXPECT_FALSE(stateThen->loading);
            // A later patch changes the page again; the 300 ms wait below gives a second call time
            // to show up, and the count must remain 1.
            python.patch(1, list({list({0}), list({0, 0, "title", "Again"})}));
        } else {
            EXPECT_FALSE(stateThen->error.empty());
        }
        QTest::qWait(300);
        EXPECT_EQ(calls, 1);
        // Deleted inside the loop because the callback refers to this round's `calls` and
        // `stateThen`, which end with it. Null keeps TearDown from deleting the app twice.
        delete app;
        app = nullptr;
    }
}

// Registration succeeds but brings no views, so the loading page stays. A crash message then turns
// that same page into the error display: no longer loading, with the message in its text.
TEST_F(Page, ErrorWithoutViewsShowsTheErrorBox) {
    start(Map{});
    ASSERT_NE(page().loadingPage(), nullptr);
    python.deliver(Message(MessageAction::sessionCrashed, Map{{"message", "Boom"}}));
    QTest::qWait(100);
    EXPECT_FALSE(page().loadingPage()->isLoading());
    EXPECT_NE(page().loadingPage()->message().indexOf("Boom"), -1);
    QImage img = grab("error");
    // The area spans x 100 to 380 and y 120 to 200, the middle of the window, where the message
    // must really be drawn and not just be stored.
    EXPECT_GT(darkPixels(img, QRectF(100, 120, 280, 80)), 20);
}

}  // namespace
