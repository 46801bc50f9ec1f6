// ListView in a real window: only the items in range exist, kept by key; exact scroll extent with an item
// extent; measured items anchored while scrolling up; separators only between items; shrinking on an
// unbounded axis and the error where a horizontal list has no bounded height; an item that fails alone.
#include "controls/list/lazy_frame.h"
#include "controls/list/lazy_list_box.h"
#include "controls/list/list_view_control.h"
#include "render/list/list_fixture.h"
#include "rendering/error_control.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/scrolling/scrollable_control.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

Value listView(int id, std::vector<Value> items, std::initializer_list<Map::Entry> extra = {}) {
    return container("ListView", id, std::move(items), extra);
}

class ListViewTest : public ListFixture {
protected:
    ListViewControl* list(std::int64_t id = 1) {
        ControlWidget* w = widget(id);
        return w ? dynamic_cast<ListViewControl*>(w->renderer()) : nullptr;
    }
    LazyListBox* body(std::int64_t id = 1) { return list(id) ? list(id)->body() : nullptr; }
    ScrollBox* box(std::int64_t id = 1) { return list(id) ? list(id)->scrollable()->scrollBox() : nullptr; }
};

std::vector<Value> textItems(int count, double h, int firstId = 1000) {
    std::vector<Value> v;
    v.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) v.push_back(textItem(firstId + 2 * i, i, h));
    return v;
}

TEST_F(ListViewTest, TwentyThousandItemsScrollToTheEndWithAnExactOffset) {
    showFresh(listView(1, textItems(20000, 40), {{"item_extent", 40}}));
    ASSERT_NE(box(), nullptr);
    // 300 of viewport and 250 of cache after it: 14 items, not 20,000.
    EXPECT_LE(body()->builtCount(), 15u);
    EXPECT_EQ(box()->maxOffset(), 20000.0 * 40 - 300);
    grabList("list-start");

    ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", -1}})).ok());
    settle();
    EXPECT_EQ(box()->offset(), 20000.0 * 40 - 300);
    const std::int64_t lastId = 1000 + 2 * 19999;
    ASSERT_NE(widget(lastId), nullptr);
    EXPECT_EQ(pos(lastId).y(), 300 - 40);
    EXPECT_EQ(widget(1000), nullptr) << "the first item left with the viewport";
    EXPECT_LE(body()->builtCount(), 15u);
    grabList("list-end");

    // Back to the start at once, and one item further by "delta".
    ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", 0}})).ok());
    ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"delta", 40}})).ok());
    settle();
    EXPECT_EQ(pos(1002).y(), 0);
}

TEST_F(ListViewTest, WheelScrollingKeepsMeasuredItemsStill) {
    // Items of three heights and no item extent: positions are measured as items are built.
    std::vector<Value> items;
    for (int i = 0; i < 400; ++i) items.push_back(textItem(1000 + 2 * i, i, 30 + (i % 3) * 20));
    showFresh(listView(1, items, {{"on_scroll", true}}));
    ASSERT_NE(box(), nullptr);
    EXPECT_LT(body()->builtCount(), 30u);

    // A real wheel: one notch is 60 down.
    wheel({200, 150}, -120);
    settle();
    EXPECT_EQ(box()->offset(), 60);
    EXPECT_EQ(pos(1000).y(), -60);
    ASSERT_FALSE(session->named("scroll").empty());
    EXPECT_EQ(session->named("scroll").front().data["event_type"], Value("start"));

    // Far down by an estimate, then up notch by notch: a visible item moves exactly by each notch, though
    // the items coming in above were never measured, and the first item ends at the very top.
    ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", 6000}})).ok());
    settle();
    int guard = 0;
    while (box()->offset() > 0 && guard++ < 400) {
        std::int64_t id = -1;
        for (std::size_t i = 0; i < 400 && id < 0; ++i)
            if (ControlWidget* w = body()->builtWidget(i); w && w->mapToScene({0, 0}).y() >= 0) id = w->control()->id();
        ASSERT_GE(id, 0);
        const double before = pos(id).y();
        const double offsetBefore = box()->offset();
        wheel({200, 150}, 120);
        settle(5);
        if (box()->offset() > 0) {
            EXPECT_NEAR(pos(id).y() - before, 60, 0.01) << "offset " << offsetBefore;
        }
    }
    EXPECT_EQ(box()->offset(), 0);
    EXPECT_EQ(pos(1000).y(), 0);
}

TEST_F(ListViewTest, KeyedInsertAtTheFrontMovesLiveItems) {
    // Keyed text fields: the third one gets focus and typed text.
    std::vector<Value> items;
    for (int i = 0; i < 30; ++i)
        items.push_back(Value(Map{{"_c", "TextField"}, {"_i", 1000 + i}, {"key", "field" + std::to_string(i)}}));
    showFresh(listView(1, items));
    QPointer<ControlWidget> third = widget(1002);
    ASSERT_NE(third, nullptr);
    const double before = pos(1002).y();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, third->mapToScene({50, third->height() / 2}).toPoint());
    for (char ch : std::string("abc")) QTest::keyClick(window.get(), ch);
    settle();
    EXPECT_EQ(third->control()->getString("value"), "abc");

    // A new field at the front, as a patch would insert it.
    ControlPtr lv = widget(1)->control();
    ListPtr list = lv->property("controls").asList();
    list->insert(list->begin(), Value(Control::fromMap(Value(Map{{"_c", "TextField"}, {"_i", 900}, {"key", "new"}}),
                                                       session->weakRef(), lv)));
    lv->notify();
    settle();
    EXPECT_EQ(widget(1002), third.data()) << "the item kept its widget";
    EXPECT_GT(pos(1002).y(), before) << "and moved down by one item";
    EXPECT_EQ(pos(900).y(), 0);
    // The field still has the keyboard: typing goes on where it stopped.
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_TRUE(third->isAncestorOf(window->activeFocusItem()));
    QTest::keyClick(window.get(), 'd');
    settle();
    EXPECT_EQ(third->control()->getString("value"), "abcd");
    grabList("list-keyed-insert");
}

TEST_F(ListViewTest, ReversedStartsAtTheBottom) {
    // Item 0 at the bottom, the padding keeps its sides, the separators stay between items.
    showFresh(listView(
        1, textItems(40, 40),
        {{"reverse", true}, {"padding", Value(Map{{"bottom", 8}})}, {"spacing", 10}, {"divider_thickness", 2}}));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(pos(1000).y(), 300 - 8 - 40);
    EXPECT_EQ(pos(1002).y(), 300 - 8 - 90);
    const QImage img = grabList("list-reversed");
    EXPECT_TRUE(near(pixel(img, {200, 300 - 8 - 45}), widget(1)->theme().colorScheme.outlineVariant));

    // The wheel moves what shows as it would in any list: down shows what lies below, and at the bottom
    // there is nothing more; up reveals the later items.
    wheel({200, 150}, -120);
    settle();
    EXPECT_EQ(box()->offset(), 0);
    wheel({200, 150}, 120);
    settle();
    EXPECT_EQ(box()->offset(), 60);
    EXPECT_EQ(pos(1000).y(), 300 - 8 - 40 + 60);

    // "scroll_to" counts from the start of the list, which is its bottom; a keyed insert at the front
    // while resting there shows the new item at the bottom.
    ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", 0}})).ok());
    settle();
    ControlPtr lv = widget(1)->control();
    ListPtr list = lv->property("controls").asList();
    list->insert(list->begin(), Value(Control::fromMap(textItem(900, 1, 40), session->weakRef(), lv)));
    lv->notify();
    settle();
    EXPECT_EQ(pos(900).y(), 300 - 8 - 40);
    EXPECT_EQ(pos(1000).y(), 300 - 8 - 90);

    // A short list sits at the bottom too.
    showFresh(listView(1, textItems(2, 40), {{"reverse", true}}));
    EXPECT_EQ(pos(1000).y(), 260);
    EXPECT_EQ(pos(1002).y(), 220);
}

TEST_F(ListViewTest, SeparatorsOnlyBetweenItems) {
    showFresh(listView(1, textItems(3, 40), {{"spacing", 10}, {"divider_thickness", 1}}));
    const QImage img = grabList("list-separators");
    const QColor line = widget(1)->theme().colorScheme.outlineVariant;
    EXPECT_EQ(pos(1002).y(), 50);
    EXPECT_EQ(pos(1004).y(), 100);
    EXPECT_TRUE(near(pixel(img, {200, 45}), line)) << pixel(img, {200, 45}).name().toStdString();
    EXPECT_TRUE(near(pixel(img, {200, 95}), line));
    EXPECT_TRUE(near(pixel(img, {200, 42}), Qt::white)) << "the line is 1 thick in a 10 gap";
    EXPECT_TRUE(near(pixel(img, {200, 145}), Qt::white)) << "no line after the last item";
}

TEST_F(ListViewTest, UnboundedAxes) {
    // A vertical list in a plain column shrinks to its items.
    showFresh(container("Column", 1, {listView(2, textItems(3, 40))}));
    EXPECT_EQ(size(2).height(), 120);

    // A horizontal one has no height to take: the error, unless it expands.
    showFresh(container("Column", 1, {listView(2, textItems(3, 40), {{"horizontal", true}})}));
    ASSERT_NE(list(2), nullptr);
    ErrorControl* error = list(2)->frame()->error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), "Error displaying ListViewControl: height is unbounded.");
    EXPECT_EQ(error->details(),
              "Set a fixed height, a non-zero expand, or place inside a control with bounded height.");

    // The column lets its children expand, as the Python side marks it.
    showFresh(container("Column", 1, {listView(2, textItems(3, 40), {{"horizontal", true}, {"expand", 1}})},
                        {{"_internals", map({{"host_expanded", true}})}}));
    EXPECT_EQ(list(2)->frame()->error(), nullptr);
    EXPECT_EQ(size(2).height(), 300);
}

TEST_F(ListViewTest, AnItemThatFailsShowsItsOwnErrorBox) {
    showFresh(
        listView(1, {textItem(1000, 0, 40), Value(Map{{"_c", "NoSuchControl"}, {"_i", 1002}}), textItem(1004, 2, 40)}));
    ASSERT_NE(widget(1002), nullptr);
    ASSERT_NE(widget(1002)->errorBox(), nullptr);
    EXPECT_EQ(widget(1002)->errorBox()->message(), "Unknown control: NoSuchControl");
    EXPECT_EQ(widget(1004)->errorBox(), nullptr);
    EXPECT_GT(pos(1004).y(), 40);
}

TEST_F(ListViewTest, LightAndDark) {
    showFresh(listView(1, textItems(40, 48), {{"spacing", 8}, {"divider_thickness", 1}, {"padding", 12}}));
    grabList("list-light");
    root->setTheme(std::make_shared<const Theme>(Theme::fromSeed(QColor("#6750A4"), Brightness::Dark)));
    window->setColor(Qt::black);
    settle();
    grabList("list-dark");
    EXPECT_EQ(pos(1000).y(), 12);
}

}  // namespace
