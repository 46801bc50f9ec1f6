// The GestureDetector in a real window: mouse, wheel and touch input sent to the window, events read
// from the recording session.
#include <QPointingDevice>
#include <QWheelEvent>
#include <cmath>

#include "controls/gesture/gesture_detector_control.h"
#include "controls/gesture/pointer_area.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/error_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Plays user input into a window and compares the recorded events with the order, positions and
// deltas expected of them. detector() shows a tree with one detector as control 2, input goes in
// at window coordinates, and the session collects what the control sends, which names() and pt()
// turn into comparable values. Recognition partly depends on time, so a test calls settle() before
// it reads the events, and clears them before a second scenario. The detector sits at an offset of
// (20, 20), so a local position is the window position minus (20, 20).
class Gestures : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    // A detector 200 x 100 at (20, 20) of the window (margin 20 inside a stack), over a plain box.
    ControlWidget* detector(std::initializer_list<Map::Entry> props) {
        Map m{{"_c", "GestureDetector"},
              {"_i", 2},
              {"margin", 20},
              {"content",
               map({{"_c", "Container"}, {"_i", 3}, {"width", 200}, {"height", 100}, {"bgcolor", "#eeeeee"}})}};
        // Set after the defaults, so a test can also override one of them, such as the margin, by
        // passing the same key.
        for (const auto& e : props) m.set(e.first, e.second);
        show(map({{"_c", "TestStack"}, {"_i", 1}, {"controls", Value(List{Value(std::move(m))})}}));
        return findWidget(root, 2);
    }
    // Keeps the order of arrival, so comparing the result with a list checks order, count and
    // absence of extra events at once.
    std::vector<std::string> names() const {
        std::vector<std::string> r;
        for (const auto& e : session->events) r.push_back(e.name);
        return r;
    }
    static QPointF pt(const Value& v) { return {v["x"].toDouble(), v["y"].toDouble()}; }
    // The angle is in Qt's eighths of a degree, 120 for one notch of a common wheel. With pixels
    // left out the event carries only the angle. sendEvent delivers at once and takes no
    // ownership, so the event can live on the stack.
    void wheel(QPoint pos, QPoint angle, QPoint pixels = {}) {
        QWheelEvent e(pos, window->mapToGlobal(pos), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QCoreApplication::sendEvent(window.get(), &e);
    }
};

TEST_F(Gestures, NoHandlerShowsTheErrorAndCursorAloneIsEnough) {
    // With no handler and no cursor the content is an ErrorControl instead of a PointerArea, which
    // is why the cast tells the two cases apart.
    ControlWidget* w = detector({});
    auto* box = qobject_cast<ErrorControl*>(w->content());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), "GestureDetector should have at least one event handler defined");

    w = detector({{"mouse_cursor", "click"}});
    auto* area = qobject_cast<PointerArea*>(w->content());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cursorShape(), int(Qt::PointingHandCursor));
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    // The click lands inside the detector, yet nothing may be recorded, since no event was
    // subscribed to.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    settle();
    EXPECT_TRUE(session->events.empty());
}

TEST_F(Gestures, TapSendsTheRememberedTapDown) {
    // Only the tap is subscribed to, but its data still holds the position of the press: window
    // (70, 45) gives local (50, 25).
    detector({{"on_tap", true}});
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(70, 45));
    settle();
    ASSERT_EQ(names(), std::vector<std::string>{"tap"});
    const Value& d = session->events[0].data;
    EXPECT_EQ(d["k"].asString(), "mouse");
    EXPECT_EQ(pt(d["l"]), QPointF(50, 25));
    EXPECT_EQ(pt(d["g"]), QPointF(70, 45));

    session->events.clear();
    // With all three handlers the order is fixed: down, up, then the tap itself.
    detector({{"on_tap", true}, {"on_tap_down", true}, {"on_tap_up", true}});
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 30));
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"tap_down", "tap_up", "tap"}));
}

TEST_F(Gestures, SecondaryAndTertiaryTaps) {
    // on_tap is set as well to show that neither the right nor the middle button triggers the
    // primary tap. The middle button has no plain tap handler here, so its sequence ends with the
    // up event.
    detector({{"on_secondary_tap", true},
              {"on_secondary_tap_down", true},
              {"on_secondary_tap_up", true},
              {"on_tertiary_tap_down", true},
              {"on_tertiary_tap_up", true},
              {"on_tap", true}});
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseClick(window.get(), Qt::MiddleButton, {}, QPoint(50, 50), 50);
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"secondary_tap_down", "secondary_tap_up", "secondary_tap",
                                                 "tertiary_tap_down", "tertiary_tap_up"}));
}

TEST_F(Gestures, DoubleTapWinsOverTapAndASingleTapWaits) {
    detector({{"on_tap", true}, {"on_double_tap", true}, {"on_double_tap_down", true}});
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(60, 60));
    // Comes 80 ms after the first click and (2, 1) pixels away, near enough in time and place to
    // count as its second half.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(62, 61), 80);
    // Waits long enough for a held-back single tap to show up, so its absence from the list means
    // that the double tap really replaced it.
    settle(400);
    EXPECT_EQ(names(), (std::vector<std::string>{"double_tap_down", "double_tap"}));

    session->events.clear();
    // The 500 ms delay runs before the press and separates this click from the pair above;
    // otherwise it could be joined to that pair.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(60, 60), 500);
    QTest::qWait(100);
    EXPECT_TRUE(session->events.empty());  // still a possible double tap
    settle(400);
    EXPECT_EQ(names(), std::vector<std::string>{"tap"});
}

TEST_F(Gestures, LongPressSequenceCancelsTheTap) {
    detector({{"on_tap", true},
              {"on_tap_down", true},
              {"on_tap_cancel", true},
              {"on_long_press_down", true},
              {"on_long_press_cancel", true},
              {"on_long_press_start", true},
              {"on_long_press", true},
              {"on_long_press_move_update", true},
              {"on_long_press_end", true},
              {"on_long_press_up", true}});
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    // Holds still past the long press delay. The move below must come after this wait, or it would
    // not be reported as a long press move.
    QTest::qWait(650);
    QTest::mouseMove(window.get(), QPoint(60, 55));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(60, 55));
    settle();
    // The press first reports both candidates as down. Once the long press wins, tap_cancel comes
    // before long_press_start, and no tap follows the release.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"tap_down", "long_press_down", "tap_cancel", "long_press_start", "long_press",
                                        "long_press_move_update", "long_press_end", "long_press_up"}));
    const Value move = session->named("long_press_move_update").at(0).data;
    // The offset counts from the press: (60, 55) - (50, 50) = (10, 5). The local offset is the
    // same because the detector is shifted but not scaled.
    EXPECT_EQ(pt(move["ofo"]), QPointF(10, 5));
    EXPECT_EQ(pt(move["lofo"]), QPointF(10, 5));

    // Released early: a tap, and the long press is cancelled.
    session->events.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50), 50);
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"tap_down", "long_press_down", "long_press_cancel", "tap"}));
}

// Moves the pressed mouse from `from` by `step` every 10 ms for `steps` steps.
void dragSteps(QWindow* w, QPoint from, QPoint step, int steps) {
    // Each position is computed from the origin, so the last one is exactly from + step * steps.
    // The wait lets the event loop run between moves and gives the throttling real time to act on.
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(w, from + step * i);
        QTest::qWait(10);
    }
}

TEST_F(Gestures, PanUpdatesAreThrottledAndTheirDeltasAddUp) {
    detector({{"on_pan_start", true}, {"on_pan_update", true}, {"on_pan_end", true}, {"drag_interval", 100}});
    const QPoint start(40, 40);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
    QElapsedTimer t;
    t.start();
    dragSteps(window.get(), start, QPoint(1, 1), 60);  // about a second
    // Longer than the drag interval of 100 ms, so the next move falls outside it and is sent
    // instead of being held back.
    QTest::qWait(150);
    // The steps end at (100, 100); this point is (101, 102), so the final move is a real change of
    // position.
    const QPoint end(start + QPoint(61, 62));
    QTest::mouseMove(window.get(), end);  // after the interval: sent
    const qint64 elapsed = t.elapsed();
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, end);
    settle();

    auto starts = session->named("pan_start");
    auto updates = session->named("pan_update");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(session->named("pan_end").size(), 1u);
    EXPECT_GE(updates.size(), 3u);
    // At most one update per interval, plus 2 for the edges: 800 ms allow 10 updates, while 60
    // unthrottled moves could give far more.
    EXPECT_LE(double(updates.size()), double(elapsed) / 100 + 2);
    QPointF sumLocal, sumGlobal;
    for (const auto& u : updates) {
        sumLocal += pt(u.data["ld"]);
        sumGlobal += pt(u.data["gd"]);
        // A pan is not bound to an axis, so pd stays nil, unlike in the horizontal drag below.
        EXPECT_TRUE(u.data["pd"].isNil());
    }
    // The reference is the position in pan_start, not the press. Moves swallowed by the throttling
    // must be included in the next delta that is sent, or the sums would fall short of the end
    // point.
    const QPointF startPos = pt(starts[0].data["g"]);
    EXPECT_EQ(sumGlobal, QPointF(end) - startPos);
    EXPECT_EQ(sumLocal, QPointF(end) - startPos);
    EXPECT_EQ(pt(updates.back().data["g"]), QPointF(end));
    EXPECT_EQ(pt(updates.back().data["l"]), QPointF(end) - QPointF(20, 20));
}

TEST_F(Gestures, UpdateWithoutStartMeasuresFromTheStartAndAxisDragsLock) {
    // There is no start handler for the horizontal drag, so the detector must keep the start
    // position by itself. The vertical handler is there only to show that it stays silent.
    detector({{"on_horizontal_drag_update", true}, {"on_horizontal_drag_end", true}, {"on_vertical_drag_start", true}});
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    dragSteps(window.get(), QPoint(50, 50), QPoint(5, 0), 4);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(70, 50));
    settle();
    auto updates = session->named("horizontal_drag_update");
    ASSERT_FALSE(updates.empty());
    // Started at 55 (past the slop): the first delta counts from there.
    EXPECT_EQ(pt(updates[0].data["gd"]), QPointF(5, 0));
    // A drag along one axis also carries its delta as a single number: from 55 to 60 that is 5,
    // the x part of gd.
    EXPECT_DOUBLE_EQ(updates[0].data["pd"].toDouble(), 5);
    EXPECT_TRUE(session->named("vertical_drag_start").empty());
    EXPECT_EQ(session->named("horizontal_drag_end").size(), 1u);
}

TEST_F(Gestures, HoverIsThrottledAndEnterExitCarryNoDelta) {
    detector({{"on_enter", true}, {"on_hover", true}, {"on_exit", true}, {"hover_interval", 100}});
    // Puts the pointer outside the detector first, so that the move to (30, 30) crosses its edge
    // and causes the enter event.
    QTest::mouseMove(window.get(), QPoint(5, 5));
    settle();
    QTest::mouseMove(window.get(), QPoint(30, 30));
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= 40; ++i) {
        QTest::mouseMove(window.get(), QPoint(30 + i, 30 + i / 2));
        QTest::qWait(10);
    }
    // Outlasts the hover interval of 100 ms, so the move to (100, 80) is reported and can be
    // checked as the last hover.
    QTest::qWait(120);
    QTest::mouseMove(window.get(), QPoint(100, 80));
    const qint64 elapsed = t.elapsed();
    // Leaves the detector, which ends at (220, 120), and so causes the exit.
    QTest::mouseMove(window.get(), QPoint(300, 250));
    settle();
    ASSERT_EQ(session->named("enter").size(), 1u);
    ASSERT_EQ(session->named("exit").size(), 1u);
    const Value enter = session->named("enter")[0].data;
    EXPECT_TRUE(enter["ld"]["x"].isNil());
    EXPECT_EQ(enter["k"].asString(), "mouse");
    EXPECT_TRUE(session->named("exit")[0].data["ld"]["x"].isNil());
    auto hovers = session->named("hover");
    ASSERT_GE(hovers.size(), 2u);
    EXPECT_LE(double(hovers.size()), double(elapsed) / 100 + 2);
    QPointF sum;
    for (const auto& h : hovers) sum += pt(h.data["ld"]);
    // The first hover delta counts from the enter position. Entering at (30, 30) and ending at
    // (100, 80), the deltas add up to (70, 50), whatever the throttling dropped in between.
    EXPECT_EQ(sum, pt(hovers.back().data["l"]) - pt(enter["l"]));
    EXPECT_EQ(pt(hovers.back().data["g"]), QPointF(100, 80));
    EXPECT_EQ(names().front(), "enter");
    EXPECT_EQ(names().back(), "exit");
}

TEST_F(Gestures, ScrollWheelReportsPixels) {
    detector({{"on_scroll", true}});
    // The sign is turned round: an angle of -120 is reported as 53 pixels, and a pixel delta of 7
    // in the next event as -7. The third event misses the detector, so only two scrolls are
    // expected.
    wheel(QPoint(50, 60), QPoint(0, -120));
    wheel(QPoint(50, 60), QPoint(0, 0), QPoint(0, 7));
    wheel(QPoint(350, 260), QPoint(0, -120));  // outside
    settle();
    auto scrolls = session->named("scroll");
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(pt(scrolls[0].data["sd"]), QPointF(0, 53));
    EXPECT_EQ(pt(scrolls[0].data["l"]), QPointF(30, 40));
    EXPECT_EQ(pt(scrolls[1].data["sd"]), QPointF(0, -7));
}

TEST_F(Gestures, RightButtonDragNeedsExactlyTheSecondaryButton) {
    detector({{"on_right_pan_start", true}, {"on_right_pan_update", true}, {"on_right_pan_end", true}});
    QTest::mousePress(window.get(), Qt::RightButton, {}, QPoint(50, 50));
    dragSteps(window.get(), QPoint(50, 50), QPoint(3, 0), 5);
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, QPoint(65, 50));
    settle();
    EXPECT_EQ(session->named("right_pan_start").size(), 1u);
    EXPECT_EQ(session->named("right_pan_end").size(), 1u);
    auto updates = session->named("right_pan_update");
    ASSERT_FALSE(updates.empty());
    QPointF sum;
    for (const auto& u : updates) sum += pt(u.data["ld"]);
    // (30, 30) is the press in local coordinates. If the last update is at window (65, 50), local
    // (45, 30), the sum is (15, 0).
    EXPECT_EQ(sum, pt(updates.back().data["l"]) - QPointF(30, 30));

    // Left then right held together (mask 3): nothing starts.
    session->events.clear();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(window.get(), Qt::RightButton, {}, QPoint(50, 50));
    // Moves 20 pixels while both buttons are down. A test for the right button's bit alone would
    // start a drag here; the whole mask has to match.
    QTest::mouseMove(window.get(), QPoint(70, 50));
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, QPoint(70, 50));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(70, 50));
    settle();
    EXPECT_TRUE(session->events.empty());
}

TEST_F(Gestures, AllowedDevicesFilterTheRecognisersOnly) {
    // The unknown name "bogus" must neither break the list nor let other devices in: the mouse
    // click gives no tap. The wheel does not pass through the recognisers, so its scroll is still
    // sent.
    detector({{"on_tap", true}, {"on_scroll", true}, {"allowed_devices", Value(List{Value("touch"), Value("bogus")})}});
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    wheel(QPoint(50, 50), QPoint(0, 120));
    settle();
    EXPECT_EQ(names(), std::vector<std::string>{"scroll"});
}

const QPointingDevice* trackpad() {
    // Created once and kept for the whole run, because the events refer to the device by pointer.
    static QPointingDevice* device =
        new QPointingDevice(QStringLiteral("test trackpad"), 4242, QInputDevice::DeviceType::TouchPad,
                            QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 3, 3);
    return device;
}

TEST_F(Gestures, TrackpadPinchAndScrollScale) {
    // on_scroll is subscribed to as well, so the missing scroll event in the second half shows
    // that the scale took its place.
    detector({{"on_scale_start", true},
              {"on_scale_update", true},
              {"on_scale_end", true},
              {"on_scroll", true},
              {"trackpad_scroll_causes_scale", true}});
    auto gesture = [&](Qt::NativeGestureType type, double value) {
        const QPointF p(60, 50);
        // The event goes straight to the window, so local and scene position are the same point.
        // The 2 is the finger count, which comes back as pc.
        QNativeGestureEvent e(type, trackpad(), 2, p, p, window->mapToGlobal(p), value, {});
        QCoreApplication::sendEvent(window.get(), &e);
    };
    gesture(Qt::BeginNativeGesture, 0);
    gesture(Qt::ZoomNativeGesture, 0.5);
    gesture(Qt::ZoomNativeGesture, 0.2);
    gesture(Qt::EndNativeGesture, 0);
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"scale_start", "scale_update", "scale_update", "scale_end"}));
    auto updates = session->named("scale_update");
    ASSERT_EQ(updates.size(), 2u);
    // Every zoom value is a relative change, and the reported scale is their running product since
    // the start: (1 + 0.5) * (1 + 0.2) = 1.8.
    EXPECT_DOUBLE_EQ(updates[1].data["s"].toDouble(), 1.5 * 1.2);
    EXPECT_EQ(updates[1].data["pc"].asInt(), 2);
    EXPECT_EQ(pt(updates[1].data["lfp"]), QPointF(40, 30));

    // Two-finger scrolling on the trackpad scales instead of scrolling.
    session->events.clear();
    for (Qt::ScrollPhase phase : {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollEnd}) {
        const QPoint pos(60, 50);
        // Only the middle phase moves; begin and end carry no distance and just open and close the
        // gesture.
        const int dy = phase == Qt::ScrollUpdate ? -20 : 0;
        QWheelEvent e(pos, window->mapToGlobal(pos), QPoint(0, dy), QPoint(0, dy * 4), Qt::NoButton, Qt::NoModifier,
                      phase, false, Qt::MouseEventNotSynthesized, trackpad());
        QCoreApplication::sendEvent(window.get(), &e);
    }
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"scale_start", "scale_update", "scale_end"}));
    // The scale is exponential in the distance: a pixel delta of -20 gives exp(-20 / 200), about
    // 0.905.
    EXPECT_NEAR(session->named("scale_update").at(0).data["s"].toDouble(), std::exp(-0.1), 1e-9);
}

TEST_F(Gestures, MultiTapAndMultiLongPress) {
    detector({{"on_multi_tap", true}, {"on_multi_long_press", true}, {"multi_tap_touches", 2}});
    static QPointingDevice* touch = QTest::createTouchDevice();
    QTest::touchEvent(window.get(), touch).press(0, QPoint(50, 50));
    // A touch event is sent when its temporary sequence object is destroyed, so each statement is
    // one frame. The resting finger has to be listed as stationary to be part of that frame.
    QTest::touchEvent(window.get(), touch).stationary(0).press(1, QPoint(90, 60));
    // Holds both fingers long enough for the long press, which must be reported once and not once
    // per finger.
    QTest::qWait(1200);
    QTest::touchEvent(window.get(), touch).release(0, QPoint(50, 50)).stationary(1);
    QTest::touchEvent(window.get(), touch).release(1, QPoint(90, 60));
    settle();
    auto taps = session->named("multi_tap");
    // Guards the two index accesses below; further multi_tap events are tolerated.
    ASSERT_GE(taps.size(), 2u);
    EXPECT_TRUE(taps[0].data["ct"].asBool());
    EXPECT_FALSE(taps[1].data["ct"].asBool());
    EXPECT_EQ(session->named("multi_long_press").size(), 1u);
}

}  // namespace
