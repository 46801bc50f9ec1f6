// Relayout of a flex box after one child changed: a change across the main axis touches only that
// child; anything that can move siblings or resize the box takes a full pass with the right result.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "render/rendering/leaf_item.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/scroll_box.h"

using namespace korvel;
using korvel::test::Leaf;

namespace {

QGuiApplication* app() {
    static int argc = 1;
    static char arg0[] = "incremental_layout_test";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return a;
}

struct Column {
    ScrollBox scroll{Axis::Vertical};
    FlexBox* column = new FlexBox(Axis::Vertical);
    std::vector<Leaf*> leaves;
    explicit Column(int n, double viewportWidth = 300) {
        for (int i = 0; i < n; ++i) leaves.push_back(new Leaf({100, 20}));
        column->setLayoutChildren({leaves.begin(), leaves.end()});
        column->setSpacing(5);
        column->setMainAxisMax(false);
        scroll.setLayoutChildren({column});
        scroll.setRootConstraints(LayoutConstraints::tight({viewportWidth, 400}));
        scroll.layoutNow();
    }
    int totalLayouts() const {
        int n = 0;
        for (Leaf* l : leaves) n += l->layouts;
        return n;
    }
};

TEST(IncrementalLayout, CrossChangeTouchesOnlyThatChild) {
    app();
    Column col(1000);
    col.column->setCrossAxisAlignment(CrossAxisAlignment::Center);
    col.scroll.layoutNow();
    const int before = col.totalLayouts();
    const QPointF nextBefore = col.leaves[501]->position();

    col.leaves[500]->setNatural({250, 20});
    col.scroll.layoutNow();
    EXPECT_EQ(col.totalLayouts(), before + 1) << "only the changed child is laid out again";
    EXPECT_EQ(col.leaves[500]->size(), QSizeF(250, 20));
    EXPECT_EQ(col.leaves[500]->position(), QPointF(25, 500 * 25)) << "re-centred across";
    EXPECT_EQ(col.leaves[501]->position(), nextBefore);
}

TEST(IncrementalLayout, MainChangeMovesTheFollowingSiblings) {
    app();
    Column col(100);
    col.leaves[10]->setNatural({100, 50});
    col.scroll.layoutNow();
    EXPECT_EQ(col.leaves[11]->y(), 10 * 25 + 50 + 5);
    EXPECT_EQ(col.column->height(), 100 * 20 + 99 * 5 + 30);
    EXPECT_EQ(col.scroll.maxOffset(), col.column->height() - 400);
}

TEST(IncrementalLayout, ShrinkWrappedCrossFollowsTheWidestChild) {
    app();
    // A row in an unbounded-height scroll view: its height is its tallest child's.
    ScrollBox scroll(Axis::Vertical);
    auto* row = new FlexBox(Axis::Horizontal);
    auto* a = new Leaf({50, 20});
    auto* b = new Leaf({50, 60});
    row->setLayoutChildren({a, b});
    row->setCrossAxisAlignment(CrossAxisAlignment::End);
    scroll.setLayoutChildren({row});
    scroll.setRootConstraints(LayoutConstraints::tight({300, 400}));
    scroll.layoutNow();
    EXPECT_EQ(row->height(), 60);
    EXPECT_EQ(a->y(), 40);

    b->setNatural({50, 30});  // the tallest shrinks: the row shrinks
    scroll.layoutNow();
    EXPECT_EQ(row->height(), 30);
    EXPECT_EQ(a->y(), 10);

    a->setNatural({50, 10});  // below the tallest: only a moves
    scroll.layoutNow();
    EXPECT_EQ(row->height(), 30);
    EXPECT_EQ(a->y(), 20);

    a->setNatural({50, 80});  // grows past it: the row grows
    scroll.layoutNow();
    EXPECT_EQ(row->height(), 80);
    EXPECT_EQ(b->y(), 50);
}

TEST(ScrollCulling, OnlyChildrenNearTheViewportAreShown) {
    app();
    Column col(300);  // children every 25, viewport 400 high: shown from -200 to 600 around the offset
    auto shown = [&] {
        std::vector<int> v;
        for (int i = 0; i < int(col.leaves.size()); ++i)
            if (col.leaves[std::size_t(i)]->isVisible()) v.push_back(i);
        return v;
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    EXPECT_EQ(shown(), range(0, 24));
    col.scroll.setOffset(5000);
    EXPECT_EQ(shown(), range(192, 224));
    col.scroll.uncull();
    EXPECT_EQ(shown().size(), 300u);

    // Below the threshold nothing is hidden.
    Column small(ScrollBox::kCullThreshold - 1);
    small.scroll.setOffset(1000);
    for (Leaf* l : small.leaves) EXPECT_TRUE(l->isVisible());
}

TEST(IncrementalLayout, RemovedDirtyChildIsForgotten) {
    app();
    Column col(3);
    col.leaves[1]->setNatural({120, 20});
    delete col.leaves[1];
    col.leaves.erase(col.leaves.begin() + 1);
    col.column->markNeedsLayout();
    col.scroll.layoutNow();
    EXPECT_EQ(col.leaves[1]->y(), 25);
}

}  // namespace
