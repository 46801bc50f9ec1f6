// The Container in a real window: decoration pixels, content placement, input events and the ink.
#include <QWheelEvent>

#include "controls/container/container_box.h"
#include "controls/container/decoration_item.h"
#include "controls/container/ink_layer.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Shows containers in a window and checks them from outside, through pixels of a grabbed image,
// widget geometry and the events recorded by the session. A test describes its controls as maps
// with ctl(), passes them to stack() or show(), and then finds the widgets by id under root. Ids
// in the tests start at 2 because the surrounding stack or column takes 1. Mouse input is sent in
// window coordinates, and a settle() or timed wait comes before the recorded events are read, so
// that the event loop has run.
class Containers : public RenderFixture {
protected:
    // The base set-up has to run first, because context is used right after it.
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    // The type goes under "_c" and the id under "_i", the id being what findWidget() and an
    // event's target refer to. The properties are added afterwards, and nested controls are built
    // by further ctl() calls inside them.
    static Value ctl(const char* type, int id, std::initializer_list<Map::Entry> props) {
        Map m{{"_c", type}, {"_i", id}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // The controls in a stack at the window's top left.
    ControlWidget* stack(std::vector<Value> controls) {
        // The "host_positioned" flag goes with the "left" and "top" properties that the tests give
        // their controls. Controls without them are expected at the window's origin, so their
        // samples use plain box coordinates.
        return show(ctl("TestStack", 1,
                        {{"_internals", map({{"host_positioned", true}})},
                         {"controls", Value(List(controls.begin(), controls.end()))}}));
    }
    static QColor at(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }
    // Compares channel by channel and leaves alpha out. The limit is inclusive: with 24, a red of
    // 231 still counts as 255, which absorbs antialiasing and blending.
    static bool near(QColor a, QColor b, int tolerance = 24) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    // Keeps the order of arrival, so a test can compare a whole sequence, including events that
    // should not be there.
    std::vector<std::string> names() const {
        std::vector<std::string> r;
        for (const auto& e : session->events) r.push_back(e.name);
        return r;
    }
};

TEST_F(Containers, DecorationPixels) {
    stack({ctl("Container", 2,
               {{"width", 200},
                {"height", 100},
                {"left", 10},
                {"top", 10},
                {"bgcolor", "#ff0000"},
                {"border_radius", 24},
                {"border", map({{"top", map({{"color", "#0000ff"}, {"width", 4}})},
                                {"right", map({{"color", "#0000ff"}, {"width", 4}})},
                                {"bottom", map({{"color", "#0000ff"}, {"width", 4}})},
                                {"left", map({{"color", "#0000ff"}, {"width", 4}})}})}}),
           ctl("Container", 3,
               {{"width", 160},
                {"height", 60},
                {"left", 230},
                {"top", 10},
                {"gradient", map({{"_type", "linear"}, {"colors", Value(List{Value("#ff0000"), Value("#0000ff")})}})}}),
           ctl("Container", 4,
               {{"width", 100},
                {"height", 100},
                {"left", 10},
                {"top", 150},
                {"shape", "circle"},
                {"border_radius", 5},
                {"bgcolor", "#00ff00"},
                {"shadow",
                 map({{"color", "#80000000"}, {"blur_radius", 8}, {"offset", Value(List{Value(0), Value(6)})}})}})});
    settle(100);
    const QImage img = grab("container_decoration");
    EXPECT_TRUE(near(at(img, 110, 60), Qt::red));     // fill
    // The box starts at x = 10 and its border is 4 wide, so x = 12 lies in the middle of the band
    // from 10 to 14. A border drawn outside the edge would leave red here.
    EXPECT_TRUE(near(at(img, 12, 60), Qt::blue));     // left border, inside the edge
    EXPECT_TRUE(near(at(img, 110, 12), Qt::blue));    // top border
    // The corner's arc has its center at (34, 34) and a radius of 24. This point is about 32 px
    // away from that center, so neither fill nor border may reach it.
    EXPECT_TRUE(near(at(img, 11, 11), Qt::white));    // rounded corner left empty
    EXPECT_TRUE(near(at(img, 207, 107), Qt::white));  // bottom right corner too
    // The gradient box spans x from 230 to 390, so these samples sit 5 px from either end, about 3
    // % and 97 % of the way. The limits leave room for the small share of the other color.
    const QColor left = at(img, 235, 40), right = at(img, 385, 40);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
    EXPECT_TRUE(near(at(img, 60, 200), Qt::green));      // circle center
    // With the radius of 5 applied to a square this point would be green: it is under 3 px from
    // that corner's arc center at (15, 155). On the circle around (60, 200) it is about 66 px out,
    // past the radius of 50. The wider tolerance allows for a trace of shadow.
    EXPECT_TRUE(near(at(img, 13, 153), Qt::white, 40));  // circle ignores the radius: corner empty
    // The circle ends at y = 250 and its shadow is moved down by 6, to about 256, so y = 253 shows
    // shadow alone. At y = 290 even the blur has run out.
    const QColor shadow = at(img, 60, 253);              // below the circle: shadow
    EXPECT_LT(shadow.red(), 235);
    EXPECT_TRUE(near(at(img, 60, 290), Qt::white, 8));
}

TEST_F(Containers, AlignmentPaddingAndBorderPlaceTheContent) {
    stack({ctl("Container", 2,
               {{"width", 300},
                {"height", 200},
                {"alignment", map({{"x", 1}, {"y", 1}})},
                {"padding", 10},
                {"content", ctl("Container", 3, {{"width", 50}, {"height", 40}, {"bgcolor", "#00ff00"}})}}),
           ctl("Container", 4,
               {{"padding", 5},
                {"border", map({{"top", map({{"width", 3}})},
                                {"left", map({{"width", 3}})},
                                {"right", map({{"width", 3}})},
                                {"bottom", map({{"width", 3}})}})},
                {"content", ctl("Container", 5, {{"width", 20}, {"height", 20}})}})});
    ControlWidget* inner = findWidget(root, 3);
    ASSERT_NE(inner, nullptr);
    // Alignment (1, 1) pushes the content to the bottom right of the padded area: 300 - 10 - 50 =
    // 240 across and 200 - 10 - 40 = 150 down.
    EXPECT_EQ(inner->mapToItem(findWidget(root, 2), QPointF()), QPointF(240, 150));
    const QImage img = grab("container_alignment");
    // The center of the 50 x 40 content, which starts at (240, 150). The next sample is 10 px to
    // its left, where the outer box has no color of its own.
    EXPECT_TRUE(near(at(img, 265, 170), Qt::green));
    EXPECT_TRUE(near(at(img, 230, 170), Qt::white));

    // Padding plus the border's width, and the box wraps the content.
    ControlWidget* bordered = findWidget(root, 4);
    // The content's 20 plus, on both sides, 5 of padding and 3 of border: 20 + 2 * 8 = 36. The
    // content therefore starts at 8, checked next.
    EXPECT_EQ(bordered->size(), QSizeF(36, 36));
    EXPECT_EQ(findWidget(root, 5)->mapToItem(bordered, QPointF()), QPointF(8, 8));
    // Without a color the side takes the theme's primary color.
    const auto& d = qobject_cast<ContainerBox*>(bordered->content())->background()->decoration();
    // Stops the test before the next line reads through a missing decoration, border or side.
    ASSERT_TRUE(d && d->border && d->border->left);
    EXPECT_EQ(d->border->left->color, bordered->theme().colorScheme.primary);
}

TEST_F(Containers, OwnThemeColorsTheBorderAndTheInk) {
    stack({ctl("Container", 2,
               {{"width", 100},
                {"height", 100},
                {"ink", true},
                {"on_click", true},
                {"theme", map({{"color_scheme", map({{"primary", "#00ff00"}})}})},
                {"border", map({{"left", map({{"width", 6}})}})}})});
    ControlWidget* w = findWidget(root, 2);
    EXPECT_EQ(w->theme().colorScheme.primary, QColor(0, 255, 0));
    const QImage img = grab("container_theme");
    // The 6 px left border covers x = 0 to 6 and names no color, so green can only come from the
    // primary color in the container's own theme.
    EXPECT_TRUE(near(at(img, 2, 50), Qt::green));
    auto* box = qobject_cast<ContainerBox*>(w->content());
    ASSERT_NE(box->ink(), nullptr);
}

TEST_F(Containers, EmptyContainerFillsBoundedSpace) {
    // The column is shown directly, without the stack, because the width it offers is the point: a
    // container with neither width nor content takes the full 400, while its given height of 30
    // stays.
    show(ctl("TestColumn", 1, {{"controls", Value(List{ctl("Container", 2, {{"bgcolor", "red"}, {"height", 30}})})}}));
    EXPECT_EQ(findWidget(root, 2)->size(), QSizeF(400, 30));
}

TEST_F(Containers, ClickTapDownLongPressAndHover) {
    stack({ctl("Container", 2,
               {{"width", 200},
                {"height", 100},
                {"on_click", true},
                {"on_tap_down", true},
                {"on_long_press", true},
                {"on_hover", true}})});
    auto* box = qobject_cast<ContainerBox*>(findWidget(root, 2)->content());
    ASSERT_NE(box, nullptr);
    // A click handler is enough to turn the cursor into a hand. HoverOnlyKeepsTheDefaultCursor
    // covers the opposite case.
    EXPECT_EQ(box->cursorShape(), int(Qt::PointingHandCursor));

    // Entering the box before the click puts the first "hover" ahead of "tap_down" in the expected
    // list.
    QTest::mouseMove(window.get(), QPoint(50, 40));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 40), 20);
    settle();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(60, 40), 20);
    // Held long enough to become a long press. The release that follows must then add no second
    // "click", which the exact list below would reveal.
    QTest::qWait(650);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(60, 40));
    // Outside the 200 x 100 box, so this produces the closing "hover".
    QTest::mouseMove(window.get(), QPoint(300, 250));
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"hover", "tap_down", "click", "tap_down", "long_press", "hover"}));
    // The hover event's data tells entering (true) from leaving (false).
    EXPECT_TRUE(session->events.front().data.asBool());
    EXPECT_FALSE(session->events.back().data.asBool());
    const Value down = session->named("tap_down")[0].data;
    EXPECT_EQ(down["k"].asString(), "mouse");
    // The box sits at the window's origin, so coordinates relative to the box and to the window
    // both match the first click at (50, 40).
    EXPECT_DOUBLE_EQ(down["l"]["x"].toDouble(), 50);
    EXPECT_DOUBLE_EQ(down["g"]["y"].toDouble(), 40);
    EXPECT_TRUE(session->named("click")[0].data.isNil());
}

TEST_F(Containers, HoverOnlyKeepsTheDefaultCursor) {
    stack({ctl("Container", 2, {{"width", 100}, {"height", 100}, {"on_hover", true}})});
    auto* box = qobject_cast<ContainerBox*>(findWidget(root, 2)->content());
    // Having no value, rather than an arrow shape, means that the box requests no cursor at all.
    EXPECT_FALSE(box->cursorShape().has_value());
    QTest::mouseMove(window.get(), QPoint(50, 50));
    QTest::mouseMove(window.get(), QPoint(300, 250), 20);
    settle();
    // One event for entering and one for leaving.
    EXPECT_EQ(session->named("hover").size(), 2u);
}

TEST_F(Containers, InkRippleShowsAfterPressAndFades) {
    stack({ctl("Container", 2,
               {{"width", 300},
                {"height", 200},
                {"ink", true},
                {"ink_color", "#ff0000"},
                {"border_radius", 30},
                {"on_click", true}})});
    auto* box = qobject_cast<ContainerBox*>(findWidget(root, 2)->content());
    ASSERT_NE(box->ink(), nullptr);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(150, 100));
    // Gives the splash time to spread while the button is still down. The update() and short wait
    // after it let a fresh frame be drawn before the grab.
    QTest::qWait(150);
    window->update();
    QTest::qWait(30);
    QImage img = grab("container_ink_pressed");
    EXPECT_TRUE(box->ink()->splashVisible());
    EXPECT_TRUE(near(at(img, 150, 100), Qt::red, 40));
    // The radius of 30 puts the arc's center at (30, 30), about 40 px from this point. An
    // unclipped splash or highlight could color it red.
    EXPECT_TRUE(near(at(img, 2, 2), Qt::white));  // clipped to the rounded corner
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(150, 100));
    // The pointer has to leave the 300 x 200 box, or a hover highlight could tint the center and
    // spoil the check for white.
    QTest::mouseMove(window.get(), QPoint(390, 290));  // no hover highlight either
    QTest::qWait(700);
    window->update();
    QTest::qWait(30);
    img = grab("container_ink_released");
    EXPECT_FALSE(box->ink()->splashVisible());
    EXPECT_TRUE(near(at(img, 150, 100), Qt::white, 8));
    EXPECT_EQ(session->named("click").size(), 1u);
}

TEST_F(Containers, DisabledContainerHasNoInkAndSendsNothingUntilEnabled) {
    stack({ctl("Container", 2,
               {{"width", 100}, {"height", 100}, {"ink", true}, {"on_click", true}, {"disabled", true}})});
    auto* box = qobject_cast<ContainerBox*>(findWidget(root, 2)->content());
    // Although "ink" is set, a disabled container creates no ink layer.
    EXPECT_EQ(box->ink(), nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    settle();
    EXPECT_TRUE(session->events.empty());

    // Enabled by a patch, it takes input from then on.
    findWidget(root, 2)->control()->update(Map{{"disabled", false}}, true);
    // Lets the patch take effect before the next click is sent.
    settle();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    settle();
    // The count covers the whole test, so it also shows that the click made while disabled was not
    // delivered late.
    EXPECT_EQ(session->named("click").size(), 1u);
}

TEST_F(Containers, IgnoreInteractionsLetsPointersThrough) {
    // An outer clickable container with an inner clickable one that ignores interactions, holding a
    // clickable one of its own.
    stack({ctl("Container", 2,
               {{"width", 200},
                {"height", 200},
                {"on_click", true},
                {"content", ctl("Container", 3,
                                {{"width", 100},
                                 {"height", 100},
                                 {"on_click", true},
                                 {"ignore_interactions", true},
                                 {"content", ctl("Container", 4, {{"on_click", true}})}})}})});
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(100, 100));
    settle();
    // Exactly one click, with target 2, rules out both the ignoring container 3 and container 4
    // inside it. The flag thus covers the content as well, even where that has its own handler.
    ASSERT_EQ(session->named("click").size(), 1u);
    EXPECT_EQ(session->named("click")[0].target, 2);
}

TEST_F(Containers, AnimatedColorMovesAndReportsItsEnd) {
    stack({ctl(
        "Container", 2,
        {{"width", 100}, {"height", 100}, {"bgcolor", "#ff0000"}, {"animate", 1000}, {"on_animation_end", true}})});
    // The change has to come as an update to a container already shown, since the animation needs
    // the old red to start from.
    findWidget(root, 2)->control()->update(Map{{"bgcolor", "#0000ff"}}, true);
    // Sampled about a quarter of the way: long enough an animation that a loaded machine still catches it.
    QTest::qWait(200);
    window->update();
    QTest::qWait(20);
    const QColor mid = at(grab("container_animating"), 50, 50);
    // Red and blue must both be present, which neither end color allows. With an even blend, 220
    // ms of 1000 would give a blue of about 56, above the limit of 30.
    EXPECT_GT(mid.red(), 30);
    EXPECT_GT(mid.blue(), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->named("animation_end").empty(); }, 5000));
    // The wait above returns at the first end event. Running on a little longer gives a duplicate
    // the chance to appear before the count is checked.
    settle();
    EXPECT_TRUE(near(at(grab("container_animated"), 50, 50), Qt::blue));
    auto ends = session->named("animation_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].data.asString(), "container");
}

}  // namespace
