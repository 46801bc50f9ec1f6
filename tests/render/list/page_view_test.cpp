// PageView in a real window: wheel input settling on whole pages, the two-way index (written, reported,
// then "change"), the five methods and their defaults, the viewport fraction with padded ends, and the
// unbounded-room error.
#include <QElapsedTimer>

#include "controls/list/lazy_list_box.h"
#include "controls/list/page_view_control.h"
#include "render/list/list_fixture.h"
#include "rendering/error_control.h"
#include "rendering/kit/bounded_axis_box.h"
#include "rendering/layout/scroll_box.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class PageViewTest : public ListFixture {
protected:
    PageViewControl* pages(std::int64_t id = 1) {
        ControlWidget* w = widget(id);
        return w ? dynamic_cast<PageViewControl*>(w->renderer()) : nullptr;
    }
    ScrollBox* box() { return pages()->scrollBox(); }
    void waitIdle(int ms = 600) {
        for (int i = 0; i < ms / 10 && (box()->isScrolling() || box()->isAnimating()); ++i) QTest::qWait(10);
        settle();
    }
};

std::vector<Value> fivePages() {
    std::vector<Value> v;
    for (int i = 0; i < 5; ++i) v.push_back(textItem(1000 + 2 * i, i, 10));
    return v;
}

TEST_F(PageViewTest, WheelSettlesOnAPageAndReportsIt) {
    showFresh(container("PageView", 1, fivePages(), {{"on_change", true}}));
    ASSERT_NE(pages(), nullptr);
    EXPECT_EQ(size(1000), QSizeF(400, 300));
    EXPECT_EQ(widget(1004), nullptr) << "pages out of view are not built";

    // Four notches (240) go past the middle of the way to the second page: it settles there.
    for (int i = 0; i < 4; ++i) wheel({200, 150}, -120);
    waitIdle();
    EXPECT_EQ(box()->offset(), 400);
    EXPECT_EQ(pages()->currentPage(), 1);
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=1", "event change"}));
    EXPECT_EQ(widget(1)->control()->getInt("selected_index"), 1);

    // One notch back is not enough to leave it.
    session->sent.clear();
    wheel({200, 150}, 120);
    waitIdle();
    EXPECT_EQ(box()->offset(), 400);
    EXPECT_TRUE(session->sent.empty());
}

TEST_F(PageViewTest, DraggingSwipesToTheNextPage) {
    // Pages that take clicks themselves: the drag still becomes the page view's.
    std::vector<Value> pagesWithClicks;
    for (int i = 0; i < 3; ++i)
        pagesWithClicks.push_back(
            withProps(*textItem(1000 + 2 * i, i, 10).asMap(), {{"on_click", true}, {"ink", true}}));
    showFresh(container("PageView", 1, pagesWithClicks, {{"on_change", true}}));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(300, 150));
    for (int x = 280; x >= 100; x -= 20) {
        QTest::mouseMove(window.get(), QPoint(x, 150));
        QTest::qWait(10);
    }
    // The page follows the pointer from where the drag was recognised (past the slop).
    EXPECT_EQ(box()->offset(), 180);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(100, 150));
    waitIdle();
    EXPECT_EQ(box()->offset(), 400);
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=1", "event change"}));
    EXPECT_TRUE(session->named("click").empty()) << "the page's click gave way to the swipe";

    // A click without a move stays the page's.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 150));
    settle();
    EXPECT_EQ(session->named("click").size(), 1u);
}

TEST_F(PageViewTest, ReversedPagesRunFromTheRight) {
    // Page 0 at the right end: the next page lies to its left, and a drag to the right brings it in.
    showFresh(container("PageView", 1, fivePages(), {{"on_change", true}, {"reverse", true}}));
    EXPECT_EQ(pos(1000).x(), 0);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(100, 150));
    for (int x = 120; x <= 300; x += 20) {
        QTest::mouseMove(window.get(), QPoint(x, 150));
        QTest::qWait(10);
    }
    EXPECT_EQ(box()->offset(), 180);
    EXPECT_EQ(pos(1002).x(), -400 + 180) << "page 1 comes in from the left";
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(300, 150));
    waitIdle();
    EXPECT_EQ(box()->offset(), 400);
    EXPECT_EQ(pos(1002).x(), 0);
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=1", "event change"}));
}

TEST_F(PageViewTest, Methods) {
    showFresh(container("PageView", 1, fivePages(), {{"on_change", true}}));
    auto ok = [&](const char* method, Map args) {
        const InvokeResult r = call(1, method, Value(std::move(args)));
        EXPECT_TRUE(r.ok()) << method << ": " << r.error.value_or("");
        waitIdle();
    };
    ok("jump_to_page", {{"index", 3}});
    EXPECT_EQ(box()->offset(), 1200);
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=3", "event change"}));
    ok("previous_page", {{"duration", 0}});
    EXPECT_EQ(box()->offset(), 800);
    ok("next_page", {{"duration", 100}});
    EXPECT_EQ(box()->offset(), 1200);
    // A jump settles like a release: on the nearest page.
    ok("jump_to", {{"value", 1050}});
    EXPECT_EQ(box()->offset(), 1200);
    ok("jump_to", {{"value", 50}});
    EXPECT_EQ(box()->offset(), 0);
    ok("jump_to_page", {{"index", "2"}});  // not an integer: nothing happens
    EXPECT_EQ(box()->offset(), 0);

    // Without duration and curve: one second, linear. Half-way through, about half-way there.
    ok("jump_to_page", {{"index", 0}});
    bool done = false;
    QElapsedTimer t;
    t.start();
    widget(1)->control()->invokeMethod("go_to_page", Value(Map{{"index", 2}}), 3000,
                                       [&](InvokeResult) { done = true; });
    QTest::qWait(500);
    EXPECT_NEAR(box()->offset(), 400, 80);
    for (int i = 0; i < 200 && !done; ++i) QTest::qWait(10);
    EXPECT_TRUE(done);
    EXPECT_GE(t.elapsed(), 950);
    EXPECT_EQ(box()->offset(), 800);

    const InvokeResult bad = call(1, "bogus", Value());
    EXPECT_EQ(bad.error, "Unknown PageView method: bogus");
}

TEST_F(PageViewTest, PythonSideIndexAndFraction) {
    showFresh(container("PageView", 1, fivePages(), {{"selected_index", 2}, {"viewport_fraction", 0.5}}));
    // Half-width pages with padded ends: page 2 is centred.
    EXPECT_EQ(size(1004).width(), 200);
    EXPECT_EQ(pos(1004).x(), 100);
    EXPECT_TRUE(session->sent.empty()) << "the Python side's own index is not reported back";

    widget(1)->control()->update(Map{{"selected_index", 4}}, true);
    settle();
    EXPECT_EQ(pos(1008).x(), 100);
    EXPECT_TRUE(session->sent.empty());
    grabList("page-view-fraction");
}

TEST_F(PageViewTest, UnboundedRoom) {
    showFresh(container("Column", 1, {container("PageView", 2, fivePages())}));
    ErrorControl* error = pages(2)->frame()->error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), "Error displaying PageView: height is unbounded.");
    EXPECT_EQ(error->details(),
              "Set a fixed height, a non-zero expand, or place it inside a control with bounded height.");
    showFresh(container("Column", 1, {container("PageView", 2, fivePages(), {{"height", 100}})}));
    EXPECT_EQ(pages(2)->frame()->error(), nullptr);
}

}  // namespace
