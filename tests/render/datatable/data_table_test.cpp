// The data table in a real window with real pointer input: sort requests from heading clicks, row
// selection through the checkbox column (the table never selects by itself), cell gestures with and
// without a double-tap handler, inner lines, the misspelt row-lines key, rows made only near the visible
// part, and the error box of a row with too many cells.
#include "controls/datatable/data_table_control.h"
#include "render/toggle/controls_fixture.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Drives a DataTable with real clicks and checks the events it sends, its checkbox states, its
// lines and the rows it builds. people() makes the common table, cell() turns a row and column
// into a window position, and the session records what was sent. Clicks on headings and checkboxes
// are requests: the control's properties stay as they were until the test updates them, playing
// the part of Python. Row -1 stands for the heading in both cell() and checkbox().
class Tables : public ControlsFixture {
protected:
    // Gives null when the widget has another renderer, but the widget itself must exist, so show()
    // comes first.
    DataTableControl* table(std::int64_t id = 2) const {
        return dynamic_cast<DataTableControl*>(widget(id)->renderer());
    }
    // Reads the cell's rectangle at the moment of the call, so it follows the present layout.
    QPoint cell(int row, int column) const {
        DataTableBox* box = table()->box();
        return at(box, box->cellRect(row, column).center());
    }
    static Value columnOf(int id, const char* label, std::initializer_list<Map::Entry> extra = {}) {
        Map m{{"_c", "DataColumn"}, {"_i", id}, {"label", label}};
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    static Value rowOf(int id, std::vector<Value> cells, std::initializer_list<Map::Entry> extra = {}) {
        Map m{{"_c", "DataRow"}, {"_i", id}, {"cells", Value(List(cells.begin(), cells.end()))}};
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    static Value cellOf(int id, Value content, std::initializer_list<Map::Entry> extra = {}) {
        Map m{{"_c", "DataCell"}, {"_i", id}, {"content", content}};
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // Two columns ("Name", numeric "Age") and three rows.
    Value people(std::vector<Map::Entry> extra = {}) {
        List rows;
        const char* names[] = {"Ada", "Grace", "Linus"};
        const int ages[] = {36, 85, 54};
        // Row i has id 100 + i, its cells 200 + 2i and 201 + 2i, and its age text 300 + i. Event
        // target 203 is therefore the age of row 1. Names handle long presses and ages handle
        // double taps, so one table covers both kinds of cell.
        for (int i = 0; i < 3; ++i)
            rows.push_back(rowOf(100 + i,
                                 {cellOf(200 + 2 * i, names[i], {{"on_tap", true}, {"on_long_press", true}}),
                                  cellOf(201 + 2 * i, control("Text", 300 + i, {{"value", std::to_string(ages[i])}}),
                                         {{"on_tap", true}, {"on_double_tap", true}})},
                                 {{"on_select_change", true}, {"on_long_press", true}}));
        Map m{{"_c", "DataTable"},
              {"_i", 2},
              {"columns", list({columnOf(10, "Name", {{"on_sort", true}}),
                                columnOf(11, "Age", {{"numeric", true}, {"on_sort", true}})})},
              {"rows", Value(std::move(rows))}};
        // Extra properties go on the table itself, not on its rows or columns.
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
};

TEST_F(Tables, HeadingClicksAskForSortingAndTheArrowFollowsThePython) {
    show(column({people({{"sort_column_index", 1}, {"sort_ascending", true}})}));
    ASSERT_NE(table(), nullptr);
    click(cell(-1, 0));
    click(cell(-1, 1));
    const auto sorts = session->named("sort");
    ASSERT_EQ(sorts.size(), 2u);
    EXPECT_EQ(sorts[0].target, 10);
    // Column 0 is not the sorted one, so its first click asks for ascending order.
    EXPECT_EQ(sorts[0].data, Value(Map{{"ci", std::int64_t(0)}, {"asc", true}}));
    EXPECT_EQ(sorts[1].target, 11);
    // Column 1 is already sorted ascending, so a click on it asks for the opposite.
    EXPECT_EQ(sorts[1].data, Value(Map{{"ci", std::int64_t(1)}, {"asc", false}}));
    // The table sorted nothing itself.
    EXPECT_EQ(widget(2)->control()->getInt("sort_column_index"), 1);
    EXPECT_TRUE(widget(2)->control()->getBool("sort_ascending"));
    grabBoth("datatable", "table-sorted");
}

TEST_F(Tables, CheckboxColumnSendsSelectChangeAndLeavesTheBoxToPython) {
    show(column({people({{"show_checkbox_column", true}})}));
    QQuickItem* box = table()->checkbox(1);
    ASSERT_NE(box, nullptr);
    click(at(box));
    const auto changes = session->named("select_change");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].target, 101);
    // The event carries the value asked for, not the present one.
    EXPECT_EQ(changes[0].data, Value(true));
    // Still unchecked after the click: the box shows the row's selected property, which nobody has
    // changed yet.
    EXPECT_EQ(table()->checkbox(1)->property("checkState").toInt(), int(Qt::Unchecked));
    // Python selects the row: the box and the row follow.
    ControlPtr row = widget(2)->control()->children("rows").at(1);
    row->update(Map{{"selected", true}}, true);
    settle();
    EXPECT_EQ(table()->checkbox(1)->property("checkState").toInt(), int(Qt::Checked));
    // One of three rows is selected, so the heading's box is between checked and unchecked.
    EXPECT_EQ(table()->checkbox(-1)->property("checkState").toInt(), int(Qt::PartiallyChecked));
    grabBoth("datatable", "table-selected");
    // The heading checkbox with some rows selected asks to deselect them.
    click(at(table()->checkbox(-1)));
    const auto all = session->named("select_change");
    // The list includes the first click's event, so the heading added just one. The two rows that
    // were not selected get none, as nothing would change for them.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].target, 101);
    EXPECT_EQ(all[1].data, Value(false));
}

TEST_F(Tables, CellTapsWaitForADoubleTapOnlyWhenOneIsHandled) {
    show(column({people()}));
    // A cell without a double-tap handler: the tap is sent at once.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cell(0, 0));
    // Kept well below the double-tap time, so a tap seen by now cannot have waited for it.
    QTest::qWait(30);
    EXPECT_EQ(session->named("tap").size(), 1u);
    EXPECT_EQ(session->named("tap")[0].target, 200);
    // With one: a single tap waits out the window, two taps make a double tap.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cell(1, 1));
    QTest::qWait(30);
    // Still the one tap from the first cell; the new one is held back in case a second follows.
    EXPECT_EQ(session->named("tap").size(), 1u);
    QTest::qWait(400);
    EXPECT_EQ(session->named("tap").size(), 2u);
    EXPECT_EQ(session->named("tap")[1].target, 203);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cell(2, 1));
    // Short enough for the two clicks to count as a pair.
    QTest::qWait(60);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cell(2, 1));
    QTest::qWait(400);
    // Neither click of the pair was sent as a tap as well.
    EXPECT_EQ(session->named("tap").size(), 2u);
    ASSERT_EQ(session->named("double_tap").size(), 1u);
    EXPECT_EQ(session->named("double_tap")[0].target, 205);
    // A long press on a cell goes to the cell.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, cell(0, 0));
    QTest::qWait(700);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, cell(0, 0));
    settle();
    // The row handles long presses too, yet there is a single event and its target is the cell.
    ASSERT_EQ(session->named("long_press").size(), 1u);
    EXPECT_EQ(session->named("long_press")[0].target, 200);
    // Releasing after the long press adds no tap.
    EXPECT_EQ(session->named("tap").size(), 2u);
}

TEST_F(Tables, InnerLinesAndTheMisspeltRowLinesKey) {
    const Value vertical = Value(Map{{"color", "#ff0000"}, {"width", 2}});
    const Value horizontal = Value(Map{{"color", "#0000ff"}, {"width", 2}});
    struct Case {
        const char* name;
        std::vector<Map::Entry> props;
        // Whether a line is expected between the columns and between the rows.
        bool columnLine, rowLine;
    };
    const Case cases[] = {
        {"vertical only", {{"vertical_lines", vertical}}, true, false},
        {"horizontal_lines", {{"horizontal_lines", horizontal}}, false, true},
        {"misspelt key", {{"horizontal_lLines", horizontal}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(column({people(c.props)}));
        DataTableBox* box = table()->box();
        const QRectF first = box->cellRect(0, 0), second = box->cellRect(0, 1);
        // Halfway between the facing edges of the two cells, so the sample hits the line whether
        // the cells touch or leave a gap.
        const double between = (first.right() + second.left()) / 2;
        const QColor atColumn = pixel(at(box, QPointF(between, first.center().y())));
        // The top of row 1 is where the line between the first two rows is drawn.
        const QColor atRow = pixel(at(box, QPointF(first.center().x(), box->cellRect(1, 0).top())));
        // Comparing with the expected flag tests absence as well: vertical lines alone must not
        // bring row lines, nor the other way round.
        EXPECT_EQ(near(atColumn, QColor("#ff0000"), 40), c.columnLine) << atColumn.name().toStdString();
        EXPECT_EQ(near(atRow, QColor("#0000ff"), 40), c.rowLine) << atRow.name().toStdString();
        if (std::string(c.name) == "vertical only") grabBoth("datatable", "table-vertical-lines");
        // Each case shows a new tree with the same ids, so the old one goes first, and root is
        // cleared so that it does not point at a deleted widget.
        delete root;
        root = nullptr;
    }
}

TEST_F(Tables, OnlyRowsNearTheVisiblePartHaveItems) {
    List rows;
    for (int i = 0; i < 500; ++i) rows.push_back(rowOf(1000 + i, {cellOf(5000 + i, "r" + std::to_string(i))}));
    show(column(
        {control("DataTable", 2, {{"columns", list({columnOf(10, "Row")})}, {"rows", Value(std::move(rows))}})}));
    DataTableBox* box = table()->box();
    EXPECT_EQ(box->rowCount(), 500);
    // A heading of 56 and 500 rows of 48 make 24056: the height counts all rows, including those
    // without items.
    EXPECT_DOUBLE_EQ(widget(2)->height(), 56 + 500 * 48);
    // The bound is loose on purpose; it shows that the number of items follows the visible part
    // and not the 500 rows.
    EXPECT_LT(box->rows().size(), 40u);
    EXPECT_TRUE(box->rows().count(0));
    // A patch of a cell shown changes its text at once.
    ControlPtr firstCell = widget(2)->control()->children("rows").at(0)->children("cells").at(0);
    firstCell->update(Map{{"content", "changed"}}, true);
    settle();
    // The patch came from outside, so the table must not send it back.
    EXPECT_TRUE(session->sent.empty());
}

TEST_F(Tables, RowWithMoreCellsThanColumnsShowsTheErrorBox) {
    show(column({control(
        "DataTable", 2,
        {{"columns", list({columnOf(10, "One")})}, {"rows", list({rowOf(20, {cellOf(30, "a"), cellOf(31, "b")})})}})}));
    // The message names the row by its index, 0, and not by its id, 20.
    EXPECT_EQ(errorText(widget(2)), QStringLiteral("DataRow 0 has 2 cells but the table has 1 columns"));
}

}  // namespace
