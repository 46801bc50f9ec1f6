// GridView in a real window: a hundred thousand cells with only the rows in range built, cells across
// from a runs count or a maximum extent, spacing along and across, and the unbounded-height error.
#include "controls/list/grid_view_control.h"
#include "controls/list/lazy_frame.h"
#include "controls/list/lazy_grid_box.h"
#include "render/list/list_fixture.h"
#include "rendering/error_control.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/scrolling/scrollable_control.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class GridViewTest : public ListFixture {
protected:
    // Null both when no widget has this id and when its renderer is of another type, so a test can
    // assert on the result before going on.
    GridViewControl* grid(std::int64_t id = 1) {
        ControlWidget* w = widget(id);
        return w ? dynamic_cast<GridViewControl*>(w->renderer()) : nullptr;
    }
    // Dereferences grid() unchecked, so the grid has to be known to exist before this is called.
    ScrollBox* box(std::int64_t id = 1) { return grid(id)->scrollable()->scrollBox(); }
};

// Ids go up in steps of two: cell i has id 1000 + 2 * i, so with four columns 1008 is cell 4, the
// first of the second row.
std::vector<Value> cells(int count) {
    std::vector<Value> v;
    v.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) v.push_back(textItem(1000 + 2 * i, i, 10));
    return v;
}

TEST_F(GridViewTest, HundredThousandCellsBuildOnlyTheRowsInRange) {
    showFresh(container("GridView", 1, cells(100000), {{"runs_count", 4}}));
    ASSERT_NE(grid(), nullptr);
    // (400 - 3 x 10) / 4 across, square cells, 10 between rows.
    EXPECT_EQ(grid()->body()->cellSize(), QSizeF(92.5, 92.5));
    EXPECT_EQ(pos(1002), QPointF(102.5, 0));
    EXPECT_EQ(pos(1008), QPointF(0, 102.5));
    // 100000 cells in 4 columns make 25000 rows with 24999 gaps; the 300 high window is taken off.
    EXPECT_EQ(box()->maxOffset(), 25000 * 92.5 + 24999 * 10 - 300);
    // Rows repeat every 102.5, so about three fit in the window; the bound of six leaves room for
    // some built outside it.
    EXPECT_LE(grid()->body()->builtCount(), 4u * 6);
    grabList("grid-start");

    ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", -1}})).ok());
    settle();
    const std::int64_t last = 1000 + 2 * 99999;
    ASSERT_NE(widget(last), nullptr);
    // 99999 % 4 is 3, so the last cell sits in the fourth column, its bottom edge on the window's.
    EXPECT_EQ(pos(last), QPointF(3 * 102.5, 300 - 92.5));
    EXPECT_LE(grid()->body()->builtCount(), 4u * 8);
}

TEST_F(GridViewTest, CellsAcrossAndSpacing) {
    struct Case {
        const char* name;
        // Does not own its entries: they live as long as the cases array below, so a Case must not
        // outlive it.
        std::initializer_list<Map::Entry> props;
        int columns;
        QSizeF cell;
    };
    // With a maximum of 150, two columns would be 195 wide, so three are needed despite
    // runs_count. A ratio of 2 makes a 200 wide cell 100 high.
    const Case cases[] = {
        {"max extent wins", {{"runs_count", 2}, {"max_extent", 150}}, 3, {(400 - 20) / 3.0, (400 - 20) / 3.0}},
        {"aspect ratio", {{"runs_count", 2}, {"child_aspect_ratio", 2}, {"run_spacing", 0}}, 2, {200, 100}},
        {"no spacing", {{"runs_count", 5}, {"spacing", 0}, {"run_spacing", 0}}, 5, {80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFresh(container("GridView", 1, cells(30), c.props));
        EXPECT_EQ(grid()->body()->columns(), c.columns);
        EXPECT_NEAR(grid()->body()->cellSize().width(), c.cell.width(), 1e-9);
        EXPECT_NEAR(grid()->body()->cellSize().height(), c.cell.height(), 1e-9);
    }
}

TEST_F(GridViewTest, HorizontalGridNeedsABoundedHeight) {
    // The column leaves its child's height unbounded, and a horizontal grid has to divide that
    // height among its runs.
    showFresh(container("Column", 1, {container("GridView", 2, cells(8), {{"horizontal", true}})}));
    ErrorControl* error = grid(2)->frame()->error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), "Error displaying GridViewControl: height is unbounded.");

    // A vertical grid in the same column shrinks to its rows.
    showFresh(container("Column", 1, {container("GridView", 2, cells(8), {{"runs_count", 4}})}));
    // Eight cells in four columns give two rows and one gap: 195.
    EXPECT_EQ(size(2).height(), 2 * 92.5 + 10);
}

TEST_F(GridViewTest, LightAndDark) {
    showFresh(container("GridView", 1, cells(60), {{"max_extent", 120}, {"padding", 8}}));
    grabList("grid-light");
    root->setTheme(std::make_shared<const Theme>(Theme::fromSeed(QColor("#6750A4"), Brightness::Dark)));
    window->setColor(Qt::black);
    settle();
    grabList("grid-dark");
    // Checked after the theme change, so the padding must still offset the first cell.
    EXPECT_EQ(pos(1000), QPointF(8, 8));
}

}  // namespace
