// The container's and card's shaped clips, the container's backdrop blur, color filter and animated
// decoration and size, read back from the window's pixels and the box's state.
#include "controls/card/card_control.h"
#include "controls/container/container_box.h"
#include "controls/container/container_control.h"
#include "controls/container/decoration_item.h"
#include "render/effects/effects_fixture.h"

using namespace korvel;
using namespace korvel::test;

namespace {

const QColor kRed(255, 0, 0), kWhite(255, 255, 255);

Value redFill(std::int64_t id) {
    return map({{"_c", "Container"}, {"_i", id}, {"bgcolor", "#ff0000"}, {"width", 400}, {"height", 400}});
}

ContainerBox* boxOf(ControlWidget* w) {
    auto* c = w ? dynamic_cast<ContainerControl*>(w->renderer()) : nullptr;
    return c ? c->box() : nullptr;
}

// Content bleeds past neither rounded corners nor a circle; without a clip it does, and a box that
// asks for no shaped clip gets no layer.
TEST_F(Effects, RoundedAndCircularClipsMaskTheContent) {
    show(stack({control("Container", 2,
                        {{"width", 120},
                         {"height", 120},
                         {"left", 10},
                         {"top", 10},
                         {"border_radius", 40},
                         {"content", redFill(3)}}),
                control("Container", 4,
                        {{"width", 120},
                         {"height", 120},
                         {"left", 150},
                         {"top", 10},
                         {"shape", "circle"},
                         {"clip_behavior", "antiAlias"},
                         {"content", redFill(5)}}),
                control("Container", 6,
                        {{"width", 60}, {"height", 60}, {"left", 290}, {"top", 10}, {"content", redFill(7)}})}));
    const QImage img = shot("rounded_clips");
    // Rounded: the corner is the window's, the middle and the edge middles red.
    EXPECT_TRUE(near(at(img, {13, 13}), kWhite)) << at(img, {13, 13}).name().toStdString();
    EXPECT_TRUE(near(at(img, {126, 126}), kWhite));
    EXPECT_TRUE(near(at(img, {70, 70}), kRed));
    EXPECT_TRUE(near(at(img, {70, 12}), kRed));
    // Circle: the corners of its square are the window's, the middle red.
    EXPECT_TRUE(near(at(img, {158, 18}), kWhite)) << at(img, {158, 18}).name().toStdString();
    EXPECT_TRUE(near(at(img, {210, 70}), kRed));
    EXPECT_TRUE(near(at(img, {155, 70}), kRed));
    // No clip asked for: a plain box draws all of its content, with no layer.
    EXPECT_TRUE(near(at(img, {292, 12}), kRed));
    EXPECT_TRUE(boxOf(widget(2))->frame()->mask().active());
    EXPECT_FALSE(boxOf(widget(6))->frame()->mask().active());

    // The clip goes with the radius.
    widget(2)->control()->update(Map{{"border_radius", Value()}}, true);
    settle();
    EXPECT_FALSE(boxOf(widget(2))->frame()->mask().active());
    EXPECT_TRUE(near(at(shot("rounded_clip_removed"), {13, 13}), kRed));
}

// A card's content stays inside its rounded corners, and its "bgcolor" is its surface.
TEST_F(Effects, CardClipsToItsCornersAndTakesItsColor) {
    show(column(
        {control("Card", 2,
                 {{"width", 160},
                  {"height", 100},
                  {"bgcolor", "#00a000"},
                  {"clip_behavior", "antiAlias"},
                  {"content", control("Container", 3, {{"width", 40}, {"height", 40}, {"bgcolor", "#ff0000"}})}}),
         control("Card", 4, {{"width", 160}, {"height", 60}, {"bgcolor", "#00a000"}})}));
    const QImage img = shot("card_clip");
    const QPointF origin = widget(3)->mapToScene(QPointF(0, 0));
    EXPECT_TRUE(near(at(img, origin + QPointF(1, 1)), kWhite, 40))
        << at(img, origin + QPointF(1, 1)).name().toStdString();
    EXPECT_TRUE(near(at(img, origin + QPointF(20, 20)), kRed));
    const QPointF card = widget(4)->mapToScene(QPointF(80, 30));
    EXPECT_TRUE(near(at(img, card), QColor(0, 0xa0, 0))) << at(img, card).name().toStdString();
}

// A backdrop blur mixes the colors behind the box near their edge; outside the box they stay sharp.
TEST_F(Effects, BlurMixesWhatLiesBehindTheBox) {
    const Value halves = control(
        "TestColumn", 2,
        {{"controls", list({control("Container", 3, {{"width", 400}, {"height", 100}, {"bgcolor", "#ff0000"}}),
                            control("Container", 4, {{"width", 400}, {"height", 100}, {"bgcolor", "#0000ff"}})})}});
    show(stack(
        {halves,
         control("Container", 5,
                 {{"left", 50}, {"top", 50}, {"width", 200}, {"height", 100}, {"blur", 8}, {"border_radius", 12}})}));
    const QImage img = shot("blur");
    const QColor edge = at(img, {150, 100});
    EXPECT_GT(edge.red(), 60) << edge.name().toStdString();
    EXPECT_GT(edge.blue(), 60) << edge.name().toStdString();
    EXPECT_TRUE(near(at(img, {300, 98}), kRed));
    EXPECT_TRUE(near(at(img, {300, 102}), QColor(0, 0, 255)));
    // Across the edge the red falls off row by row, with no bands of equal rows and no jumps.
    for (int y = 90; y < 110; ++y) {
        const int upper = at(img, {150, double(y)}).red(), lower = at(img, {150, double(y + 1)}).red();
        EXPECT_LT(lower, upper) << y;
        EXPECT_LE(upper - lower, 25) << y;
    }
    // Far from the edge inside the box the color is the one behind.
    EXPECT_TRUE(near(at(img, {150, 60}), kRed, 20)) << at(img, {150, 60}).name().toStdString();
    ASSERT_NE(boxOf(widget(5))->backdropBlur(), nullptr);

    widget(5)->control()->update(Map{{"blur", Value()}}, true);
    settle();
    EXPECT_EQ(boxOf(widget(5))->backdropBlur(), nullptr);
    EXPECT_TRUE(near(at(shot("blur_removed"), {150, 99}), kRed));
}

// A color filter blends its color over the box and its content with its blend mode.
TEST_F(Effects, ColorFilterBlendsOverTheBoxAndItsContent) {
    show(stack({control("Container", 2,
                        {{"left", 10},
                         {"top", 10},
                         {"width", 100},
                         {"height", 100},
                         {"bgcolor", "#ffffff"},
                         {"color_filter", map({{"color", "#00ff00"}, {"blend_mode", "multiply"}})},
                         {"content", control("Container", 3, {{"width", 40}, {"height", 40}, {"bgcolor", "#ffff00"}})},
                         {"alignment", map({{"x", -1}, {"y", -1}})}}),
                control("Container", 4,
                        {{"left", 150},
                         {"top", 10},
                         {"width", 100},
                         {"height", 100},
                         {"bgcolor", "#336699"},
                         {"color_filter", map({{"color", "#ff0000"}, {"blend_mode", "srcIn"}})}})}));
    const QImage img = shot("color_filter");
    EXPECT_TRUE(near(at(img, {80, 80}), QColor(0, 255, 0))) << at(img, {80, 80}).name().toStdString();
    EXPECT_TRUE(near(at(img, {20, 20}), QColor(0, 255, 0)));  // yellow times green
    EXPECT_TRUE(near(at(img, {200, 60}), kRed)) << at(img, {200, 60}).name().toStdString();
    EXPECT_TRUE(near(at(img, {300, 60}), kWhite));
}

// The effect an item's layer draws it with (a sibling whose source is the item's texture), or null.
QQuickItem* layerEffectOf(QQuickItem* item) {
    if (!item || !item->parentItem()) return nullptr;
    for (QQuickItem* sibling : item->parentItem()->childItems()) {
        auto* source = qvariant_cast<QObject*>(sibling->property("source"));
        if (sibling != item && source && qvariant_cast<QObject*>(source->property("sourceItem")) == item)
            return sibling;
    }
    return nullptr;
}

// Layer effects come and go with their boxes: switched off and on again and again, and the whole tree
// deleted while they are on, their effect items go with them and the last state is the one drawn.
TEST_F(Effects, LayerEffectsFollowTheirBoxesThroughChangesAndRemoval) {
    // Modulate keeps what is transparent transparent, so the clipped corners show the window.
    const Value filter = map({{"color", "#808080"}, {"blend_mode", "modulate"}});
    for (int round = 0; round < 3; ++round) {
        show(stack({control("Container", 2,
                            {{"width", 120},
                             {"height", 120},
                             {"left", 10},
                             {"top", 10},
                             {"border_radius", 30},
                             {"color_filter", filter},
                             {"content", redFill(3)}})}));
        ContainerBox* box = boxOf(widget(2));
        ASSERT_NE(box, nullptr);
        const auto set = [&](bool on) {
            widget(2)->control()->update(
                Map{{"border_radius", on ? Value(30) : Value()}, {"color_filter", on ? filter : Value()}}, true);
        };
        for (int i = 0; i < 3; ++i) {
            set(false);
            root->flushUpdates();
            EXPECT_FALSE(box->frame()->mask().active()) << round << " " << i;
            EXPECT_EQ(layerEffectOf(box), nullptr) << round << " " << i;
            set(true);
            root->flushUpdates();
            EXPECT_TRUE(box->frame()->mask().active()) << round << " " << i;
        }
        settle();
        const QPointer<QQuickItem> mask = layerEffectOf(box->frame()), tint = layerEffectOf(box);
        ASSERT_TRUE(mask && tint) << round;
        EXPECT_EQ(mask, box->frame()->mask().effect());
        const QImage img = shot("layer_effects_again");
        EXPECT_TRUE(near(at(img, {12, 12}), kWhite)) << at(img, {12, 12}).name().toStdString();
        EXPECT_TRUE(near(at(img, {70, 70}), QColor(128, 0, 0), 10)) << at(img, {70, 70}).name().toStdString();
        delete root;
        root = nullptr;
        settle(0);
        EXPECT_FALSE(mask) << round;
        EXPECT_FALSE(tint) << round;
    }
}

// With "animate", size, margin, border, gradient and shadows move over the duration instead of jumping,
// and the end is reported once.
TEST_F(Effects, AnimateMovesSizeMarginAndTheDecoration) {
    const Value gradient = map({{"_type", "linear"}, {"colors", list({"#ff0000", "#0000ff"})}});
    show(column({control("Container", 2,
                         {{"width", 100},
                          {"height", 50},
                          {"margin", 0},
                          {"bgcolor", "#ffffff"},
                          {"border", map({{"top", map({{"width", 2}, {"color", "#000000"}})}})},
                          {"gradient", gradient},
                          {"shadow", map({{"blur_radius", 0}, {"color", "#000000"}})},
                          {"animate", 600},
                          {"on_animation_end", true}})}));
    ControlWidget* w = widget(2);
    ContainerBox* box = boxOf(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(w->width(), 100);

    w->control()->update(Map{{"width", 200},
                             {"margin", 20},
                             {"border", map({{"top", map({{"width", 10}, {"color", "#000000"}})}})},
                             {"gradient", map({{"_type", "linear"}, {"colors", list({"#00ff00", "#0000ff"})}})},
                             {"shadow", map({{"blur_radius", 20}, {"color", "#000000"}})}},
                         true);
    QTest::qWait(300);
    const auto& d = box->background()->decoration();
    ASSERT_TRUE(d.has_value());
    const double width = w->content()->width();
    EXPECT_GT(width, 110);
    EXPECT_LT(width, 190);
    const double margin = w->content()->x();
    EXPECT_GT(margin, 1);
    EXPECT_LT(margin, 19);
    ASSERT_TRUE(d->border && d->border->top);
    EXPECT_GT(d->border->top->width, 2.5);
    EXPECT_LT(d->border->top->width, 9.5);
    ASSERT_TRUE(d->gradient);
    EXPECT_GT(d->gradient->colors[0].greenF(), 0.1);
    EXPECT_GT(d->gradient->colors[0].redF(), 0.1);
    ASSERT_EQ(d->shadows.size(), 1u);
    EXPECT_GT(d->shadows[0].blurRadius, 1);
    EXPECT_LT(d->shadows[0].blurRadius, 19);
    EXPECT_TRUE(session->named("animation_end").empty());

    settle(600);
    EXPECT_EQ(w->content()->width(), 200);
    EXPECT_EQ(w->content()->x(), 20);
    EXPECT_EQ(box->background()->decoration()->border->top->width, 10);
    EXPECT_EQ(box->background()->decoration()->shadows[0].blurRadius, 20);
    const auto ends = session->named("animation_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].data.asString(), "container");
}

}  // namespace
