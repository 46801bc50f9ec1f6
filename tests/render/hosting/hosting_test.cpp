// The page as it hosts views, pagelets and nested apps, driven by a Python side inside the test: scroll
// keys across page builds and into nested scrollables, the page's design followed by views and pagelets,
// the page's platform and locale, and a nested app's page leaving the window alone.
#include <QTest>

#include "render/page/fake_backend.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/korvel_app.h"
#include "rendering/korvel_app_control.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/page_control.h"
#include "rendering/scaffold/scaffold_item.h"

using namespace korvel;
using namespace korvel::test;

namespace {

Value scrollKey(const char* k) { return map({{"_type", "scroll"}, {"value", k}}); }

Value box(std::int64_t id, double w, double h, std::initializer_list<Map::Entry> extra = {}) {
    Map m{{"_c", "Container"}, {"_i", id}, {"width", w}, {"height", h}, {"bgcolor", "#9999cc"}};
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

// The scroll view nearest above an item.
ScrollBox* scrollBoxAbove(QQuickItem* item) {
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (auto* box = qobject_cast<ScrollBox*>(p)) return box;
    return nullptr;
}

class Hosting : public ::testing::Test {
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
        delete app;
        window.reset();
        engine.reset();
    }
    void start(Map pagePatch) {
        python.pagePatch = Value(std::move(pagePatch));
        KorvelAppSettings settings;
        settings.pageAddress = QStringLiteral("tcp://localhost:1");
        app = new KorvelApp(settings, engine.get(), window->contentItem(), python.configure());
        app->setSize(window->size());
        ASSERT_TRUE(QTest::qWaitFor([&] { return python.registered(); }, 5000));
        QTest::qWait(80);
    }
    ControlWidget* widget(std::int64_t id) { return findWidget(app, id); }
    std::int64_t pageId() { return app->pageWidget()->control()->id(); }
    // Sets page properties through a patch message: the page node, then one replace per property.
    void patchPage(const Map& props) {
        List ops{Value(List{Value(0)})};
        for (const auto& [key, value] : props) ops.push_back(Value(List{Value(0), Value(0), key, value}));
        python.patch(pageId(), Value(std::move(ops)));
        QTest::qWait(120);
    }
    Map call(std::int64_t id, const std::string& name, const Value& args) {
        const std::string callId = python.invoke(id, name, args);
        std::optional<Map> a;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (a = python.answer(callId)).has_value(); }, 5000)) << name;
        QTest::qWait(30);
        return a.value_or(Map{});
    }

    FakeBackend python;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    KorvelApp* app = nullptr;
};

// A page build (here a title patch) keeps the scroll keys of the widgets it keeps; a key inside a
// scrollable nested in a column that does not scroll is found from that column and from the view.
TEST_F(Hosting, ScrollKeysSurvivePageBuildsAndReachNestedScrollables) {
    List rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(i == 15 ? box(215, 100, 40, {{"key", scrollKey("far")}}) : box(200 + i, 100, 40));
    List items;
    for (int i = 0; i < 30; ++i)
        items.push_back(i == 12 ? box(112, 200, 50, {{"key", scrollKey("down")}}) : box(100 + i, 200, 50));
    items.insert(
        items.begin() + 2,
        map({{"_c", "Column"},
             {"_i", 90},
             {"controls",
              list({map(
                  {{"_c", "Row"}, {"_i", 91}, {"scroll", "auto"}, {"width", 300}, {"controls", Value(rows)}})})}}));
    start(Map{
        {"views",
         list({map({{"_c", "View"}, {"_i", 10}, {"route", "/"}, {"scroll", "auto"}, {"controls", Value(items)}})})}});
    ASSERT_NE(widget(112), nullptr);
    ScrollBox* viewBox = scrollBoxAbove(widget(112));
    ASSERT_NE(viewBox, nullptr);

    EXPECT_TRUE(call(10, "scroll_to", map({{"scroll_key", scrollKey("down")}})).get("error").isNil());
    const double keyed = viewBox->offset();
    EXPECT_GT(keyed, 400);
    call(10, "scroll_to", map({{"offset", 0}}));
    EXPECT_EQ(viewBox->offset(), 0);

    patchPage(Map{{"title", "Another title"}});
    call(10, "scroll_to", map({{"scroll_key", scrollKey("down")}}));
    EXPECT_EQ(viewBox->offset(), keyed);

    // Through the column that does not scroll, into the row that does.
    ScrollBox* rowBox = scrollBoxAbove(widget(215));
    ASSERT_NE(rowBox, nullptr);
    ASSERT_NE(rowBox, viewBox);
    const Map answer = call(90, "scroll_to", map({{"scroll_key", scrollKey("far")}}));
    EXPECT_TRUE(answer.get("error").isNil()) << Value(answer).toString();
    EXPECT_GT(rowBox->offset(), 0);
    EXPECT_NEAR(widget(215)->mapToItem(rowBox, QPointF()).x(), 0, 1);
}

// The page's platform and "adaptive" reach the views and pagelets at once: their app bars move to the
// iOS-style frame and back without being patched themselves. The platform store follows the page.
TEST_F(Hosting, ViewsAndPageletsFollowThePageDesign) {
    const Value appbar = map({{"_c", "AppBar"}, {"_i", 11}});
    const Value pagelet = map({{"_c", "Pagelet"},
                               {"_i", 20},
                               {"height", 120},
                               {"appbar", map({{"_c", "AppBar"}, {"_i", 21}})},
                               {"content", box(22, 50, 20)}});
    start(Map{
        {"platform", "linux"},
        {"views",
         list(
             {map({{"_c", "View"}, {"_i", 10}, {"route", "/"}, {"appbar", appbar}, {"controls", list({pagelet})}})})}});
    ASSERT_NE(widget(11), nullptr);
    ASSERT_NE(widget(21), nullptr);
    RenderContext& ctx = app->pageWidget()->context();
    EXPECT_EQ(ctx.platform(), "linux");
    EXPECT_NE(qobject_cast<ScaffoldItem*>(widget(11)->parentItem()), nullptr);
    EXPECT_NE(qobject_cast<ScaffoldItem*>(widget(21)->parentItem()), nullptr);

    patchPage(Map{{"platform", "ios"}, {"adaptive", true}});
    EXPECT_EQ(ctx.platform(), "ios");
    EXPECT_EQ(ctx.pageContext().design, PageDesign::Cupertino);
    EXPECT_EQ(qobject_cast<ScaffoldItem*>(widget(11)->parentItem()), nullptr);
    EXPECT_EQ(qobject_cast<ScaffoldItem*>(widget(21)->parentItem()), nullptr);

    patchPage(Map{{"adaptive", false}});
    EXPECT_NE(qobject_cast<ScaffoldItem*>(widget(11)->parentItem()), nullptr);
    EXPECT_NE(qobject_cast<ScaffoldItem*>(widget(21)->parentItem()), nullptr);
}

// The configured current locale is the app's; without one it is the platform's.
TEST_F(Hosting, LocaleConfigurationSetsTheAppLocale) {
    start(Map{{"locale_configuration",
               map({{"supported_locales", list({map({{"language_code", "de"}, {"country_code", "DE"}}),
                                                map({{"language_code", "en"}, {"country_code", "US"}})})},
                    {"current_locale", map({{"language_code", "de"}, {"country_code", "DE"}})}})},
              {"views", list({map({{"_c", "View"}, {"_i", 10}, {"route", "/"}})})}});
    RenderContext& ctx = app->pageWidget()->context();
    EXPECT_EQ(ctx.locale(), QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(QLocale(), QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ctx.supportedLocales(), (QStringList{"de_DE", "en_US"}));

    patchPage(Map{{"locale_configuration", Value()}});
    EXPECT_EQ(ctx.locale(), QLocale::system());
    EXPECT_EQ(ctx.supportedLocales(), QStringList{"en_US"});
}

class NestedApp : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
};

// Only the top page owns the window: a nested app's page leaves the title and color as they are.
TEST_F(NestedApp, PageLeavesTheWindowTitleAndColorAlone) {
    window->setTitle("Outer");
    window->setColor(QColor("#ff0000"));
    show(map({{"_c", "TestColumn"},
              {"_i", 1},
              {"controls",
               list({map({{"_c", "KorvelApp"}, {"_i", 5}, {"url", "mock"}, {"height", 240}, {"width", 380}})})}}));
    auto* control = dynamic_cast<KorvelAppControl*>(findWidget(root, 5)->renderer());
    ASSERT_NE(control, nullptr);
    KorvelApp* nested = control->app();
    ASSERT_NE(nested, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findWidget(nested, 7) != nullptr; }, 5000));
    settle();
    nested->pageWidget()->control()->update(Map{{"title", "Inner"}, {"bgcolor", "#00ff00"}}, true);
    settle(100);
    EXPECT_EQ(window->title(), "Outer");
    EXPECT_EQ(window->color(), QColor("#ff0000"));
}

}  // namespace
