// Gesture competition in a real window: a detector over children that take presses, over items behind
// it, and nested detectors. Input is sent to the window; events are read from the recording session.
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class Competition : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    std::size_t count(std::int64_t id, const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : session->events) n += e.target == id && e.name == name;
        return n;
    }
    void drag(QPoint from, QPoint step, int steps) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(window.get(), from + step * i);
            QTest::qWait(5);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + step * steps);
        settle();
    }
    void click(QPoint at) {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
        settle(350);
    }
    static Value panFlags(std::int64_t id, Value content) {
        return map({{"_c", "GestureDetector"},
                    {"_i", id},
                    {"on_pan_start", true},
                    {"on_pan_update", true},
                    {"on_pan_end", true},
                    {"on_tap", true},
                    {"content", std::move(content)}});
    }
    static Value clickable(std::int64_t id, double w, double h) {
        return map({{"_c", "Container"},
                    {"_i", id},
                    {"width", w},
                    {"height", h},
                    {"bgcolor", "#cccccc"},
                    {"ink", true},
                    {"on_click", true}});
    }
};

// A click on a child that takes presses stays the child's; a drag past the slop is the detector's and
// cancels the child's click.
TEST_F(Competition, ClickStaysTheChildsAndADragIsTheDetectors) {
    show(map({{"_c", "TestStack"}, {"_i", 1}, {"controls", Value(List{panFlags(2, clickable(3, 300, 200))})}}));
    click({100, 100});
    EXPECT_EQ(count(3, "click"), 1u);
    EXPECT_EQ(count(2, "tap"), 0u);

    session->events.clear();
    drag({50, 50}, {3, 2}, 30);
    EXPECT_EQ(count(2, "pan_start"), 1u);
    EXPECT_GE(count(2, "pan_update"), 20u);
    EXPECT_EQ(count(2, "pan_end"), 1u);
    EXPECT_EQ(count(3, "click"), 0u);

    // Over a plain child the detector has the whole press, taps included.
    session->events.clear();
    show(map(
        {{"_c", "TestStack"},
         {"_i", 1},
         {"controls",
          Value(List{panFlags(
              2, map({{"_c", "Container"}, {"_i", 3}, {"width", 300}, {"height", 200}, {"bgcolor", "#eeeeee"}}))})}}));
    click({100, 100});
    EXPECT_EQ(count(2, "tap"), 1u);
    drag({50, 50}, {3, 2}, 30);
    EXPECT_EQ(count(2, "pan_start"), 1u);
    EXPECT_GE(count(2, "pan_update"), 20u);
}

// What lies behind a detector still gets its clicks; the detector still wins its drags over it.
TEST_F(Competition, ItemsBehindATranslucentDetectorGetTheirPresses) {
    Value front = map({{"_c", "GestureDetector"},
                       {"_i", 2},
                       {"on_pan_start", true},
                       {"on_pan_update", true},
                       {"content", map({{"_c", "Container"}, {"_i", 4}, {"width", 300}, {"height", 200}})}});
    show(map({{"_c", "TestStack"}, {"_i", 1}, {"controls", Value(List{clickable(3, 300, 200), front})}}));
    click({100, 100});
    EXPECT_EQ(count(3, "click"), 1u);
    EXPECT_EQ(count(2, "pan_start"), 0u);

    session->events.clear();
    drag({60, 60}, {2, 3}, 30);
    EXPECT_EQ(count(2, "pan_start"), 1u);
    EXPECT_GE(count(2, "pan_update"), 20u);
    EXPECT_EQ(count(3, "click"), 0u);
}

// Of two nested detectors that both want the drag, the inner one gets it.
TEST_F(Competition, TheInnermostDragWins) {
    Value inner = panFlags(3, map({{"_c", "Container"}, {"_i", 4}, {"width", 200}, {"height", 150}}));
    show(map({{"_c", "TestStack"}, {"_i", 1}, {"controls", Value(List{panFlags(2, inner)})}}));
    drag({50, 50}, {3, 2}, 30);
    EXPECT_EQ(count(3, "pan_start"), 1u);
    EXPECT_GE(count(3, "pan_update"), 20u);
    EXPECT_EQ(count(2, "pan_start"), 0u);
    EXPECT_EQ(count(2, "pan_update"), 0u);
}

}  // namespace
