// The common wrappers: negative positions, "rtl" that only acts when true, the badge and tooltip read
// as whole values, the layers after a position error, and the transforms' filter quality.
#include "render/effects/effects_fixture.h"
#include "rendering/error_control.h"
#include "rendering/layout_control.h"
#include "rendering/tooltip_area.h"

using namespace korvel;
using namespace korvel::test;

namespace {

using Wrappers = Effects;

Value square(std::int64_t id, std::initializer_list<Map::Entry> props) {
    Map m{{"_c", "Container"}, {"_i", id}, {"width", 50}, {"height", 50}, {"bgcolor", "#3366cc"}};
    for (const auto& e : props) m.set(e.first, e.second);
    return Value(std::move(m));
}

// Distances below zero place the control past the stack's edges.
TEST_F(Wrappers, NegativePositionsPlacePastTheEdge) {
    show(stack({square(2, {{"left", -20}, {"top", -10}}), square(3, {{"right", -25}, {"bottom", 0}}),
                square(4, {{"left", 0}, {"top", 0}})}));
    EXPECT_EQ(widget(2)->position(), QPointF(-20, -10));
    EXPECT_EQ(widget(3)->position(), QPointF(400 - 50 + 25, 300 - 50));
    EXPECT_EQ(widget(4)->position(), QPointF(0, 0));
}

// "rtl" false does not undo an ancestor's true; true acts below it.
TEST_F(Wrappers, RtlFalseLeavesTheAncestorsDirection) {
    show(column(
        {control("TestColumn", 2, {{"rtl", true}, {"controls", list({square(3, {{"rtl", false}}), square(4, {})})}})}));
    EXPECT_TRUE(widget(3)->isRightToLeft());
    EXPECT_TRUE(widget(4)->isRightToLeft());
    widget(2)->control()->update(Map{{"rtl", false}}, true);
    settle();
    EXPECT_FALSE(widget(3)->isRightToLeft());
}

// The badge control and the tooltip's waiting time as a duration are read whole.
TEST_F(Wrappers, BadgeMapAndTooltipWaitDuration) {
    show(stack(
        {square(2, {{"left", 40},
                    {"top", 40},
                    {"badge", map({{"_c", "Badge"}, {"_i", 5}, {"label", "5"}, {"bgcolor", "#00ff00"}})},
                    {"tooltip", map({{"message", "Hello"}, {"wait_duration", map({{"milliseconds", 150}})}})}})}));
    QQuickItem* badge = widget(2)->wrappers()->badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("text").toString(), "5");
    EXPECT_EQ(badge->property("containerColor").value<QColor>(), QColor("#00ff00"));
    // A patch of the badge control shows on the control that wears it.
    widget(2)->control()->property("badge").asControl<Control>()->update(Map{{"label", "6"}}, true);
    settle();
    EXPECT_EQ(widget(2)->wrappers()->badge()->property("text").toString(), "6");

    TooltipArea* tip = widget(2)->wrappers()->tooltip();
    ASSERT_NE(tip, nullptr);
    QTest::mouseMove(window.get(), QPoint(60, 60));
    QTest::qWait(20);
    QTest::mouseMove(window.get(), QPoint(62, 61));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip->isShown(); }, 450));  // the default would wait 800 ms
}

// A position outside a stack is an error of the control, shown once the badge, the size reports and
// the expansion are in place.
TEST_F(Wrappers, PositionErrorKeepsTheLaterLayers) {
    show(column({square(2, {{"left", 10}, {"badge", "3"}, {"on_size_change", true}, {"expand", 1}})},
                {{"_internals", map({{"host_expanded", true}})}}));
    ControlWidget* w = widget(2);
    EXPECT_NE(qobject_cast<ErrorControl*>(w->content()), nullptr);
    ASSERT_NE(w->wrappers()->badge(), nullptr);
    EXPECT_EQ(w->wrappers()->badge()->property("text").toString(), "3");
    EXPECT_EQ(w->flex(), 1);
    settle(100);
    EXPECT_FALSE(session->named("size_change").empty());
}

// "filter_quality" "none" on a transform draws the content without smoothing.
TEST_F(Wrappers, FilterQualityNoneTurnsSmoothingOff) {
    show(column(
        {square(2, {{"rotate", map({{"angle", 0.3}, {"filter_quality", "none"}})}}), square(3, {{"rotate", 0.3}})}));
    EXPECT_FALSE(widget(2)->content()->smooth());
    EXPECT_TRUE(widget(3)->content()->smooth());
}

}  // namespace
