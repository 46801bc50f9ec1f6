// ReorderableListView in a real window: dragging a default handle or a ReorderableDragHandle with the
// mouse sends "reorder_start", "reorder_end" and "reorder" with the Part's indices, the others move
// aside while dragging, the local order holds until the next update, and the handle's error boxes.
#include "controls/list/lazy_list_box.h"
#include "controls/list/reorderable_list_view_control.h"
#include "render/list/list_fixture.h"
#include "rendering/error_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class ReorderTest : public ListFixture {
protected:
    // Gives null both when no widget has the id and when its renderer is of another type, so a
    // test asserts on it before using the result.
    ReorderableListViewControl* list(std::int64_t id = 1) {
        ControlWidget* w = widget(id);
        return w ? dynamic_cast<ReorderableListViewControl*>(w->renderer()) : nullptr;
    }
    // Presses at `from`, moves in steps to `to` and releases, all through the window.
    void drag(QPointF from, QPointF to) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from.toPoint());
        // Starts at 1 because the press already happened at `from`; step 10 lands exactly on `to`,
        // so the release adds no jump. From y 100 to y 5, each step moves 9.5 up.
        for (int i = 1; i <= 10; ++i) {
            const QPointF p = from + (to - from) * (i / 10.0);
            QTest::mouseMove(window.get(), p.toPoint());
            QTest::qWait(20);
        }
        // The pause lets the items that move aside reach their places before the drop is taken.
        QTest::qWait(kGap);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to.toPoint());
        settle();
    }
    static constexpr int kGap = 250;
};

// `extra` is laid over these entries: HandleErrors replaces `_i` 1 with 4 because its column
// already has id 1. The three event flags are on so that each phase of a drag is recorded.
Value reorderable(std::vector<Value> items, std::initializer_list<Map::Entry> extra = {}) {
    return withProps(Map{{"_c", "ReorderableListView"},
                         {"_i", 1},
                         {"on_reorder", true},
                         {"on_reorder_start", true},
                         {"on_reorder_end", true},
                         {"controls", Value(List(items.begin(), items.end()))}},
                     extra);
}

TEST_F(ReorderTest, DraggingTheFirstOfThreeBelowTheThird) {
    showFresh(reorderable({textItem(1000, 0, 50), textItem(1002, 1, 50), textItem(1004, 2, 50)}));
    ASSERT_NE(list(), nullptr);
    QQuickItem* handle = list()->handleOf(widget(1000));
    ASSERT_NE(handle, nullptr);
    // A point 24 below the handle's top is at y 25 in the window, so the handle begins 1 below the
    // top of the 50-high first item.
    const QPointF grip = handle->mapToScene({24, 24});
    EXPECT_EQ(grip.y(), 25);

    // Halfway: the second item has moved up into the gap.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, grip.toPoint());
    // The pointer stops at 25, 38, 51, 64, 77 and 90. That is 65 from the grip, more than one
    // 50-high item, which is enough for the second item to give way.
    for (int y = 25; y <= 90; y += 13) {
        QTest::mouseMove(window.get(), QPoint(int(grip.x()), y));
        QTest::qWait(20);
    }
    QTest::qWait(kGap);
    EXPECT_NEAR(pos(1002).y(), 0, 0.5);
    grabList("reorder-dragging");
    // Goes on from the same y 90 to 160, which is below the end of the list at 3 * 50 = 150, so
    // the drop falls after the last item.
    for (int y = 90; y <= 160; y += 14) {
        QTest::mouseMove(window.get(), QPoint(int(grip.x()), y));
        QTest::qWait(20);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(int(grip.x()), 160));
    settle();

    // An assertion, since the lines below index the events; their order is part of what is
    // checked.
    ASSERT_EQ(session->events.size(), 3u);
    EXPECT_EQ(session->events[0].name, "reorder_start");
    EXPECT_EQ(session->events[0].data, Value(Map{{"old_index", 0}}));
    EXPECT_EQ(session->events[1].name, "reorder_end");
    // This index counts gaps while the dragged item still has its old place, so the gap after
    // three items is 3. "reorder" counts with the item taken out, which makes it 3 - 1 = 2.
    EXPECT_EQ(session->events[1].data, Value(Map{{"new_index", 3}}));
    EXPECT_EQ(session->events[2].name, "reorder");
    EXPECT_EQ(session->events[2].data, Value(Map{{"old_index", 0}, {"new_index", 2}}));

    // The local order: the first item is last now, until the control is updated.
    EXPECT_EQ(pos(1002).y(), 0);
    EXPECT_EQ(pos(1000).y(), 100);
    // The drag left the control's own "controls" as they were, so an update of an unrelated
    // property is enough to bring back the order 1000, 1002, 1004.
    widget(1)->control()->update(Map{{"padding", 0}}, true);
    settle();
    EXPECT_EQ(pos(1000).y(), 0);
}

// Each item uses the ids from `id` to `id + 4`, as textItem takes two, so the items' ids are set
// ten apart.
TEST_F(ReorderTest, ADragHandleInsideAnItem) {
    auto item = [](int id, int n) {
        return Value(Map{{"_c", "Row"},
                         {"_i", id},
                         {"controls", Value(List{Value(Map{{"_c", "ReorderableDragHandle"},
                                                           {"_i", id + 1},
                                                           {"content", Value(Map{{"_c", "Container"},
                                                                                 {"_i", id + 2},
                                                                                 {"width", 40},
                                                                                 {"height", 40},
                                                                                 {"bgcolor", "#6750a4"}})}}),
                                                 textItem(id + 3, n, 40)})}});
    };
    showFresh(reorderable({item(1000, 0), item(1010, 1), item(1020, 2)}, {{"show_default_drag_handles", false}}));
    EXPECT_EQ(list()->handleOf(widget(1000)), nullptr);
    // The third item up to the top.
    drag(QPointF(20, 100), QPointF(20, 5));
    ASSERT_EQ(session->named("reorder").size(), 1u);
    // Moving up, both events agree on 0: taking the item out of place 2 doesn't shift the gaps
    // before it.
    EXPECT_EQ(session->named("reorder").front().data, Value(Map{{"old_index", 2}, {"new_index", 0}}));
    EXPECT_EQ(session->named("reorder_end").front().data, Value(Map{{"new_index", 0}}));
}

// Each handle has one thing wrong. The first has content but stands directly in a column; the
// second is inside a list but has no content.
TEST_F(ReorderTest, HandleErrors) {
    showFresh(container(
        "Column", 1,
        {Value(Map{{"_c", "ReorderableDragHandle"}, {"_i", 2}, {"content", textItem(3, 0, 20)}}),
         reorderable({Value(Map{{"_c", "ReorderableDragHandle"}, {"_i", 5}})}, {{"_i", 4}, {"height", 100}})}));
    ASSERT_NE(widget(2)->errorBox(), nullptr);
    EXPECT_EQ(widget(2)->errorBox()->message(), "ReorderableDragHandle must be placed inside ReorderableListView.");
    ASSERT_NE(widget(5)->errorBox(), nullptr);
    EXPECT_EQ(widget(5)->errorBox()->message(), "ReorderableDragHandle.content must be set and visible");
}

}  // namespace
