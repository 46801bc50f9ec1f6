// The tab set in a real window: a tab click and "move_to" each end in exactly one update and one "change"
// when the selection settles; the Python side's index animates and is reported; the tab view follows;
// lengths that grow, shrink, start at 0, and a tab added and selected in one update; the error boxes.
#include "controls/navigation/pages_box.h"
#include "controls/navigation/rect_item.h"
#include "controls/navigation/tab_bar_control.h"
#include "controls/navigation/tab_bar_view_control.h"
#include "controls/navigation/tabs_control.h"
#include "render/navigation/navigation_fixture.h"
#include "rendering/error_control.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

Value tab(int id, const char* label) { return Value(Map{{"_c", "Tab"}, {"_i", id}, {"label", label}}); }
Value page(int id, const char* color) { return Value(Map{{"_c", "Container"}, {"_i", id}, {"bgcolor", color}}); }

Value tabs(int length, std::int64_t selected, int count) {
    static const char* labels[] = {"Flights", "Trips", "Explore", "Saved", "More"};
    static const char* colors[] = {"#ffcdd2", "#c8e6c9", "#bbdefb", "#fff9c4", "#e1bee7"};
    List bar, views;
    for (int i = 0; i < count; ++i) {
        bar.push_back(tab(100 + i, labels[i]));
        views.push_back(page(200 + i, colors[i]));
    }
    return Value(Map{
        {"_c", "Tabs"},
        {"_i", 2},
        {"length", length},
        {"selected_index", selected},
        {"on_change", true},
        {"content",
         Value(Map{
             {"_c", "Column"},
             {"_i", 3},
             {"spacing", 0},
             {"_internals", Value(Map{{"host_expanded", true}})},
             {"controls",
              Value(List{Value(Map{{"_c", "TabBar"}, {"_i", 4}, {"tabs", Value(bar)}}),
                         Value(Map{{"_c", "TabBarView"}, {"_i", 5}, {"expand", 1}, {"controls", Value(views)}})})}})}});
}

class TabsTest : public NavigationFixture {
protected:
    TabsControl* set() { return dynamic_cast<TabsControl*>(widget(2)->renderer()); }
    TabBarControl* bar() { return dynamic_cast<TabBarControl*>(widget(4)->renderer()); }
    void waitSettled() {
        for (int i = 0; i < 100 && set()->controller().isMoving(); ++i) QTest::qWait(10);
        settle();
    }
};

TEST_F(TabsTest, ClickAndMoveToEachSendOneUpdateAndOneChange) {
    showFresh(tabs(3, 0, 3));
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(pos(200).x(), 0);
    shot("tabs-light");

    clickItem(bar()->tabItem(2));
    waitSettled();
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=2", "event change"}));
    EXPECT_EQ(pos(202).x(), 0) << "the tab view followed";
    EXPECT_TRUE(bar()->tabItem(2)->property("checked").toBool());
    // The indicator sits under the selected tab.
    const QRectF tabRect(bar()->tabItem(2)->mapToScene({0, 0}), bar()->tabItem(2)->size());
    const QPointF indicator = bar()->indicator()->mapToScene({bar()->indicator()->width() / 2, 0});
    EXPECT_TRUE(tabRect.contains(indicator.x(), tabRect.center().y()));

    session->sent.clear();
    ASSERT_TRUE(call(2, "move_to", Value(Map{{"index", 0}, {"duration", 200}})).ok());
    waitSettled();
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=0", "event change"}));
    EXPECT_EQ(pos(200).x(), 0);

    // The Python side's own index animates and is reported when it settles.
    session->sent.clear();
    widget(2)->control()->update(Map{{"selected_index", 1}}, true);
    settle(5);
    EXPECT_TRUE(set()->controller().isMoving());
    waitSettled();
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=1", "event change"}));

    EXPECT_EQ(call(2, "bogus", Value()).error, "Unknown Tabs method: bogus");
    dark();
    shot("tabs-dark");
}

TEST_F(TabsTest, SwipingTheViewSendsOneChangeWhenItSettles) {
    showFresh(tabs(3, 0, 3));
    const QPointF at = widget(200)->mapToScene({300, 100});
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at.toPoint());
    for (int dx = 20; dx <= 240; dx += 20) {
        QTest::mouseMove(window.get(), (at - QPointF(dx, 0)).toPoint());
        QTest::qWait(10);
    }
    EXPECT_TRUE(session->sent.empty()) << "nothing while dragging";
    EXPECT_GT(set()->controller().value(), 0.4);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, (at - QPointF(240, 0)).toPoint());
    waitSettled();
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=1", "event change"}));
    EXPECT_EQ(pos(201).x(), 0);
}

TEST_F(TabsTest, Lengths) {
    // A negative index counts from the end.
    showFresh(tabs(3, -1, 3));
    EXPECT_EQ(set()->controller().index(), 2);

    // No tabs at all: index 0 and an empty controller.
    showFresh(tabs(0, 0, 0));
    EXPECT_EQ(set()->controller().length(), 0);
    EXPECT_EQ(set()->controller().index(), 0);
    EXPECT_EQ(widget(4)->errorBox(), nullptr);

    // Growing from 2 to 4 with the second selected keeps it; shrinking from 4 to 2 with the fourth
    // selected selects the second and reports it.
    showFresh(tabs(2, 1, 2));
    widget(2)->control()->update(Map{{"length", 4}}, true);
    settle();
    EXPECT_EQ(set()->controller().index(), 1);
    showFresh(tabs(4, 3, 4));
    session->sent.clear();
    widget(2)->control()->update(Map{{"length", 2}}, true);
    settle();
    EXPECT_EQ(set()->controller().index(), 1);
    ASSERT_FALSE(session->sent.empty());
    EXPECT_EQ(session->sent.front(), "update selected_index=1");

    // A tab added and selected in one update stays selected.
    showFresh(tabs(2, 0, 2));
    widget(2)->control()->update(Map{{"length", 3}, {"selected_index", 2}}, true);
    settle();
    EXPECT_EQ(set()->controller().index(), 2);
}

TEST_F(TabsTest, ErrorBoxes) {
    showFresh(container("Column", 1,
                        {Value(Map{{"_c", "TabBar"}, {"_i", 4}, {"tabs", Value(List{tab(100, "A")})}}),
                         Value(Map{{"_c", "TabBarView"}, {"_i", 5}, {"height", 50}, {"controls", Value(List{})}})}));
    ASSERT_NE(widget(4)->errorBox(), nullptr);
    EXPECT_EQ(widget(4)->errorBox()->message(), "TabBar must be used within a Tabs control");
    ASSERT_NE(widget(5)->errorBox(), nullptr);
    EXPECT_EQ(widget(5)->errorBox()->message(), "TabBarView must be used within a Tabs control");

    showFresh(Value(Map{{"_c", "Tabs"}, {"_i", 2}, {"length", 1}}));
    ASSERT_NE(widget(2)->errorBox(), nullptr);
    EXPECT_EQ(widget(2)->errorBox()->message(), "Tabs.content must be provided and visible");

    // Three tabs for a length of 2.
    showFresh(tabs(2, 0, 3));
    ASSERT_NE(widget(4)->errorBox(), nullptr);
    EXPECT_NE(widget(4)->errorBox()->message().indexOf("3 tabs"), -1);
}

}  // namespace
