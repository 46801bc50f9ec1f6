/*
 * Lays out, paints and hit-tests a table of which only some rows exist as items. The setters store
 * metrics, columns and rows; performLayout turns them into widths_, starts_, rowHeight_ and
 * checkboxWidth_; didLayout then repaints the grid and reports the visible rows. Painting, hitAt,
 * cellRect and the visible range all read those four results, so they describe the last layout,
 * not metrics set since. Whoever receives onVisibleRows answers through setRow.
 */
#include "controls/datatable/data_table_box.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "controls/datatable/table_grid_item.h"

namespace korvel {

namespace {
constexpr double kCheckboxSize = 40;
// Rows made beyond the visible ones on each side, so short scrolls find them ready.
constexpr int kOverscan = 10;
}  // namespace

DataTableBox::DataTableBox(QQuickItem* parent) : LayoutItem(parent), grid_(new TableGridItem(this)) {
    // Keeps fills and lines behind the cells. The grid is not among the layout children; didLayout
    // sizes it.
    grid_->setZ(-1);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void DataTableBox::setMetrics(const Metrics& m) {
    if (m == m_) return;
    m_ = m;
    markNeedsLayout();
}

void DataTableBox::setLook(const Look& look) {
    look_ = look;
    // The look takes no part in measuring, so a repaint at the current size is enough.
    paintGrid(size());
}

void DataTableBox::setColumns(std::vector<Column> columns, LayoutItem* headingCheckbox) {
    columns_ = std::move(columns);
    headingCheckbox_ = headingCheckbox;
    syncChildren();
}

void DataTableBox::setRowCount(int rows) {
    if (rows == rowCount_) return;
    rowCount_ = rows;
    for (auto it = rows_.begin(); it != rows_.end();) it = it->first >= rows ? rows_.erase(it) : std::next(it);
    markNeedsLayout();
}

// Rows hold plain pointers, so replacing or dropping one deletes no items here.
void DataTableBox::setRow(int index, std::optional<Row> row) {
    if (row)
        rows_[index] = std::move(*row);
    else
        rows_.erase(index);
    syncChildren();
}

void DataTableBox::clearRows() {
    rows_.clear();
    syncChildren();
}

// Rebuilds the whole child list, skipping null items. The order is heading checkbox, headings,
// then rows by ascending index, as the map is sorted.
void DataTableBox::syncChildren() {
    std::vector<LayoutItem*> children;
    if (headingCheckbox_) children.push_back(headingCheckbox_);
    for (const Column& c : columns_)
        if (c.heading) children.push_back(c.heading);
    for (const auto& [index, row] : rows_) {
        if (row.checkbox) children.push_back(row.checkbox);
        for (LayoutItem* cell : row.cells)
            if (cell) children.push_back(cell);
    }
    setLayoutChildren(std::move(children));
}

double DataTableBox::columnStart(int column) const {
    if (column < 0) return m_.checkboxMargin;
    return column < int(starts_.size()) ? starts_[std::size_t(column)] : 0;
}

// Measures everything first and places it afterwards, because a cell in the last made row can
// still widen a column and shift all columns after it.
QSizeF DataTableBox::performLayout(const LayoutConstraints& c) {
    // Unbounded width makes each cell report the width it wants.
    const LayoutConstraints free{0, kUnbounded, 0, m_.rowMaxHeight};
    const std::size_t n = columns_.size();
    widths_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Column& col = columns_[i];
        if (col.heading)
            widths_[i] = col.heading->layout(LayoutConstraints{0, kUnbounded, 0, m_.headingHeight}).width();
        // The estimate stands in for rows that have no items, so a column doesn't change width as
        // they scroll in. Heading 80, made cells 95, estimate 120: the column is 120 wide.
        widths_[i] = std::max(widths_[i], col.estimatedWidth);
    }
    double content = 0;
    for (const auto& [index, row] : rows_) {
        // A row may have fewer or more cells than there are columns; the surplus on either side is
        // ignored.
        for (std::size_t i = 0; i < n && i < row.cells.size(); ++i) {
            if (!row.cells[i]) continue;
            const QSizeF s = row.cells[i]->layout(free);
            widths_[i] = std::max(widths_[i], s.width());
            content = std::max(content, s.height());
        }
        if (row.checkbox) row.checkbox->layout(LayoutConstraints::tight({kCheckboxSize, kCheckboxSize}));
    }
    if (headingCheckbox_) headingCheckbox_->layout(LayoutConstraints::tight({kCheckboxSize, kCheckboxSize}));
    // The upper bound is raised to the minimum because std::clamp needs ordered bounds. With a
    // minimum of 48 and a maximum of 40 rows are 48 high, as they are when no row is made yet.
    rowHeight_ =
        std::clamp(std::max(content, m_.rowMinHeight), m_.rowMinHeight, std::max(m_.rowMinHeight, m_.rowMaxHeight));

    // Column starts: margins at the table's edges, half the spacing on each side of a column boundary.
    checkboxWidth_ = m_.checkboxColumn ? m_.checkboxMargin + kCheckboxSize + m_.checkboxMargin / 2 : 0;
    starts_.assign(n, 0);
    double x = checkboxWidth_;
    // With the default metrics and a checkbox column, checkboxWidth_ is 12 + 40 + 6 = 58 and the
    // first column starts at 64. If it is 100 wide, the boundary falls at 192 and the second
    // column starts at 220.
    for (std::size_t i = 0; i < n; ++i) {
        x += i == 0 ? (m_.checkboxColumn ? m_.checkboxMargin / 2 : m_.horizontalMargin) : m_.columnSpacing / 2;
        starts_[i] = x;
        x += widths_[i] + (i + 1 == n ? m_.horizontalMargin : m_.columnSpacing / 2);
    }
    const double width = c.constrainWidth(x);
    // Counts all rows, made or not, so the scroll extent is right from the start: 1000 rows of 48
    // under a heading of 56 give 48056.
    const double height = c.constrainHeight(m_.headingHeight + rowCount_ * rowHeight_);

    // Numeric columns align right: a cell 50 wide in a column of 120 starts 70 in. A heading's own
    // Start or End wins over that, so it can sit left above right-aligned numbers.
    const auto place = [&](LayoutItem* item, std::size_t col, double top, double rowH, bool heading) {
        const QSizeF s = item->size();
        double left = starts_[col];
        const Column& column = columns_[col];
        bool right = column.numeric;
        if (heading && column.headingAlignment) {
            if (*column.headingAlignment == MainAxisAlignment::End) right = true;
            if (*column.headingAlignment == MainAxisAlignment::Center)
                left += (widths_[col] - s.width()) / 2;
            else if (*column.headingAlignment == MainAxisAlignment::Start)
                right = false;
        }
        if (right) left = starts_[col] + widths_[col] - s.width();
        item->setPosition({left, top + (rowH - s.height()) / 2});
    };
    for (std::size_t i = 0; i < n; ++i)
        if (columns_[i].heading) place(columns_[i].heading, i, 0, m_.headingHeight, true);
    if (headingCheckbox_) headingCheckbox_->setPosition({m_.checkboxMargin, (m_.headingHeight - kCheckboxSize) / 2});
    for (const auto& [index, row] : rows_) {
        const double top = m_.headingHeight + index * rowHeight_;
        for (std::size_t i = 0; i < n && i < row.cells.size(); ++i)
            if (row.cells[i]) place(row.cells[i], i, top, rowHeight_, false);
        if (row.checkbox) row.checkbox->setPosition({m_.checkboxMargin, top + (rowHeight_ - kCheckboxSize) / 2});
    }
    return {width, height};
}

// The visible range depends on rowHeight_, which the layout may just have changed, so it is
// checked again here.
void DataTableBox::didLayout(QSizeF size) {
    grid_->setSize(size);
    paintGrid(size);
    checkVisibleRows();
}

void DataTableBox::paintGrid(QSizeF size) {
    std::vector<TableGridItem::Fill> fills;
    std::vector<TableGridItem::Stroke> strokes;
    const QRectF all(QPointF(0, 0), size);
    if (look_.background) fills.push_back({all, *look_.background, look_.radius});
    if (look_.headingColor) fills.push_back({QRectF(0, 0, size.width(), m_.headingHeight), *look_.headingColor, {}});
    for (const auto& [index, row] : rows_)
        if (row.color)
            fills.push_back(
                {QRectF(0, m_.headingHeight + index * rowHeight_, size.width(), rowHeight_), *row.color, {}});

    // Lines between rows (the heading counts as a row): the row dividers, or the inner row lines when inner
    // lines are given; the bottom border is always a divider.
    std::vector<QLineF> rowLines;
    for (int i = 0; i < rowCount_; ++i) {
        // Dividers lie at the top of each data row, moved down by half their thickness: under a
        // heading of 56, a line of 1 is centered on 56.5 and covers 56 to 57. Inner lines are
        // centered on the row boundary itself.
        const double y = m_.headingHeight + i * rowHeight_ + (look_.innerLines ? 0 : m_.dividerThickness / 2);
        rowLines.emplace_back(0, y, size.width(), y);
    }
    // With innerLines set but no visible rowLines, no lines are drawn between rows.
    if (!look_.innerLines)
        strokes.push_back({std::move(rowLines), m_.dividerThickness, look_.divider});
    else if (look_.rowLines && look_.rowLines->visible())
        strokes.push_back({std::move(rowLines), look_.rowLines->width, look_.rowLines->color});
    if (m_.bottomBorder) {
        const double y = m_.headingHeight + rowCount_ * rowHeight_ - m_.dividerThickness / 2;
        strokes.push_back({{QLineF(0, y, size.width(), y)}, m_.dividerThickness, look_.divider});
    }
    if (look_.innerLines && look_.columnLines && look_.columnLines->visible()) {
        std::vector<QLineF> columnLines;
        // Starts at 1 since no boundary precedes the first column. Going back half the spacing
        // from a column's start gives the middle of the gap.
        for (std::size_t i = 1; i < starts_.size(); ++i) {
            const double x = starts_[i] - m_.columnSpacing / 2;
            columnLines.emplace_back(x, 0, x, size.height());
        }
        if (m_.checkboxColumn && !starts_.empty())
            columnLines.emplace_back(checkboxWidth_, 0, checkboxWidth_, size.height());
        strokes.push_back({std::move(columnLines), look_.columnLines->width, look_.columnLines->color});
    }
    if (look_.outline && look_.outline->visible()) {
        // Inset by half the width, so the outline's stroke stays within the table.
        const double h = look_.outline->width / 2;
        const QRectF r = all.adjusted(h, h, -h, -h);
        strokes.push_back({{QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())},
                           look_.outline->width,
                           look_.outline->color});
    }
    grid_->setFills(std::move(fills));
    grid_->setStrokes(std::move(strokes));
}

void DataTableBox::itemChange(ItemChange change, const ItemChangeData& data) {
    LayoutItem::itemChange(change, data);
    if (change != ItemSceneChange) return;
    // Drops the link to the previous window first, or a table moved to another window would still
    // be called for the old one's frames.
    QObject::disconnect(frameConnection_);
    window_ = data.window;
    // The table moves when an ancestor scrolls: look again at the visible rows each frame.
    if (window_)
        frameConnection_ = connect(window_, &QQuickWindow::afterAnimating, this, [this] { checkVisibleRows(); });
}

void DataTableBox::checkVisibleRows() {
    if (!onVisibleRows || rowCount_ == 0) return;
    QRectF visible;
    if (window_)
        visible = mapRectFromScene(QRectF(QPointF(0, 0), window_->size()));
    else
        visible = QRectF(0, 0, width(), height());
    // Measured from the first data row. With rows of 48 and 956 to 1556 visible under a heading of
    // 56, this gives 900 and 1500, so rows 18 to 32, and 8 to 42 with the overscan.
    const double top = visible.top() - m_.headingHeight, bottom = visible.bottom() - m_.headingHeight;
    int first = int(std::floor(top / rowHeight_)) - kOverscan;
    int last = int(std::ceil(bottom / rowHeight_)) + kOverscan;
    first = std::clamp(first, 0, rowCount_ - 1);
    last = std::clamp(last, -1, rowCount_ - 1);
    // A table far enough below the window leaves last at -1, reported as the empty range (0, -1).
    // One scrolled away above the window still reports its last row.
    if (last < first) first = 0, last = -1;
    if (std::pair(first, last) == lastRange_) return;
    // Stored before the call, so a check made from inside the callback doesn't report the same
    // range again. The initial (-1, -1) matches no real range, so the first check always reports.
    lastRange_ = {first, last};
    onVisibleRows(first, last);
}

DataTableBox::Hit DataTableBox::hitAt(QPointF p) const {
    Hit hit;
    if (p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height()) return hit;
    hit.row = p.y() < m_.headingHeight ? -1 : int((p.y() - m_.headingHeight) / rowHeight_);
    // A point on the bottom edge, or in height left over below the rows, counts as the last row;
    // with no rows it counts as the heading.
    if (hit.row >= rowCount_) hit.row = rowCount_ - 1;
    if (m_.checkboxColumn && p.x() < checkboxWidth_) {
        hit.column = -1;
        return hit;
    }
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        // A column reaches to the middle of the gap after it and the last one to the table's edge,
        // so gaps belong to the nearest column.
        const double end = i + 1 < starts_.size() ? starts_[i + 1] - m_.columnSpacing / 2 : width();
        if (p.x() < end) {
            hit.column = int(i);
            return hit;
        }
    }
    // Reached on the exact right edge, which counts as the last column, or without columns, where
    // -2 leaves the hit invalid.
    hit.column = starts_.empty() ? -2 : int(starts_.size()) - 1;
    return hit;
}

// Covers just the column's content width, without the gaps that hitAt gives to it. A negative row
// means the heading.
QRectF DataTableBox::cellRect(int row, int column) const {
    const double top = row < 0 ? 0 : m_.headingHeight + row * rowHeight_;
    const double h = row < 0 ? m_.headingHeight : rowHeight_;
    if (column < 0) return QRectF(0, top, checkboxWidth_, h);
    const double x = columnStart(column);
    const double w = column < int(widths_.size()) ? widths_[std::size_t(column)] : 0;
    return QRectF(x, top, w, h);
}

void DataTableBox::mousePressEvent(QMouseEvent* e) {
    pointerDown_ = true;
    if (onMouse) onMouse(e, hitAt(e->position()));
    // Accepting the press makes the table the mouse grabber, so the moves and the release arrive
    // here too.
    e->accept();
}

void DataTableBox::mouseMoveEvent(QMouseEvent* e) {
    if (onMouse) onMouse(e, hitAt(e->position()));
}

void DataTableBox::mouseReleaseEvent(QMouseEvent* e) {
    pointerDown_ = false;
    if (onMouse) onMouse(e, hitAt(e->position()));
}

void DataTableBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // Double taps are recognised from presses and releases (with the table's own timing).
    mousePressEvent(e);
}

void DataTableBox::mouseUngrabEvent() {
    // After a normal release the flag is already false, so only a press that was taken away is
    // reported. The callback then gets a null event and an invalid hit, and must check for that.
    if (!pointerDown_) return;
    pointerDown_ = false;
    if (onMouse) onMouse(nullptr, Hit{});
}

}  // namespace korvel
