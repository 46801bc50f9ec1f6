// ControlWidget, the factory, the error box, the common wrappers and the Text control, in a real window.
#include <QQuickItem>

#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/error_control.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout_control.h"
#include "rendering/text_item.h"
#include "rendering/tooltip_area.h"
#include "values/theme.h"
#include "values/theme_object.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Each test describes a control tree as a map, has show() build and lay it out in a 400 x 300
// window, picks a widget out by its id with findWidget, and then compares item geometry, grabbed
// pixels or the events the session recorded. Changes go straight to the Control and need a
// settle() before their effect is checked.
class Widgets : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // This must come after the base SetUp, which creates the context. TestExtension answers
        // just "TestColumn" and "TestStack" and returns null for other types, which leaves those
        // to the core extension.
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    Value text(int id, const char* value, std::initializer_list<Map::Entry> extra = {}) {
        Map m{{"_c", "Text"}, {"_i", id}, {"value", value}};
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    Value column(std::vector<Value> controls, std::initializer_list<Map::Entry> extra = {}) {
        // The column takes id 1, so the controls put inside it need other ids for findWidget to
        // tell them apart.
        Map m{{"_c", "TestColumn"}, {"_i", 1}, {"controls", Value(List(controls.begin(), controls.end()))}};
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
};

TEST(CoreExtension, TableHasEveryTypeName) {
    const auto& table = KorvelCoreExtension::typeTable();
    // Both totals change with the table: 125 type entries over 109 distinct renderer names means
    // 16 entries more than renderers, so some types share one. Adding a type that reuses a
    // renderer moves the first number only.
    EXPECT_EQ(table.size(), 125u);
    std::set<std::string_view> renderers;
    for (const auto& e : table) renderers.insert(e.renderer);
    EXPECT_EQ(renderers.size(), 109u);
    EXPECT_TRUE(KorvelCoreExtension::isKnownType("Text"));
    // Type names are matched with case.
    EXPECT_FALSE(KorvelCoreExtension::isKnownType("text"));
}

TEST_F(Widgets, TextRendersAndUpdatesInPlace) {
    ControlWidget* w = findWidget(show(column({text(2, "Hello", {{"size", 40}, {"color", "#0000ff"}})})), 2);
    auto* label = qobject_cast<TextItem*>(w->content());
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->width(), 40);
    EXPECT_GT(label->height(), 30);
    QImage img = grab("text");
    int blue = 0;
    // The scan starts at the image's origin and covers the label's size, so it relies on the text
    // lying at the window's top left. White background fails the red test (255), and so does an
    // edge pixel blended half and half with white (red about 128), which leaves the solid parts of
    // the glyphs to be counted.
    for (int y = 0; y < int(label->height()); ++y)
        for (int x = 0; x < int(label->width()); ++x)
            if (QColor(img.pixel(x, y)).blue() > 200 && QColor(img.pixel(x, y)).red() < 80) ++blue;
    EXPECT_GT(blue, 50);

    // A change updates the same item; no new renderer.
    const double before = label->width();
    w->control()->update(Map{{"value", "Hello, wider world"}}, true);
    settle();
    // The same pointer as before shows that the text was changed in place.
    EXPECT_EQ(w->content(), label);
    EXPECT_GT(label->width(), before);
}

TEST_F(Widgets, TextWrapsAtTheWidthGiven) {
    // This makes 200 characters, far more than fits on one line in the 400 pixels the root is
    // constrained to.
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "word ";
    ControlWidget* w = show(column({text(2, longText.c_str())}));
    ControlWidget* t = findWidget(w, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->width(), 400);
    EXPECT_GT(t->height(), 40);  // several lines
}

TEST_F(Widgets, UnknownAndUnregisteredTypesShowTheErrorBox) {
    for (const char* type : {"NoSuchControl", "Markdown"}) {
        ControlWidget* w = show(map({{"_c", type}, {"_i", 7}}));
        auto* box = qobject_cast<ErrorControl*>(w->content());
        ASSERT_NE(box, nullptr) << type;
        EXPECT_EQ(box->message(), QString("Unknown control: ") + type);
        QImage img = grab("unknown");
        // A pixel just inside the window's corner is enough, as the failing control is itself the
        // root here.
        EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(Qt::red));
        // The pointer has to be cleared along with the delete, because both show() and TearDown()
        // delete root again.
        delete root;
        root = nullptr;
    }
}

TEST_F(Widgets, TypeChangeRecreatesTheRenderer) {
    ControlWidget* w = show(column({text(2, "a")}));
    ControlWidget* t = findWidget(w, 2);
    LayoutItem* first = t->content();
    // The replacement keeps id 2 and differs in type, so a new renderer can only be due to the
    // type.
    auto replacement = Control::fromMap(map({{"_c", "Unknown"}, {"_i", 2}}), session->weakRef());
    t->setControl(replacement);
    settle();
    // The old content is compared by address only and must not be dereferenced, since it may be
    // gone by now.
    EXPECT_NE(t->content(), first);
    EXPECT_NE(qobject_cast<ErrorControl*>(t->content()), nullptr);
}

TEST_F(Widgets, PositionOutsideAPositioningHostShowsTheError) {
    // The column carries no "host_positioned" internal, so "left" on its child is an error.
    ControlWidget* w = show(column({text(2, "a", {{"left", 10}})}));
    ControlWidget* t = findWidget(w, 2);
    auto* box = qobject_cast<ErrorControl*>(t->content());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), "Error displaying Text");
    EXPECT_EQ(box->details(),
              "Control can be positioned absolutely with \"left\", \"top\", \"right\" and \"bottom\" properties "
              "inside Stack control only and page.overlay.");

    // Inside a host it is placed at its distances.
    delete root;
    root = nullptr;
    // The permission comes from "host_positioned" in the parent's "_internals", not from the
    // child.
    Value stack = map({{"_c", "TestStack"},
                       {"_i", 1},
                       {"_internals", map({{"host_positioned", true}})},
                       {"controls", list({text(2, "a", {{"right", 10}, {"bottom", 20}})})}});
    w = show(stack);
    t = findWidget(w, 2);
    EXPECT_NE(qobject_cast<TextItem*>(t->content()), nullptr);
    // The stack fills the 400 x 300 window, so the right edge belongs at 400 - 10 = 390 and the
    // bottom edge at 300 - 20 = 280.
    EXPECT_NEAR(t->x() + t->width(), 390, 0.5);
    EXPECT_NEAR(t->y() + t->height(), 280, 0.5);
}

TEST_F(Widgets, ExpandCountsOnlyInsideAnExpandingHost) {
    for (bool host : {false, true}) {
        Map internals;
        if (host) internals.set("host_expanded", true);
        // The two rounds differ only in the host flag. With it, the first text gets the 300 pixels
        // of height less the one line of its sibling; without it, it stays one line high.
        ControlWidget* w = show(column({text(2, "a", {{"expand", true}}), text(3, "b")}, {{"_internals", internals}}));
        ControlWidget* t = findWidget(w, 2);
        if (host)
            EXPECT_GT(t->height(), 250) << "expanded child takes the free space";
        else
            EXPECT_LT(t->height(), 40) << "expand ignored outside an expanding host";
        delete root;
        root = nullptr;
    }
}

TEST_F(Widgets, SizeMarginAlignAndOpacity) {
    ControlWidget* w = show(column({text(2, "a", {{"width", 100}, {"height", 50}, {"margin", 10}, {"opacity", 0.5}})}));
    ControlWidget* t = findWidget(w, 2);
    // The widget's size includes the margin on both sides: 100 + 2 * 10 by 50 + 2 * 10. The
    // content keeps its own 100 x 50 and is moved in by 10.
    EXPECT_EQ(t->size(), QSizeF(120, 70));
    EXPECT_EQ(t->content()->size(), QSizeF(100, 50));
    EXPECT_EQ(t->content()->position(), QPointF(10, 10));
    EXPECT_DOUBLE_EQ(t->content()->opacity(), 0.5);
}

TEST_F(Widgets, WrapperPropertiesSetByALaterPatchApply) {
    // A control with no wrapper property has no wrappers; the first one a patch brings makes them.
    ControlWidget* w = show(column({text(2, "a")}));
    ControlWidget* t = findWidget(w, 2);
    EXPECT_EQ(t->wrappers(), nullptr);
    const QSizeF bare = t->size();
    t->control()->update(Map{{"margin", 10}, {"opacity", 0.5}}, true);
    settle();
    ASSERT_NE(t->wrappers(), nullptr);
    EXPECT_EQ(t->size(), bare + QSizeF(20, 20));
    EXPECT_EQ(t->content()->position(), QPointF(10, 10));
    EXPECT_DOUBLE_EQ(t->content()->opacity(), 0.5);
    // Taken away again, the wrappers give the defaults back.
    t->control()->update(Map{{"margin", Value()}, {"opacity", Value()}}, true);
    settle();
    // Only the geometry and opacity have to return to their defaults; whether wrappers() is null
    // again is left open.
    EXPECT_EQ(t->size(), bare);
    EXPECT_DOUBLE_EQ(t->content()->opacity(), 1.0);
}

TEST_F(Widgets, SizeChangeIsThrottledAndTheLastSizeIsSent) {
    ControlWidget* w =
        show(column({text(2, "a", {{"width", 10}, {"on_size_change", true}, {"size_change_interval", 100}})}));
    ControlWidget* t = findWidget(w, 2);
    ASSERT_NE(t, nullptr);
    // Waiting longer than the 100 ms interval lets an event from the first layout go out before
    // the list is cleared, so it is not counted below.
    settle(150);
    session->events.clear();
    ControlPtr c = t->control();
    QElapsedTimer clock;
    clock.start();
    // Widths 11 to 30 arrive about every 15 ms, several within one interval, so most of them have
    // to be merged.
    for (int i = 1; i <= 20; ++i) {
        c->update(Map{{"width", 10 + i}}, true);
        QTest::qWait(15);
    }
    // This outlasts one interval, giving a held-back last size time to be sent.
    settle(250);
    const auto sent = session->named("size_change");
    ASSERT_FALSE(sent.empty());
    // The limit follows the real time taken, so a slow machine is allowed more events. At about
    // 570 ms it is 5 + 2 = 7, well below the 20 changes made.
    EXPECT_LE(sent.size(), std::size_t(clock.elapsed() / 100 + 2));
    // The last width set is 10 + 20 = 30, and it must not be lost to the throttling.
    EXPECT_EQ(sent.back().data["w"].toDouble(), 30);
}

TEST_F(Widgets, TooltipShowsAfterTheWait) {
    ControlWidget* w = show(column({text(2, "hover me", {{"tooltip", "Hint"}})}));
    ControlWidget* t = findWidget(w, 2);
    ASSERT_NE(t->wrappers()->tooltip(), nullptr);
    const QPoint p = t->mapToScene(QPointF(5, 5)).toPoint();
    QTest::mouseMove(window.get(), p);
    QTest::qWait(500);
    // The two checks bracket the default delay: still hidden about 500 ms after the pointer
    // arrives, shown by about 1000 ms. A change of that default beyond these bounds needs new
    // waits here.
    EXPECT_FALSE(t->wrappers()->tooltip()->isShown());
    QTest::qWait(500);
    EXPECT_TRUE(t->wrappers()->tooltip()->isShown());
    grab("tooltip");
}

TEST_F(Widgets, AnimatedOpacitySendsAnimationEnd) {
    ControlWidget* w =
        show(column({text(2, "a", {{"opacity", 1}, {"animate_opacity", 1000}, {"on_animation_end", true}})}));
    ControlWidget* t = findWidget(w, 2);
    t->control()->update(Map{{"opacity", 0.2}}, true);
    // A one-second animation: a loaded machine still samples it while it runs.
    settle(60);
    // The value is read once, so both limits test the same moment. Strictly between 0.2 and 1
    // means that the change neither jumped to its target nor failed to start.
    const double mid = t->content()->opacity();
    EXPECT_GT(mid, 0.2);
    EXPECT_LT(mid, 1.0);
    EXPECT_TRUE(session->named("animation_end").empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->named("animation_end").empty(); }, 5000));
    EXPECT_NEAR(t->content()->opacity(), 0.2, 1e-6);
    // A little more time lets a duplicate event show up before the count is checked.
    QTest::qWait(50);
    const auto ends = session->named("animation_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].data, Value("opacity"));
}

}  // namespace

TEST_F(Widgets, ControlThemesScopeTheWidgetsBelow) {
    // Dark mode on the outer column. The inner column has a light "theme" and no mode: it is parsed over
    // the outer theme with the outer brightness, so under dark only a "dark_theme" would change it.
    const Map red{{"color_scheme", Value(Map{{"primary", "#ff0000"}})}};
    Map inner{{"_c", "TestColumn"}, {"_i", 3}, {"theme", Value(red)}, {"controls", Value(List{text(4, "x")})}};
    ControlWidget* outer = show(column({Value(inner), text(5, "y")}, {{"theme_mode", "dark"}}));
    ControlWidget* scoped = findWidget(outer, 4);
    ControlWidget* plain = findWidget(outer, 5);
    ASSERT_TRUE(scoped && plain);

    // The expected colours come from parsing an empty theme, so the test holds no copy of the
    // default scheme.
    const Theme dark = parseTheme(Value(), {}, Brightness::Dark);
    EXPECT_EQ(plain->theme().brightness, Brightness::Dark);
    EXPECT_EQ(plain->theme().colorScheme.primary, dark.colorScheme.primary);
    EXPECT_EQ(scoped->theme().brightness, Brightness::Dark);
    // The default dark primary, not red, shows that the inner "theme" is passed over under dark.
    EXPECT_EQ(scoped->theme().colorScheme.primary, dark.colorScheme.primary);
    EXPECT_TRUE(scoped->themeObject()->dark());

    // Light mode on the outer column reaches the widgets below; now the inner "theme" applies.
    outer->control()->update(Map{{"theme_mode", "light"}}, true);
    // Only the outer column was patched; the widgets below have to pick up the new mode without an
    // update of their own.
    settle();
    EXPECT_EQ(plain->theme().brightness, Brightness::Light);
    EXPECT_EQ(scoped->theme().brightness, Brightness::Light);
    EXPECT_EQ(scoped->theme().colorScheme.primary, QColor(255, 0, 0));
    EXPECT_EQ(scoped->themeObject()->primary(), QColor(255, 0, 0));
    EXPECT_FALSE(scoped->themeObject()->dark());

    // Without any theme property the default light theme is in force.
    outer->control()->update(Map{{"theme_mode", Value()}}, true);
    settle();
    EXPECT_EQ(plain->theme().colorScheme.primary, parseTheme(Value(), {}, Brightness::Light).colorScheme.primary);
}

TEST_F(Widgets, TransformLayerAppliesTheRecordedMatrix) {
    // Wraps the arguments in the nested form the "transform" property takes: a matrix holding a
    // constructor record with its name and argument list.
    const auto translation = [](Value args) {
        return Value(Map{{"matrix", Value(Map{{"ctor", Value(Map{{"name", "translation_values"}, {"args", args}})}})}});
    };
    ControlWidget* w =
        show(column({text(2, "a", {{"width", 100}, {"height", 50}, {"transform", translation(list({30, 5}))}})}));
    ControlWidget* t = findWidget(w, 2);
    ASSERT_TRUE(t && t->content());
    // mapToItem takes item transforms into account, so with no margin the content's origin lands
    // exactly at the translation.
    EXPECT_EQ(t->content()->mapToItem(t, QPointF(0, 0)), QPointF(30, 5));

    // A matrix that cannot be read shows the control's error box instead of the control.
    t->control()->update(Map{{"transform", Value(Map{{"matrix", Value(Map{{"ctor", Value(Map{{"name", "nope"}})}})}})}},
                         true);
    settle();
    ASSERT_NE(t->errorBox(), nullptr);
    EXPECT_EQ(t->errorBox()->message(), QStringLiteral("Unsupported Matrix4 constructor: nope"));
}

TEST_F(Widgets, IconCodesResolveThroughTheExtensionsInOrder) {
    // An app extension that draws code 65536 with its own glyph; the core sets answer the rest.
    struct IconExtension : KorvelExtension {
        std::unique_ptr<ControlRenderer> createWidget(const std::shared_ptr<const ControlKey>&,
                                                      ControlWidget&) override {
            // No tree is shown in this test, so no control is ever requested from this extension.
            return nullptr;
        }
        std::optional<IconData> createIconData(std::int64_t code) override {
            // An empty result passes the code on to the next resolver.
            if (code != 65536) return std::nullopt;
            IconData d;
            d.codepoint = U'x';
            return d;
        }
    };
    // This replaces the list from SetUp, so "TestColumn" and "TestStack" are not available in this
    // test.
    context->setExtensions({std::make_shared<IconExtension>()});
    const auto own = parseIconData(Value(65536), context->iconResolvers());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->codepoint, U'x');
    const auto core = parseIconData(Value(65537), context->iconResolvers());
    EXPECT_EQ(core, coreIconData(65537));
    // Two empty optionals compare equal, so the comparison above would also pass if neither side
    // found an icon.
    EXPECT_TRUE(core.has_value());
    // A code that no resolver answers gives an empty result.
    EXPECT_FALSE(parseIconData(Value(196608), context->iconResolvers()));
}
