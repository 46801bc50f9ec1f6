// "DataTable": rows of cells under a heading row of columns, read from the table's `columns` and `rows`
// and their child controls (which have no renderers of their own and notify the table when they change).
// An optional checkbox column selects rows, the sorted column shows an arrow, and the cells report taps,
// double taps, long presses, tap-downs and cancelled taps. The table never changes `selected`, the
// sort column or the direction itself: it sends "select_change", "select_all" and "sort", and the
// Python program answers by setting them.
//
// Only the rows near the visible part of the window have items (see DataTableBox): a patch of one cell
// touches that cell's items and the layout of the rows shown, whatever the number of rows.
#pragma once

#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "controls/datatable/data_table_box.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class FlexBox;
class ImplicitSizeBox;
class TextItem;
class TileSlot;

class DataTableControl : public ControlRenderer {
public:
    explicit DataTableControl(ControlWidget& host);
    ~DataTableControl() override;
    static void registerRenderer();
    void update() override;

    DataTableBox* box() const { return box_; }
    // The checkbox view of a made row, or of the heading (row -1).
    QQuickItem* checkbox(int row) const;

private:
    struct ColumnEntry;
    struct RowEntry;
    struct CellEntry;

    void makeRows(int first, int last);
    std::unique_ptr<RowEntry> makeRow(int index, const ControlPtr& row);
    void refreshRow(RowEntry& entry);
    void refreshCell(RowEntry& row, std::size_t column);
    void pushRow(RowEntry& entry);
    std::optional<QColor> rowColor(const Control& row) const;
    void estimateWidths();
    double estimateWidth(const Control& cell) const;
    void selectAll();
    void refreshHeadingCheckbox();
    void selectRow(const ControlPtr& row);
    void onMouse(QMouseEvent* event, DataTableBox::Hit hit);
    ControlPtr cellAt(DataTableBox::Hit hit) const;
    ControlPtr rowAt(int index) const;

    DataTableBox* box_ = nullptr;
    std::vector<ControlPtr> columns_;
    std::vector<ControlPtr> rows_;
    std::vector<std::unique_ptr<ColumnEntry>> columnEntries_;
    std::map<const Control*, std::unique_ptr<RowEntry>> rowEntries_;  // made rows, by row control
    StyleView headingCheckbox_;
    ImplicitSizeBox* headingCheckboxBox_ = nullptr;
    std::vector<double> estimates_;
    QFont headingFont_, dataFont_;
    QColor headingColor_, dataColor_;
    int first_ = 0, last_ = -1;
    ListenerId columnListener_ = 0;
    std::vector<std::pair<std::weak_ptr<Control>, ListenerId>> columnSubscriptions_;

    // The pointer's gesture over a cell or row.
    struct Press {
        DataTableBox::Hit hit;
        QPointF point;
        bool cancelled = false;
        bool longPressed = false;
    };
    std::optional<Press> press_;
    QTimer longPress_;
    QTimer tapWait_;
    DataTableBox::Hit pendingTap_;
};

}  // namespace korvel
