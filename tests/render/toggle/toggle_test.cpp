// Checkboxes, radios and switches in a real window with real pointer input: the tristate order through
// clicks on the label, radio groups with toggleable radios, switch colors per state, list tiles that
// drive the toggle inside them, and the error boxes of bad input.
#include "controls/tile/list_tile_control.h"
#include "controls/toggle/toggle_control.h"
#include "render/toggle/controls_fixture.h"
#include "values/theme_object.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class Toggles : public ControlsFixture {
protected:
    // The style view of a toggle (its box's item); a switch still at rest is woken and laid out first.
    QQuickItem* view(std::int64_t id) {
        ControlWidget* w = widget(id);
        auto* toggle = w ? dynamic_cast<ToggleControl*>(w->renderer()) : nullptr;
        if (!toggle) return nullptr;
        const bool resting = !toggle->hasView();
        QQuickItem* v = toggle->view();
        if (resting) settle();
        return v;
    }
    QQuickItem* labelOf(std::int64_t id) { return view(id)->property("contentItem").value<QQuickItem*>(); }
    QQuickItem* indicatorOf(std::int64_t id) { return view(id)->property("indicator").value<QQuickItem*>(); }
    // A point on the label's text (its left part, clear of the indicator).
    QPoint onLabel(std::int64_t id) {
        QQuickItem* label = labelOf(id);
        const double left = label->property("leftPadding").toDouble();
        return at(label, QPointF(left + 10, label->height() / 2));
    }
};

TEST_F(Toggles, TristateCheckboxCyclesThroughClicksOnItsLabel) {
    show(column(
        {control("Checkbox", 2, {{"label", "Accept"}, {"tristate", true}, {"value", false}, {"on_change", true}})}));
    ASSERT_NE(view(2), nullptr);
    grabBoth("toggle", "checkbox-unchecked");
    const std::vector<Value> expected = {Value(true), Value(), Value(false)};
    const std::vector<int> states = {Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        click(onLabel(2));
        ASSERT_EQ(session->named("change").size(), i + 1);
        EXPECT_EQ(session->named("change")[i].data, expected[i]) << i;
        EXPECT_EQ(widget(2)->control()->property("value"), expected[i]) << i;
        EXPECT_EQ(view(2)->property("checkState").toInt(), states[i]) << i;
        if (i == 0) grabBoth("toggle", "checkbox-checked");
    }
    // The value is reported before the event, every time.
    const std::vector<std::string> s = sent();
    ASSERT_EQ(s.size(), 6u);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        EXPECT_EQ(s[i].rfind("update value=", 0), 0u) << s[i];
        EXPECT_EQ(s[i + 1], "event change");
    }
}

TEST_F(Toggles, TwoStateCheckboxAlternatesAndDisabledIgnoresClicks) {
    show(
        column({control("Checkbox", 2, {{"label", "On"}, {"on_change", true}}),
                control("Checkbox", 3, {{"label", "Off"}, {"value", true}, {"disabled", true}, {"on_change", true}})}));
    click(at(indicatorOf(2)));
    click(at(indicatorOf(2)));
    ASSERT_EQ(session->named("change").size(), 2u);
    EXPECT_EQ(session->named("change")[0].data, Value(true));
    EXPECT_EQ(session->named("change")[1].data, Value(false));
    click(onLabel(3));
    EXPECT_EQ(session->named("change").size(), 2u);
    EXPECT_TRUE(widget(3)->control()->getBool("value"));
    // The disabled label is drawn in the theme's disabled color.
    const QColor disabled = widget(3)->themeObject()->property("disabledContentColor").value<QColor>();
    EXPECT_EQ(labelOf(3)->property("color").value<QColor>().rgba(), disabled.rgba());
    grabBoth("toggle", "checkbox-disabled");
}

TEST_F(Toggles, RadioGroupOwnsTheValueAndToggleableClearsIt) {
    const Value radios = column({control("Radio", 3, {{"value", "a"}, {"label", "A"}}),
                                 control("Radio", 4, {{"value", "b"}, {"label", "B"}, {"toggleable", true}}),
                                 control("CupertinoRadio", 5, {{"value", "c"}, {"label", "C"}})});
    show(control("RadioGroup", 2, {{"value", "a"}, {"on_change", true}, {"content", radios}}));
    ASSERT_NE(view(3), nullptr);
    EXPECT_TRUE(view(3)->property("checked").toBool());
    EXPECT_FALSE(view(4)->property("checked").toBool());
    grabBoth("toggle", "radios");

    click(onLabel(4));
    ASSERT_EQ(session->named("change").size(), 1u);
    EXPECT_EQ(session->named("change")[0].target, 2);
    EXPECT_EQ(session->named("change")[0].data, Value("b"));
    EXPECT_EQ(sent(), (std::vector<std::string>{"update value=b", "event change"}));
    EXPECT_FALSE(view(3)->property("checked").toBool());
    EXPECT_TRUE(view(4)->property("checked").toBool());

    // The selected toggleable radio chosen again: nothing is selected.
    click(at(indicatorOf(4)));
    ASSERT_EQ(session->named("change").size(), 2u);
    EXPECT_TRUE(session->named("change")[1].data.isNil());
    EXPECT_FALSE(view(4)->property("checked").toBool());

    // The selected radio that is not toggleable chosen again: nothing happens.
    click(onLabel(5));
    click(onLabel(5));
    EXPECT_EQ(session->named("change").size(), 3u);
    EXPECT_TRUE(view(5)->property("checked").toBool());

    // A value that none of the radios has selects none; a disabled group ignores choices.
    root->control()->update(Map{{"value", "zzz"}}, true);
    settle();
    for (int id : {3, 4, 5}) EXPECT_FALSE(view(id)->property("checked").toBool()) << id;
    root->control()->update(Map{{"disabled", true}}, true);
    settle();
    click(onLabel(3));
    EXPECT_EQ(session->named("change").size(), 3u);
}

TEST_F(Toggles, LabelControlStandsBesideTheToggleAndItsClicksToggle) {
    show(column(
        {control("Checkbox", 2,
                 {{"label", control("Text", 3, {{"value", "Terms and conditions"}})}, {"on_change", true}}),
         control("Switch", 4, {{"label", control("Text", 5, {{"value", "Before"}})}, {"label_position", "left"}})}));
    ControlWidget* label = widget(3);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->mapToScene({0, 0}).x(), view(2)->mapToScene({0, 0}).x());
    EXPECT_LT(widget(5)->mapToScene({0, 0}).x(), view(4)->mapToScene({0, 0}).x());
    click(at(label));
    ASSERT_EQ(session->named("change").size(), 1u);
    EXPECT_EQ(session->named("change")[0].data, Value(true));
}

TEST_F(Toggles, BadInputShowsTheErrorBox) {
    struct Case {
        const char* name;
        Value description;
        const char* error;
    };
    const Case cases[] = {
        {"radio outside a group", control("Radio", 2, {{"value", "a"}}), "Radio must be enclosed within RadioGroup"},
        {"cupertino radio outside a group", control("CupertinoRadio", 2, {{"value", "a"}}),
         "CupertinoRadio must be enclosed within RadioGroup"},
        {"checkbox value of the wrong kind", control("Checkbox", 2, {{"value", "yes"}}), "Checkbox value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(column({c.description}));
        EXPECT_TRUE(errorText(widget(2)).startsWith(QString::fromUtf8(c.error))) << errorText(widget(2)).toStdString();
        delete root;
        root = nullptr;
    }
    show(control("RadioGroup", 2, {}));
    EXPECT_EQ(errorText(widget(2)), QStringLiteral("RadioGroup.content must be provided and visible"));
}

TEST_F(Toggles, SwitchStateColorsWinOverThePlainOnes) {
    const Value thumb = Value(Map{{"selected", "#ff0000"}, {"default", "#0000ff"}});
    show(column({control("Switch", 2, {{"thumb_color", thumb}, {"active_color", "#00ff00"}, {"on_change", true}}),
                 control("Switch", 3, {{"value", true}, {"active_track_color", "#00a000"}})}));
    QQuickItem* thumbItem = view(2)->findChild<QQuickItem*>("thumb");
    ASSERT_NE(thumbItem, nullptr);
    EXPECT_TRUE(near(pixel(at(thumbItem)), QColor("#0000ff"))) << pixel(at(thumbItem)).name().toStdString();
    click(at(indicatorOf(2)));
    settle(300);
    EXPECT_TRUE(widget(2)->control()->getBool("value"));
    EXPECT_EQ(session->named("change").at(0).data, Value(true));
    QTest::mouseMove(window.get(), QPoint(470, 390));
    settle(300);
    EXPECT_TRUE(near(pixel(at(thumbItem)), QColor("#ff0000"))) << pixel(at(thumbItem)).name().toStdString();
    QQuickItem* track = view(3)->findChild<QQuickItem*>("track");
    EXPECT_TRUE(near(pixel(at(track, QPointF(8, track->height() / 2))), QColor("#00a000")));
    grabBoth("toggle", "switches");
}

TEST_F(Toggles, SwitchThumbIconAndScaling) {
    // 0x10000 | index: the first icons of the Material set.
    show(column({control("Switch", 2, {{"value", true}, {"thumb_icon", Value(Map{{"selected", 66861}})}}),
                 control("Switch", 3, {{"width", 104}, {"height", 64}})}));
    EXPECT_FALSE(view(2)->property("thumbGlyph").toString().isEmpty());
    EXPECT_TRUE(view(3)->property("thumbGlyph").toString().isEmpty());
    // The whole switch is scaled to fill the size given.
    ControlWidget* scaled = widget(3);
    EXPECT_DOUBLE_EQ(scaled->width(), 104);
    EXPECT_DOUBLE_EQ(scaled->height(), 64);
    const QRectF r = view(3)->mapRectToScene(QRectF(0, 0, view(3)->width(), view(3)->height()));
    EXPECT_NEAR(r.width(), 104, 1);
    EXPECT_NEAR(r.height(), 64, 1);
    grabBoth("toggle", "switch-icon-scaled");
}

TEST_F(Toggles, ListTileDrivesTheToggleInsideIt) {
    show(column({control("ListTile", 2,
                         {{"title", "Wi-Fi"},
                          {"toggle_inputs", true},
                          {"leading", control("Checkbox", 3, {{"on_change", true}})},
                          {"trailing", control("Switch", 4, {{"on_change", true}})}}),
                 control("ListTile", 5,
                         {{"title", "Clicks"},
                          {"toggle_inputs", true},
                          {"on_click", true},
                          {"trailing", control("Switch", 6, {{"on_change", true}})}}),
                 control("ListTile", 7,
                         {{"title", "Off"},
                          {"disabled", true},
                          {"toggle_inputs", true},
                          {"trailing", control("Switch", 8, {{"on_change", true}})}})}));
    auto* tile = dynamic_cast<ListTileControl*>(widget(2)->renderer());
    ASSERT_NE(tile, nullptr);
    // A click on the tile's text toggles both toggles; the tile itself sends nothing.
    click(at(widget(2), QPointF(widget(2)->width() / 2, widget(2)->height() / 2)));
    EXPECT_TRUE(widget(3)->control()->getBool("value"));
    EXPECT_TRUE(widget(4)->control()->getBool("value"));
    EXPECT_EQ(session->named("change").size(), 2u);
    EXPECT_TRUE(session->named("click").empty());
    for (const auto& e : session->events) EXPECT_NE(e.target, 2) << e.name;
    // The toggles first, then the tile's click.
    session->sent.clear();
    click(at(widget(5), QPointF(widget(5)->width() / 2, widget(5)->height() / 2)));
    EXPECT_EQ(sent(), (std::vector<std::string>{"update value=true", "event change", "event click"}));
    // A disabled tile does nothing.
    session->sent.clear();
    click(at(widget(7), QPointF(widget(7)->width() / 2, widget(7)->height() / 2)));
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(widget(8)->control()->getBool("value"));
    grabBoth("toggle", "tile-toggles");
}

// A plain switch is drawn at rest without its view; the view made when it wakes looks the same.
TEST_F(Toggles, RestingSwitchLooksLikeItsViewAndWakesOnPointerAndTab) {
    show(
        column({control("Switch", 2, {}), control("Switch", 3, {{"value", true}}),
                control("Switch", 4, {{"disabled", true}}), control("Switch", 5, {{"value", true}, {"disabled", true}}),
                control("Switch", 6, {{"value", true}, {"active_track_color", "#00a000"}, {"active_color", "#ff0000"}}),
                control("Switch", 7, {{"on_change", true}}), control("Switch", 8, {{"on_change", true}})}));
    const auto toggle = [&](std::int64_t id) { return dynamic_cast<ToggleControl*>(widget(id)->renderer()); };
    for (std::int64_t id = 2; id <= 8; ++id) EXPECT_FALSE(toggle(id)->hasView()) << id;
    grabBoth("toggle", "switches-resting");
    const QRect area(0, 0, int(widget(2)->width()), int(widget(6)->y() + widget(6)->height()));
    const QImage resting = window->grabWindow().copy(area);
    for (std::int64_t id = 2; id <= 6; ++id) view(id);
    const QImage awake = window->grabWindow().copy(area);
    // The same pixels, but for the antialiasing of the rounded edges (a wrong color or place differs by far
    // more, over hundreds of pixels).
    int differing = 0, worst = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QColor a = resting.pixelColor(x, y), b = awake.pixelColor(x, y);
            const int d =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            worst = std::max(worst, d);
            if (d > 24) ++differing;
        }
    EXPECT_LE(differing, 250) << "worst " << worst;
    EXPECT_LE(worst, 80);

    // A press on a resting switch goes to the view made for it: a click toggles it.
    click(at(widget(7)));
    EXPECT_TRUE(toggle(7)->hasView());
    EXPECT_TRUE(widget(7)->control()->getBool("value"));
    EXPECT_EQ(sent(), (std::vector<std::string>{"update value=true", "event change"}));
    // Hover makes the view, which then shows the hover; Tab focus moves on to the view.
    QTest::mouseMove(window.get(), at(widget(8)));
    settle(150);
    ASSERT_TRUE(toggle(8)->hasView());
    EXPECT_TRUE(toggle(8)->view()->property("hovered").toBool());
    QTest::mouseMove(window.get(), QPoint(470, 390));
    show(column({control("Switch", 2, {}), control("Switch", 3, {})}));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(toggle(2)->hasView());
    EXPECT_TRUE(toggle(2)->view()->hasActiveFocus());
    EXPECT_TRUE(toggle(2)->view()->property("visualFocus").toBool());
    EXPECT_FALSE(toggle(3)->hasView());
    QTest::keyClick(window.get(), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(toggle(3)->hasView());
    EXPECT_TRUE(toggle(3)->view()->hasActiveFocus());
    // A new value from the program: the view takes over and slides the thumb.
    show(column({control("Switch", 2, {})}));
    session->index.get(2)->applyPatch(list({list({0}), list({0, 0, "value", true})}));
    widget(2)->flushUpdates();
    ASSERT_TRUE(toggle(2)->hasView());
    QQuickItem* thumbSlot = toggle(2)->view()->findChild<QQuickItem*>("thumb")->parentItem();
    const double start = thumbSlot->x();
    settle(300);
    EXPECT_GT(thumbSlot->x(), start + 10);
}

}  // namespace
