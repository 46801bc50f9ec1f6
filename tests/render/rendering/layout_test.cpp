// Box layout: constraints down, sizes up, flex shares, stacks, scrolling, and relayout of dirty paths only.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "render/rendering/leaf_item.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/padded_box.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/layout/stack_box.h"

using namespace korvel;
using korvel::test::Leaf;

namespace {

// Lays out small trees of boxes over Leaf children of known natural size, without a window, and
// compares the resulting geometry with numbers worked out by hand. Each test sets the children and
// box properties, gives the root its constraints, and then runs layoutNow or updatePolish before
// it reads sizes or positions. The last tests follow dirtiness instead: setNatural marks a leaf,
// and the layout counter and needsLayout show how far that mark travelled. The fixture makes sure
// the shared application object exists before any item is created.
int argc = 1;
// QGuiApplication keeps referring to argc and argv, so they must outlive it; locals of app() would
// dangle. The name is a writable array because argv holds char*, not const char*.
char arg0[] = "layout_test";
char* argv[] = {arg0, nullptr};
QGuiApplication* app() {
    // Created on the first call and not deleted, so the tests of this process share one instance;
    // Qt permits just one application object at a time.
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return a;
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

TEST_F(Layout, ColumnSharesFreeSpaceByFlexTightAndLoose) {
    FlexBox column(Axis::Vertical);
    auto* fixed = new Leaf({50, 100});
    auto* tight = new Leaf({10, 10});
    auto* loose = new Leaf({10, 10});
    tight->setFlex(2, FlexFit::Tight);
    loose->setFlex(1, FlexFit::Loose);
    column.setLayoutChildren({fixed, tight, loose});
    column.setSpacing(10);
    column.setRootConstraints(LayoutConstraints::tight({200, 400}));
    column.layoutNow();
    // Free space: 400 - 100 - 2 * 10 = 280; tight gets 2/3 exactly, loose at most 1/3 and keeps its own.
    EXPECT_EQ(fixed->size(), QSizeF(50, 100));
    // The share is 186.67, which has no exact binary form, hence the tolerance.
    EXPECT_NEAR(tight->height(), 280.0 * 2 / 3, 1e-9);
    EXPECT_EQ(loose->size(), QSizeF(10, 10));
    // The loose leaf starts where the tight one's full share ends, at 306.67. The part of its own
    // share that it leaves unused does not move it.
    EXPECT_NEAR(loose->y(), 100 + 10 + 280.0 * 2 / 3 + 10, 1e-9);
}

TEST_F(Layout, FlexInUnboundedAxisTakesNaturalSize) {
    ScrollBox scroll(Axis::Vertical);
    auto* column = new FlexBox(Axis::Vertical);
    auto* a = new Leaf({10, 30});
    a->setFlex(1, FlexFit::Tight);
    column->setLayoutChildren({a, new Leaf({10, 1000})});
    column->setMainAxisMax(false);
    scroll.setLayoutChildren({column});
    scroll.setRootConstraints(LayoutConstraints::tight({100, 200}));
    scroll.layoutNow();
    // The scroll box gives its child unbounded height, so there is no free space to divide and
    // even a tight flex leaf falls back to its natural 30. The column then wraps its children: 30
    // + 1000 = 1030.
    EXPECT_EQ(a->height(), 30);
    EXPECT_EQ(column->height(), 1030);
    // 1030 of content in a viewport of 200 leaves 830 to scroll. The offset of 5000 is clamped to
    // that, and the child moves by the negative offset with no further layoutNow.
    EXPECT_EQ(scroll.maxOffset(), 830);
    scroll.setOffset(5000);
    EXPECT_EQ(column->y(), -830);
}

TEST_F(Layout, MainAndCrossAlignment) {
    struct Case {
        MainAxisAlignment main;
        CrossAxisAlignment cross;
        double firstX, firstY, secondX;
    };
    // Row 100 x 50, children 20 x 10 and 20 x 20.
    const Case cases[] = {
        {MainAxisAlignment::Start, CrossAxisAlignment::Start, 0, 0, 20},
        {MainAxisAlignment::End, CrossAxisAlignment::End, 60, 40, 80},
        {MainAxisAlignment::Center, CrossAxisAlignment::Center, 30, 20, 50},
        {MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start, 0, 0, 80},
        {MainAxisAlignment::SpaceEvenly, CrossAxisAlignment::Start, 20, 0, 60},
    };
    // The children use 40 of the 100, so 60 is free: End puts it all in front, Center half of it,
    // SpaceBetween all of it in the single gap, and SpaceEvenly 20 in each of three gaps. Across,
    // the first child has 40 to spare, giving y = 40 for End and 20 for Center.
    for (const Case& k : cases) {
        FlexBox row(Axis::Horizontal);
        auto* a = new Leaf({20, 10});
        auto* b = new Leaf({20, 20});
        row.setLayoutChildren({a, b});
        row.setMainAxisAlignment(k.main);
        row.setCrossAxisAlignment(k.cross);
        row.setRootConstraints(LayoutConstraints::tight({100, 50}));
        row.layoutNow();
        EXPECT_EQ(a->x(), k.firstX) << int(k.main);
        EXPECT_EQ(a->y(), k.firstY) << int(k.cross);
        EXPECT_EQ(b->x(), k.secondX) << int(k.main);
    }
}

TEST_F(Layout, StackSizesByFlowChildrenAndPlacesPositioned) {
    StackBox stack;
    auto* flow = new Leaf({80, 60});
    auto* pinned = new Leaf({10, 10});
    // The distances are left, top, right and bottom; an empty one leaves that edge free, so this
    // leaf keeps its natural size and hangs from the bottom right corner.
    pinned->setPositioned({std::nullopt, std::nullopt, 5, 5});
    auto* stretched = new Leaf({1, 1});
    stretched->setPositioned({10, 0, 10, 0});
    stack.setLayoutChildren({flow, pinned, stretched});
    stack.setRootConstraints(LayoutConstraints::loose({300, 300}));
    stack.layoutNow();
    // Positioned children do not count towards the size. In the resulting 80 x 60, the pinned leaf
    // lands at 80 - 5 - 10 = 65 and 60 - 5 - 10 = 45, and the stretched one is 80 - 10 - 10 = 60
    // wide.
    EXPECT_EQ(stack.size(), QSizeF(80, 60));
    EXPECT_EQ(pinned->position(), QPointF(65, 45));
    EXPECT_EQ(stretched->size(), QSizeF(60, 60));
}

TEST_F(Layout, PaddedBoxSizeAlignAndPadding) {
    PaddedBox box;
    auto* leaf = new Leaf({20, 20});
    box.setLayoutChildren({leaf});
    box.setPadding({10, 10, 10, 10});
    box.setAlignment(Alignment{1, 1});
    // A negative side means not fixed, so the height is left to the constraints.
    box.setFixedSize(100, -1);
    box.setRootConstraints(LayoutConstraints::loose({500, 500}));
    box.layoutNow();
    // Width fixed at 100; height bounded so the aligning box takes all of it.
    EXPECT_EQ(box.size(), QSizeF(100, 500));
    // Bottom right alignment works inside the padding: 100 - 10 - 20 = 70 across and 500 - 10 - 20
    // = 470 down.
    EXPECT_EQ(leaf->position(), QPointF(70, 470));
}

TEST_F(Layout, RelayoutTouchesOnlyTheDirtyPath) {
    FlexBox column(Axis::Vertical);
    std::vector<LayoutItem*> leaves;
    for (int i = 0; i < 100; ++i) leaves.push_back(new Leaf({10, 10}));
    column.setLayoutChildren(leaves);
    column.setMainAxisMax(false);
    column.setRootConstraints(LayoutConstraints::loose({100, 5000}));
    column.layoutNow();
    auto* changed = static_cast<Leaf*>(leaves[50]);
    auto* other = static_cast<Leaf*>(leaves[10]);
    auto* after = static_cast<Leaf*>(leaves[51]);
    const int before = other->layouts;
    // The leaf's height is not forced by its constraints, so a new natural size can change the
    // column, and the mark has to climb to it.
    changed->setNatural({10, 30});
    EXPECT_TRUE(column.needsLayout());
    column.layoutNow();
    EXPECT_EQ(other->layouts, before);  // unchanged sibling answered from its cache
    EXPECT_EQ(changed->layouts, 2);
    // Siblings below the change still have to move, even though their sizes stay the same. The
    // total becomes 99 * 10 + 30 = 1020.
    EXPECT_EQ(after->y(), 50 * 10 + 30);
    EXPECT_EQ(column.height(), 1020);
}

TEST_F(Layout, TightChildIsARelayoutBoundary) {
    PaddedBox outer;
    auto* inner = new Leaf({5, 5});
    outer.setLayoutChildren({inner});
    outer.setFixedSize(50, 50);  // child gets tight 50 x 50
    outer.setRootConstraints(LayoutConstraints::loose({100, 100}));
    outer.layoutNow();
    inner->setNatural({7, 7});
    // Under tight constraints the natural size cannot affect the result, so the mark stops at the
    // leaf and the parent stays clean. The leaf must then be laid out by itself, with the
    // constraints of the last pass, which turn 7 x 7 into 50 x 50 again.
    EXPECT_FALSE(outer.needsLayout());
    EXPECT_TRUE(inner->needsLayout());
    inner->layoutNow();
    EXPECT_EQ(inner->size(), QSizeF(50, 50));
}

// A root whose constraints change (a window or popup resized) is laid out again on its next polish, even
// with nothing inside it dirty.
TEST_F(Layout, NewRootConstraintsTakeEffectOnTheNextPolish) {
    // The using-declaration makes updatePolish public here, so the test can play the polish step
    // itself without a window.
    struct Root : PaddedBox {
        using PaddedBox::updatePolish;
    } root;
    root.setLayoutChildren({new Leaf({5, 5})});
    root.setRootConstraints(LayoutConstraints::tight({100, 80}));
    root.updatePolish();
    EXPECT_EQ(root.size(), QSizeF(100, 80));
    root.setRootConstraints(LayoutConstraints::tight({200, 50}));
    // New root constraints do not set the dirty flag, so a polish that looked at needsLayout alone
    // would keep the old 100 x 80.
    EXPECT_FALSE(root.needsLayout());
    root.updatePolish();
    EXPECT_EQ(root.size(), QSizeF(200, 50));
}

// Paint order follows layout order: children are stacked in that order after a reorder, and an item that
// is not a layout child (a decoration) ends up above them, as stacking each child after the one before it
// leaves it.
TEST_F(Layout, PaintOrderFollowsLayoutOrder) {
    FlexBox column(Axis::Vertical);
    auto* a = new Leaf({10, 10});
    auto* b = new Leaf({10, 10});
    auto* c = new Leaf({10, 10});
    column.setLayoutChildren({a, b, c});
    EXPECT_EQ(column.childItems(), (QList<QQuickItem*>{a, b, c}));

    column.setLayoutChildren({c, a, b});
    EXPECT_EQ(column.childItems(), (QList<QQuickItem*>{c, a, b}));

    auto* decoration = new QQuickItem(&column);  // after c, a, b
    decoration->stackBefore(a);                  // c, decoration, a, b
    column.setLayoutChildren({c, a, b});         // unchanged: nothing to do
    EXPECT_EQ(column.childItems(), (QList<QQuickItem*>{c, decoration, a, b}));
    auto* d = new Leaf({10, 10});
    column.setLayoutChildren({c, a, b, d});
    EXPECT_EQ(column.childItems(), (QList<QQuickItem*>{c, a, b, d, decoration}));
}

}  // namespace
