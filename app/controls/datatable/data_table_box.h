// The layout of a data table: a heading row over rows of cells, with an optional leading checkbox column.
// Column widths are intrinsic: the widest of the heading and the cells of the column (cells of rows not
// made yet count with the width the renderer estimated for them). All data rows have one height, the
// tallest cell content made so far kept between the minimum and maximum row heights, so a row's place is
// known without laying out the rows above it.
//
// Only the rows near the visible part of the window are made: the box reports the range of rows it wants
// (onVisibleRows) after each layout and when the table moved on screen (scrolling), and the renderer
// makes and drops row items accordingly.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "rendering/layout/layout_item.h"
#include "values/border.h"
#include "values/enums.h"

class QMouseEvent;
class QQuickWindow;

namespace korvel {

class TableGridItem;

class DataTableBox : public LayoutItem {
    Q_OBJECT
public:
    explicit DataTableBox(QQuickItem* parent = nullptr);

    struct Metrics {
        double headingHeight = 56;
        double rowMinHeight = 48;
        double rowMaxHeight = 48;
        double horizontalMargin = 24;
        double columnSpacing = 56;
        double checkboxMargin = 12;
        double dividerThickness = 1;
        bool checkboxColumn = false;
        bool bottomBorder = false;
        bool operator==(const Metrics&) const = default;
    };
    struct Look {
        QColor divider;
        std::optional<QColor> background;
        BorderRadius radius;
        std::optional<BorderSide> outline;
        // Inner lines replace the row dividers when either is given (innerLines).
        bool innerLines = false;
        std::optional<BorderSide> rowLines, columnLines;
        std::optional<QColor> headingColor;
    };
    struct Column {
        LayoutItem* heading = nullptr;
        bool numeric = false;
        std::optional<MainAxisAlignment> headingAlignment;
        double estimatedWidth = 0;  // widest cell of the rows not made
    };
    struct Row {
        std::vector<LayoutItem*> cells;
        LayoutItem* checkbox = nullptr;
        std::optional<QColor> color;
    };
    // Where a point is: the heading (row -1) or a data row, and a column (-1: the checkbox column).
    struct Hit {
        int row = -2;
        int column = -2;
        bool valid() const { return row >= -1 && column >= -1; }
    };

    void setMetrics(const Metrics& m);
    void setLook(const Look& look);
    void setColumns(std::vector<Column> columns, LayoutItem* headingCheckbox);
    void setRowCount(int rows);
    int rowCount() const { return rowCount_; }
    // The items of a made row (replacing any before), or none to drop them.
    void setRow(int index, std::optional<Row> row);
    const std::map<int, Row>& rows() const { return rows_; }
    void clearRows();

    double rowHeight() const { return rowHeight_; }
    Hit hitAt(QPointF p) const;
    // The rectangle of a cell (column -1: the checkbox cell), in box coordinates.
    QRectF cellRect(int row, int column) const;

    // The rows [first, last] that should be made now.
    std::function<void(int first, int last)> onVisibleRows;
    // Pointer input over the table (the cells' own controls get theirs first).
    std::function<void(QMouseEvent* event, Hit hit)> onMouse;

    // Reports the visible rows now (also called after each layout).
    void checkVisibleRows();

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseUngrabEvent() override;

private:
    void syncChildren();
    void paintGrid(QSizeF size);
    double columnStart(int column) const;

    Metrics m_;
    Look look_;
    std::vector<Column> columns_;
    LayoutItem* headingCheckbox_ = nullptr;
    int rowCount_ = 0;
    std::map<int, Row> rows_;
    std::vector<double> widths_;
    std::vector<double> starts_;  // x of each column's content
    double checkboxWidth_ = 0;
    double rowHeight_ = 48;
    TableGridItem* grid_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frameConnection_;
    std::pair<int, int> lastRange_{-1, -1};
    bool pointerDown_ = false;
};

}  // namespace korvel
