// Sliders in a real window with real pointer and key input: the start, change and end sequence of a drag
// with whole-number values on divisions, key steps, values patched outside the range, the interaction
// modes, the value indicator text, the range slider, and the error boxes of contradicting settings.
#include "render/toggle/controls_fixture.h"
#include "rendering/layout/implicit_size_box.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Drives slider controls with mouse and keyboard in a real window and checks which events come
// out, in what order and with which values. The helpers turn a position between 0 and 1 into a
// window point, so tests speak of parts of the track and not of pixels. After each input the tests
// wait for things to settle, then read the session's events for the sequence and the control's
// properties for the stored value. The value shown by the view is checked separately, because it
// can differ from the stored one.
class Sliders : public ControlsFixture {
protected:
    QQuickItem* view(std::int64_t id) const {
        ControlWidget* w = widget(id);
        // Gives null when the widget is missing or shows something else, such as an error box.
        // handle() and track() use the result unchecked, so they need a slider that is really on
        // display.
        auto* box = w ? qobject_cast<ImplicitSizeBox*>(w->content()) : nullptr;
        return box ? box->item() : nullptr;
    }
    QQuickItem* handle(std::int64_t id) const { return view(id)->property("handle").value<QQuickItem*>(); }
    // The point of the track at position p (0 to 1), in window coordinates.
    QPoint track(std::int64_t id, double p) const {
        QQuickItem* v = view(id);
        const double hw = handle(id)->width();
        // The handle's centre travels from half a handle inside the left end to half a handle
        // before the right end. With no padding, 400 available and a handle of 20, p = 0.7 gives
        // 10 + 0.7 * 380 = 276.
        const double x =
            v->property("leftPadding").toDouble() + hw / 2 + p * (v->property("availableWidth").toDouble() - hw);
        return at(v, QPointF(x, v->height() / 2));
    }
    void drag(QPoint from, QPoint to, int steps = 8) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) {
            // Each point is computed from the start, so rounding does not add up and the last step
            // lands exactly on the target. The pause lets the slider handle each move on its own.
            QTest::mouseMove(window.get(), from + (to - from) * i / steps);
            QTest::qWait(20);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
        settle();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> r;
        for (const auto& e : session->events) r.push_back(e.name);
        return r;
    }
};

Value sliderProps(std::initializer_list<Map::Entry> extra) {
    // The recording session's triggerControlEvent drops an event whose "on_" property is not set,
    // so these flags make the whole sequence visible.
    Map m{{"_c", "Slider"}, {"_i", 2}, {"on_change", true}, {"on_change_start", true}, {"on_change_end", true}};
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

TEST_F(Sliders, DragSendsStartChangesAndEndWithWholeStepValues) {
    show(column({sliderProps({{"min", 0}, {"max", 10}, {"divisions", 10}, {"label", "{value}"}})}));
    ASSERT_NE(view(2), nullptr);
    drag(track(2, 0), track(2, 0.7));
    const auto starts = session->named("change_start");
    const auto ends = session->named("change_end");
    const auto changes = session->named("change");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_FALSE(changes.empty());
    // The start event carries the value from before the drag; with no value given, that is the
    // minimum.
    EXPECT_EQ(starts[0].data.toDouble(), 0);
    EXPECT_EQ(names().front(), "change_start");
    EXPECT_EQ(names().back(), "change_end");
    for (const auto& c : changes) {
        const double v = c.data.toDouble();
        // Ten divisions over 0 to 10 make a step of 1, so values on the way must be whole too, not
        // just the final one.
        EXPECT_EQ(v, std::round(v)) << v;
    }
    EXPECT_EQ(changes.back().data.toDouble(), 7);
    EXPECT_EQ(ends[0].data.toDouble(), 7);
    EXPECT_EQ(widget(2)->control()->property("value").toDouble(), 7);
    // Each change is reported before it is sent.
    const std::vector<std::string> s = sent();
    // The order matters: a handler of the change event that reads the control must already find
    // the new value. The search from position 0 is a prefix test on the entry just before each
    // event.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == "event change") {
            // Stops the test before i - 1 can wrap around on an unsigned index.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(s[i - 1].rfind("update value=", 0), 0u);
        }
    EXPECT_EQ(view(2)->property("valueText").toString(), QStringLiteral("7"));
    grabBoth("slider", "slider-discrete");
}

TEST_F(Sliders, KeysStepTheValueFramedByStartAndEnd) {
    show(column({sliderProps({{"min", 0}, {"max", 10}, {"divisions", 5}, {"value", 4}})}));
    // Key events go to the item with active focus, so without this the slider would not get the
    // key.
    view(2)->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Right);
    settle();
    // One key press is framed like a drag. Five divisions over 0 to 10 make a step of 2, so the
    // value goes from 4 to 6, and the start event still reports 4.
    EXPECT_EQ(names(), (std::vector<std::string>{"change_start", "change", "change_end"}));
    EXPECT_EQ(session->named("change_start")[0].data.toDouble(), 4);
    EXPECT_EQ(session->named("change")[0].data.toDouble(), 6);
    EXPECT_EQ(session->named("change_end")[0].data.toDouble(), 6);
}

TEST_F(Sliders, ValueOutsideTheRangeShowsAtTheEndAndSendsNothing) {
    show(column({sliderProps({{"value", 5}})}));
    // No range is given, and the values shown, 1 for 5 and 0 for -3, are the ends of the default
    // one.
    EXPECT_DOUBLE_EQ(view(2)->property("value").toDouble(), 1);
    widget(2)->control()->update(Map{{"value", -3}}, true);
    settle();
    EXPECT_DOUBLE_EQ(view(2)->property("value").toDouble(), 0);
    // Clamping is for display alone: nothing is sent, and the control keeps the -3 it was given.
    // Writing the clamped value back would overwrite what the program had set.
    EXPECT_TRUE(session->sent.empty());
    EXPECT_EQ(widget(2)->control()->property("value").toDouble(), -3);
}

TEST_F(Sliders, ContradictingSettingsShowTheErrorBox) {
    struct Case {
        const char* name;
        Value description;
        const char* error;
    };
    const Case cases[] = {
        {"min above max", sliderProps({{"min", 5}, {"max", 1}}), "Slider min must not be greater than max"},
        {"no divisions", sliderProps({{"divisions", 0}}), "Slider divisions must be greater than 0"},
        {"range min above max", control("RangeSlider", 2, {{"min", 2}, {"max", 1}}),
         "RangeSlider min must not be greater than max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(column({c.description}));
        // Contradicting settings are reported in place of the slider, with a message that names
        // the control type and the property.
        EXPECT_EQ(errorText(widget(2)), QString::fromUtf8(c.error));
        delete root;
        root = nullptr;
    }
}

TEST_F(Sliders, InteractionModes) {
    struct Case {
        const char* mode;
        bool tapMoves;      // a tap at 80 % moves the value there
        bool dragFromLeft;  // a drag that starts away from the thumb moves the value
    };
    const Case cases[] = {{"tapAndSlide", true, true},
                          {"tapOnly", true, false},
                          {"slideOnly", false, true},
                          {"slideThumb", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        session->events.clear();
        show(column(
            {sliderProps({{"min", 0}, {"max", 100}, {"divisions", 100}, {"value", 50}, {"interaction", c.mode}})}));
        click(track(2, 0.8));
        EXPECT_EQ(widget(2)->control()->property("value").toDouble(), c.tapMoves ? 80 : 50);
        // Puts the value back to 50, so the drag below starts from the same place whether or not
        // the tap moved it.
        widget(2)->control()->update(Map{{"value", 50}}, true);
        settle();
        // From 20 % to 40 %: the tap-and-slide slider follows the pointer, the slide-only one moves by the
        // distance dragged (50 + 20).
        drag(track(2, 0.2), track(2, 0.4));
        // Modes that ignore a drag away from the thumb stay at 50. Of the other two, slideOnly
        // adds the distance, 50 + 20 = 70, and tapAndSlide ends under the pointer at 40.
        const double expected = !c.dragFromLeft ? 50 : std::string(c.mode) == "slideOnly" ? 70 : 40;
        // Pointer positions are whole pixels, so the result may be one of the hundred steps off.
        EXPECT_NEAR(widget(2)->control()->property("value").toDouble(), expected, 1);
        if (std::string(c.mode) == "slideThumb") {
            // The value is still 50 here, so this drag starts on the thumb, the one place this
            // mode accepts, and takes it to 60.
            drag(track(2, 0.5), track(2, 0.6));
            EXPECT_NEAR(widget(2)->control()->property("value").toDouble(), 60, 1);
        }
        delete root;
        root = nullptr;
    }
}

TEST_F(Sliders, LabelShowsTheValueWithItsDecimalsAndLooks) {
    show(column({sliderProps({{"value", 0.5}, {"label", "{value} %"}, {"round", 2}, {"secondary_track_value", 0.8}}),
                 control("Slider", 3, {{"value", 0.3}, {"year_2023", false}}),
                 control("CupertinoSlider", 4, {{"value", 0.6}}),
                 control("Slider", 5, {{"value", 0.6}, {"disabled", true}})}));
    // The placeholder is replaced by the value with as many decimals as "round" asks for, so 0.5
    // becomes 0.50, and the rest of the label stays as written.
    EXPECT_EQ(view(2)->property("valueText").toString(), QStringLiteral("0.50 %"));
    EXPECT_FALSE(view(3)->property("year2023").toBool());
    // The newer look: a bar handle.
    EXPECT_LT(handle(3)->width(), handle(3)->height());
    grabBoth("slider", "slider-looks");
}

TEST_F(Sliders, RangeSliderWritesBothValuesAndFramesTheDrag) {
    show(column({control("RangeSlider", 2,
                         {{"min", 0},
                          {"max", 10},
                          {"divisions", 10},
                          {"start_value", 2},
                          {"end_value", 8},
                          {"on_change", true},
                          {"on_change_start", true},
                          {"on_change_end", true}})}));
    QQuickItem* v = view(2);
    ASSERT_NE(v, nullptr);
    QQuickItem* first = v->findChild<QQuickItem*>("firstHandle");
    ASSERT_NE(first, nullptr);
    const QPoint from = at(first);
    // The distance the handle can cover, which stands for the full range of 10. A fifth of it is
    // two steps, so the start value goes from 2 to 4 while the end value stays at 8.
    const double travel = v->property("availableWidth").toDouble() - first->width();
    drag(from, from + QPoint(int(travel * 0.2), 0));
    EXPECT_EQ(names().front(), "change_start");
    EXPECT_EQ(names().back(), "change_end");
    EXPECT_FALSE(session->named("change").empty());
    // The change event of a range slider carries no data, so both values have to be read from the
    // control's properties.
    EXPECT_TRUE(session->named("change")[0].data.isNil());
    EXPECT_EQ(widget(2)->control()->property("start_value").toDouble(), 4);
    EXPECT_EQ(widget(2)->control()->property("end_value").toDouble(), 8);
    grabBoth("slider", "range-slider");
}

}  // namespace
