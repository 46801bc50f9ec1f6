// Scrolling columns and rows: scroll modes, wheel input from the window, "scroll" events thinned by
// "scroll_interval", the "scroll_to" method and auto_scroll.
#include <QWheelEvent>

#include "controls/layout/flex_controls.h"
#include "render/layout_controls/layout_fixture.h"
#include "rendering/scrolling/scrollable_control.h"
#include "rendering/scrolling/scrollbar_item.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Twenty children 50 high, 10 apart: 1190 of content in a 300 high window, 890 to scroll.
std::vector<Value> twenty() {
    std::vector<Value> v;
    for (int i = 0; i < 20; ++i) v.push_back(leaf(10 + i, 100, 50));
    return v;
}

class Scrolling : public LayoutFixture {
protected:
    ScrollableControl* scrollable(std::int64_t id = 1) {
        auto* r = dynamic_cast<FlexControl*>(widget(id)->renderer());
        return r ? r->scrollable() : nullptr;
    }
    ScrollBox* box(std::int64_t id = 1) { return scrollable(id) ? scrollable(id)->scrollBox() : nullptr; }

    InvokeResult call(std::int64_t id, const Value& args) { return RenderFixture::call(id, "scroll_to", args, 1000); }
};

TEST_F(Scrolling, ModesAndAxes) {
    showFresh(container("Column", 1, twenty()));
    EXPECT_EQ(box(), nullptr) << "no scrolling by default";
    EXPECT_EQ(size(1), QSizeF(400, 300));

    for (const char* mode : {"auto", "adaptive", "always", "hidden"}) {
        showFresh(container("Column", 1, twenty(), {{"scroll", mode}}));
        ASSERT_NE(box(), nullptr) << mode;
        EXPECT_EQ(box()->axis(), Axis::Vertical);
        EXPECT_EQ(box()->maxOffset(), 890) << mode;
        ScrollbarItem* bar = scrollable()->scrollbar();
        ASSERT_NE(bar, nullptr);
        const std::string m = mode;
        EXPECT_EQ(bar->isVisible(), m == "adaptive" || m == "always") << mode;
        if (bar->isVisible()) {
            // The thumb is as long as the visible share of the content, at the right edge.
            EXPECT_NEAR(bar->thumbRect().height(), 300.0 * 300 / 1190, 1e-9);
            EXPECT_EQ(bar->mapToScene(QPointF(0, 0)).x(), 400 - ScrollbarItem::kThickness);
        }
    }

    // A wrapping column has vertical runs added to the right: it scrolls horizontally.
    std::vector<Value> many;
    for (int i = 0; i < 8; ++i) many.push_back(leaf(10 + i, 100, 100));
    showFresh(container("Column", 1, many, {{"scroll", "auto"}, {"wrap", true}}));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->axis(), Axis::Horizontal);
    EXPECT_EQ(box()->maxOffset(), 4 * 100 + 3 * 10 - 400);
    wheel({200, 150}, -120);
    EXPECT_EQ(box()->offset(), 30);
    EXPECT_EQ(pos(16).x(), 330 - 30);

    // A scrolling row scrolls horizontally; the offset stays through updates of the row.
    showFresh(container("Row", 1, twenty(), {{"scroll", "always"}}));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->maxOffset(), 20 * 100 + 19 * 10 - 400);
    wheel({200, 150}, -240);
    EXPECT_EQ(box()->offset(), 120);
    widget(1)->control()->update(Map{{"spacing", 20}}, true);
    settle();
    EXPECT_EQ(box()->offset(), 120);
    EXPECT_EQ(pos(12).x(), 2 * 120 - 120);
}

TEST_F(Scrolling, WheelSendsThrottledScrollEvents) {
    showFresh(container("Column", 1, twenty(), {{"scroll", "auto"}, {"on_scroll", true}, {"scroll_interval", 60000}}));
    ASSERT_NE(box(), nullptr);
    for (int i = 0; i < 3; ++i) wheel({100, 100}, -120);
    EXPECT_EQ(box()->offset(), 180);
    EXPECT_TRUE(scrollable()->scrollbar()->isVisible()) << "auto: the thumb shows while scrolling";
    QTest::qWait(400);

    // One of each kind within the long interval: start, user (reverse), update, end.
    ASSERT_EQ(session->named("scroll").size(), 4u);
    std::vector<std::string> kinds;
    for (const auto& e : session->named("scroll")) kinds.emplace_back(e.data["event_type"].asString());
    EXPECT_EQ(kinds, (std::vector<std::string>{"start", "user", "update", "end"}));
    const Value& update = session->named("scroll")[2].data;
    EXPECT_EQ(update["pixels"].toDouble(), 60);
    EXPECT_EQ(update["scroll_delta"].toDouble(), 60);
    EXPECT_EQ(update["max_scroll_extent"].toDouble(), 890);
    EXPECT_EQ(update["min_scroll_extent"].toDouble(), 0);
    EXPECT_EQ(update["viewport_dimension"].toDouble(), 300);
    EXPECT_EQ(session->named("scroll")[1].data["direction"].asString(), "reverse");
    EXPECT_EQ(session->named("scroll")[3].data["pixels"].toDouble(), 180);

    // With a short interval every update goes out; scrolling back up is "forward".
    session->events.clear();
    widget(1)->control()->update(Map{{"scroll_interval", 5}}, true);
    settle();
    for (int i = 0; i < 3; ++i) {
        wheel({100, 100}, 120);
        QTest::qWait(20);
    }
    QTest::qWait(400);
    int updates = 0;
    std::vector<std::string> directions;
    for (const auto& e : session->named("scroll")) {
        if (e.data["event_type"].asString() == "update") {
            ++updates;
            EXPECT_EQ(e.data["scroll_delta"].toDouble(), -60);
        }
        if (e.data["event_type"].asString() == "user") directions.emplace_back(e.data["direction"].asString());
    }
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(directions, (std::vector<std::string>{"forward", "idle"}));
    EXPECT_EQ(box()->offset(), 0);
    QTest::qWait(500);
    EXPECT_FALSE(scrollable()->scrollbar()->isVisible()) << "auto: hidden again after scrolling";

    // Without on_scroll nothing is sent.
    session->events.clear();
    widget(1)->control()->update(Map{{"on_scroll", false}}, true);
    settle();
    wheel({100, 100}, -120);
    QTest::qWait(300);
    EXPECT_TRUE(session->named("scroll").empty());
}

TEST(ScrollThrottle, EachKindHasItsOwnClock) {
    std::int64_t now = 1000;
    ScrollNotificationControl t([&] { return now; });
    // Two updates 5 ms apart with the default interval (10): one event.
    EXPECT_TRUE(t.admit("update"));
    now += 5;
    EXPECT_FALSE(t.admit("update"));
    // A start 1 ms after an update still goes out.
    now += 1;
    EXPECT_TRUE(t.admit("start"));
    // At exactly the interval it is still too soon; just past it, it goes out.
    now = 1010;
    EXPECT_FALSE(t.admit("update"));
    now = 1011;
    EXPECT_TRUE(t.admit("update"));
    t.setInterval(0);
    EXPECT_FALSE(t.admit("update")) << "same millisecond";
    now += 1;
    EXPECT_TRUE(t.admit("update"));
}

TEST_F(Scrolling, ScrollToOffsetDeltaAndKey) {
    std::vector<Value> kids = twenty();
    kids[5] = leaf(15, 100, 50, {{"key", map({{"_type", "scroll"}, {"value", "k5"}})}});
    showFresh(container("Column", 1, kids, {{"scroll", "auto"}}));
    ASSERT_NE(box(), nullptr);

    EXPECT_TRUE(call(1, map({{"offset", 100}})).ok());
    EXPECT_EQ(box()->offset(), 100);
    EXPECT_TRUE(call(1, map({{"delta", 100}})).ok());
    EXPECT_EQ(box()->offset(), 200);
    EXPECT_TRUE(call(1, map({{"offset", -1}})).ok());
    EXPECT_EQ(box()->offset(), 890) << "-1 is the end";
    EXPECT_TRUE(call(1, map({{"offset", -11}})).ok());
    EXPECT_EQ(box()->offset(), 880);
    EXPECT_TRUE(call(1, map({{"offset", 0}, {"duration", 0}})).ok());
    EXPECT_EQ(box()->offset(), 0) << "duration 0 jumps";
    EXPECT_TRUE(call(1, Value(Map{})).ok());
    EXPECT_EQ(box()->offset(), 0) << "neither offset nor delta: nothing happens";
    EXPECT_TRUE(call(1, map({{"offset", 5000}})).ok());
    EXPECT_EQ(box()->offset(), 890) << "settled within the range";

    // Animated: on the way after a moment, there after the duration.
    EXPECT_TRUE(call(1, map({{"offset", 100}, {"duration", 300}, {"curve", "linear"}})).ok());
    QTest::qWait(100);
    EXPECT_GT(box()->offset(), 100);
    EXPECT_LT(box()->offset(), 890);
    QTest::qWait(400);
    EXPECT_EQ(box()->offset(), 100);

    // A registered key wins over the offset; an unknown key leaves the offset in charge.
    EXPECT_TRUE(call(1, map({{"scroll_key", "k5"}, {"offset", 10}})).ok());
    EXPECT_EQ(box()->offset(), 5 * 60);
    EXPECT_TRUE(call(1, map({{"scroll_key", "missing"}, {"offset", 10}})).ok());
    EXPECT_EQ(box()->offset(), 10);
    EXPECT_TRUE(call(1, map({{"scroll_key", map({{"_type", "scroll"}, {"value", "k5"}})}, {"duration", 200}})).ok());
    QTest::qWait(400);
    EXPECT_EQ(box()->offset(), 300);

    // A column that does not scroll has no scroll position.
    showFresh(container("Column", 1, twenty()));
    const InvokeResult r = call(1, map({{"offset", 10}}));
    EXPECT_FALSE(r.ok());
}

TEST_F(Scrolling, AutoScrollFollowsNewChildren) {
    showFresh(container("Column", 1, {leaf(10, 100, 50)}, {{"scroll", "auto"}, {"auto_scroll", true}}));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->maxOffset(), 0);
    List more;
    for (const Value& v : twenty()) more.push_back(v);
    widget(1)->control()->update(Map{{"controls", Value(std::move(more))}}, true);
    settle();
    EXPECT_EQ(box()->maxOffset(), 890);
    QTest::qWait(1300);
    EXPECT_EQ(box()->offset(), 890) << "moved to the end within a second";
    EXPECT_EQ(pos(29).y(), 300 - 50);
}

}  // namespace
