/*
 * Turns a table's column, row and cell controls into items placed by a DataTableBox, and turns
 * pointer input on that box into tap, sort and selection events. A table update rebuilds the
 * headings, estimates column widths from all rows, and hands columns, metrics and look to the box
 * before touching row items, because a row is checked against the current columns. Row items exist
 * just for the range the box asks for; scrolling drops some and makes others. Row and cell
 * listeners refresh their own items, while a column change schedules a full update. Selection is
 * not stored here: clicks send events, and the checkboxes show each row's `selected` property.
 */
#include "controls/datatable/data_table_control.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>

#include "controls/gesture/gesture_payloads.h"
#include "controls/tile/tile_slot.h"
#include "protocol/korvel_error.h"
#include "protocol/qt_text.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "values/getters.h"
#include "values/icon_data.h"
#include "values/text_style.h"
#include "values/theme.h"
#include "values/theme_object.h"
#include "values/widget_state.h"

namespace korvel {

namespace {

constexpr int kLongPressMs = 500;
// A cell with a double-tap handler has its single tap held back for this long; cells without one
// report a tap at the release.
constexpr int kDoubleTapMs = 300;
const QString kArrowUp = QString(QChar(0xE5D8));    // arrow_upward
const QString kArrowDown = QString(QChar(0xE5DB));  // arrow_downward
const QString kEditGlyph = QString(QChar(0xE3C9));  // edit

// The size is in pixels and loses any fraction.
QFont iconFont(double size) {
    QFont f(iconFontFamily(IconFont::Filled));
    f.setPixelSize(int(size));
    return f;
}

}  // namespace

// The heading items of one column, kept across updates while the column control is the same. The
// label is cleared before the heading it was built into is deleted.
struct DataTableControl::ColumnEntry {
    explicit ColumnEntry(ControlWidget& owner) : label(owner) {}
    std::weak_ptr<Control> control;
    FlexBox* heading = nullptr;
    TileSlot label;
    TextItem* arrow = nullptr;
    ~ColumnEntry() {
        label.clear();
        delete heading;
    }
};

// The items of one cell. The listener holds a raw pointer to this entry, so it is removed first in
// the destructor; the control is held weakly and may already be gone by then.
struct DataTableControl::CellEntry {
    explicit CellEntry(ControlWidget& owner) : content(owner) {}
    std::weak_ptr<Control> control;
    ListenerId listener = 0;
    FlexBox* frame = nullptr;  // content, then the edit icon
    TileSlot content;
    TextItem* edit = nullptr;
    ~CellEntry() {
        if (auto c = control.lock(); c && listener) c->removeListener(listener);
        content.clear();
        delete frame;
    }
};

// The items of one made row, where `index` is its place in `rows_`. The row listener and the cell
// listeners keep raw pointers to the entry, so it must stay at one address while they are
// registered. The destructor removes the listener before any item goes, and resets the checkbox
// before deleting the box around it.
struct DataTableControl::RowEntry {
    std::weak_ptr<Control> control;
    int index = 0;
    ListenerId listener = 0;
    std::vector<std::unique_ptr<CellEntry>> cells;
    ImplicitSizeBox* checkboxBox = nullptr;
    StyleView checkbox;
    ~RowEntry() {
        if (auto c = control.lock(); c && listener) c->removeListener(listener);
        cells.clear();
        checkbox.reset();
        delete checkboxBox;
    }
};

DataTableControl::DataTableControl(ControlWidget& host) : ControlRenderer(host) {
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    tapWait_.setSingleShot(true);
    tapWait_.setInterval(kDoubleTapMs);
    // Runs when a press has been held for 500 ms without a release or too much movement, as both
    // of those stop the timer.
    QObject::connect(&longPress_, &QTimer::timeout, [this] {
        if (!press_ || press_->cancelled) return;
        // Set before a handler is looked for, so the release after a long hold is no tap, even if
        // nothing handles the long press.
        press_->longPressed = true;
        if (ControlPtr cell = cellAt(press_->hit); cell && cell->getBool("on_long_press")) {
            cell->triggerEvent("long_press");
        } else if (ControlPtr row = rowAt(press_->hit.row); row && press_->hit.row >= 0) {
            // The row gets the event when its cell has no long-press handler, which includes a
            // press in the checkbox column.
            row->triggerEvent("long_press");
        }
    });
    // No second tap came in time, so the held-back tap is delivered now. The pending tap is a
    // position and is resolved to a cell here; if that position no longer exists, nothing is sent.
    QObject::connect(&tapWait_, &QTimer::timeout, [this] {
        if (ControlPtr cell = cellAt(pendingTap_)) cell->triggerEvent("tap");
        pendingTap_ = {};
    });
}

// The column listeners capture this renderer and must not outlive it. Row and cell listeners are
// removed by the destructors of the entries cleared here.
DataTableControl::~DataTableControl() {
    for (auto& [weak, id] : columnSubscriptions_)
        if (auto c = weak.lock()) c->removeListener(id);
    rowEntries_.clear();
    columnEntries_.clear();
}

void DataTableControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<DataTableControl>("DataTableControl");
}

// Null for any index outside the rows, including -1 for the heading.
ControlPtr DataTableControl::rowAt(int index) const {
    return index >= 0 && index < int(rows_.size()) ? rows_[std::size_t(index)] : nullptr;
}

// Null for the heading, the checkbox column and a default Hit (-2, -2), so callers can pass a hit
// without checking it first.
ControlPtr DataTableControl::cellAt(DataTableBox::Hit hit) const {
    ControlPtr row = rowAt(hit.row);
    if (!row || hit.column < 0) return nullptr;
    const std::vector<ControlPtr> cells = row->children("cells");
    return hit.column < int(cells.size()) ? cells[std::size_t(hit.column)] : nullptr;
}

// A negative row means the heading's checkbox. Null for a data row that has no items at the
// moment.
QQuickItem* DataTableControl::checkbox(int row) const {
    if (row < 0) return headingCheckbox_.item();
    ControlPtr r = rowAt(row);
    if (!r) return nullptr;
    auto it = rowEntries_.find(r.get());
    return it == rowEntries_.end() ? nullptr : it->second->checkbox.item();
}

// Gives a cell's width without making its items, so that rows out of view still count in the
// column widths. Text is measured in the table's data font, so dataFont_ must be set first.
double DataTableControl::estimateWidth(const Control& cell) const {
    const Value& content = cell.property("content");
    QString text;
    if (content.isString()) {
        text = toQString(content.asString());
    } else if (content.isControl()) {
        // A text control is measured by its text; other controls count once they have items.
        const ControlPtr c = cell.child("content");
        // Zero leaves the column's width to its heading and its other cells until this cell has
        // items.
        if (!c || c->type() != "Text") return 0;
        text = QString::fromStdString(c->getString("value"));
    } else {
        return 0;
    }
    // 26 is the 18 pixel edit icon plus the spacing of 8 that refreshRow sets on the cell frame: a
    // text 100 wide with the icon counts as 126.
    return QFontMetricsF(dataFont_).horizontalAdvance(text) + (cell.getBool("show_edit_icon") ? 26 : 0);
}

// Goes through every cell of every row on each update, made or not. It reads `columns_`, `rows_`
// and the data font, so those must be current; cells beyond the last column are ignored.
void DataTableControl::estimateWidths() {
    estimates_.assign(columns_.size(), 0);
    for (const ControlPtr& row : rows_) {
        const std::vector<ControlPtr> cells = row->children("cells");
        for (std::size_t i = 0; i < cells.size() && i < estimates_.size(); ++i)
            estimates_[i] = std::max(estimates_[i], estimateWidth(*cells[i]));
    }
}

// The row's own color comes first, then the table's, then a faint primary tint for a selected row.
// A state color that resolves to nothing for the current state falls through to the next choice,
// and no value at all means the row has no color.
std::optional<QColor> DataTableControl::rowColor(const Control& row) const {
    const bool selected = row.getBool("selected");
    WidgetStates states;
    states.set(WidgetState::Selected, selected);
    if (const auto c = getWidgetStateColor(row, "color", &theme()))
        if (auto color = c->resolve(states)) return color;
    if (const auto c = props().stateColor("data_row_color"))
        if (auto color = c->resolve(states)) return color;
    if (selected) {
        QColor primary = theme().colorScheme.primary;
        primary.setAlphaF(0.08f);
        return primary;
    }
    return std::nullopt;
}

// Brings one cell's items in line with its control. It runs for each cell when the row is
// refreshed and alone when the cell's control changes.
void DataTableControl::refreshCell(RowEntry& row, std::size_t column) {
    CellEntry& cell = *row.cells[column];
    ControlPtr c = cell.control.lock();
    if (!c) return;
    // The listeners and makeRows catch this and show it on the host; during update() it passes on
    // to the caller.
    if (c->property("content").isNil()) throw KorvelError("DataCell.content must be provided and visible");
    LayoutItem* content = cell.content.build(*c, "content", cell.frame, context(), dataFont_, dataColor_, dataColor_);
    std::vector<LayoutItem*> parts;
    if (content) parts.push_back(content);
    if (c->getBool("show_edit_icon")) {
        if (!cell.edit) {
            cell.edit = new TextItem(context().engine(), false, cell.frame);
            cell.edit->setText(kEditGlyph);
            cell.edit->setFont(iconFont(18));
        }
        cell.edit->setColor(theme().colorScheme.onSurfaceVariant);
        cell.edit->commit();
        parts.push_back(cell.edit);
    } else if (cell.edit) {
        delete cell.edit;
        cell.edit = nullptr;
    }
    // The list is set again each time, as the edit icon may have just been created or deleted.
    cell.frame->setLayoutChildren(parts);
    // A placeholder is shown greyed.
    cell.frame->setOpacity(c->getBool("placeholder") ? 0.6 : 1);
    if (column < estimates_.size()) estimates_[column] = std::max(estimates_[column], estimateWidth(*c));
}

// The box receives plain pointers: the entry still owns the items and deletes them.
void DataTableControl::pushRow(RowEntry& entry) {
    ControlPtr row = entry.control.lock();
    if (!row) return;
    DataTableBox::Row items;
    for (auto& cell : entry.cells) items.cells.push_back(cell->frame);
    items.checkbox = entry.checkboxBox;
    items.color = rowColor(*row);
    box_->setRow(entry.index, std::move(items));
}

// Brings a made row in line with its control, then passes it to the box. It needs `columns_` to be
// current, because a row whose cell count differs from it is refused.
void DataTableControl::refreshRow(RowEntry& entry) {
    ControlPtr row = entry.control.lock();
    if (!row) return;
    const std::vector<ControlPtr> cells = row->children("cells");
    if (cells.size() != columns_.size())
        throw KorvelError("DataRow has " + std::to_string(cells.size()) + " cells but the table has " +
                          std::to_string(columns_.size()) + " columns");
    // Cells are kept while they are the same controls.
    bool same = entry.cells.size() == cells.size();
    // Compares by identity and position, so two swapped cells count as a change. A cell whose
    // control is gone locks to null and also forces new entries.
    for (std::size_t i = 0; same && i < cells.size(); ++i) same = entry.cells[i]->control.lock() == cells[i];
    if (!same) {
        entry.cells.clear();
        for (const ControlPtr& c : cells) {
            auto cell = std::make_unique<CellEntry>(host());
            cell->control = c;
            cell->frame = new FlexBox(Axis::Horizontal, box_);
            cell->frame->setMainAxisMax(false);
            cell->frame->setCrossAxisAlignment(CrossAxisAlignment::Center);
            cell->frame->setSpacing(8);
            CellEntry* raw = cell.get();
            RowEntry* rowRaw = &entry;
            // The column is looked up when the listener runs, by searching for this entry, so no
            // index has to be stored with it. Errors are caught here because they would otherwise
            // escape into the control's notification.
            cell->listener = c->addListener([this, raw, rowRaw] {
                for (std::size_t k = 0; k < rowRaw->cells.size(); ++k)
                    if (rowRaw->cells[k].get() == raw) {
                        try {
                            refreshCell(*rowRaw, k);
                        } catch (const KorvelError& e) {
                            host().showError(QString::fromStdString(e.what()));
                        }
                    }
            });
            entry.cells.push_back(std::move(cell));
        }
    }
    // Kept cells are refreshed too, since the fonts and colors they were built with may have
    // changed.
    for (std::size_t i = 0; i < entry.cells.size(); ++i) refreshCell(entry, i);
    if (props().flag("show_checkbox_column")) {
        if (!entry.checkbox) {
            entry.checkboxBox = new ImplicitSizeBox(box_);
            entry.checkbox.create(context().engine(), QStringLiteral("Checkbox"), themeObject(), entry.checkboxBox);
            entry.checkboxBox->setItem(entry.checkbox.item());
            // The handler holds the row weakly so that the checkbox does not keep a removed row
            // alive.
            std::weak_ptr<Control> weak = row;
            entry.checkbox.on<>("clicked", [this, weak] {
                if (ControlPtr r = weak.lock()) selectRow(r);
            });
        }
        entry.checkbox.setTheme(themeObject());
        entry.checkbox.set("checkState", int(row->getBool("selected") ? Qt::Checked : Qt::Unchecked));
        // Without a selection handler a click could have no effect, so the checkbox is disabled.
        entry.checkbox.set("enabled", row->getBool("on_select_change") && !control().disabled());
    } else if (entry.checkbox) {
        entry.checkbox.reset();
        delete entry.checkboxBox;
        entry.checkboxBox = nullptr;
    }
    pushRow(entry);
}

// The entry lives on the heap because its listeners capture its address, which stays the same when
// the pointer moves into the map. If refreshRow throws, the entry's destructor removes the
// listener again.
std::unique_ptr<DataTableControl::RowEntry> DataTableControl::makeRow(int index, const ControlPtr& row) {
    auto entry = std::make_unique<RowEntry>();
    entry->control = row;
    entry->index = index;
    RowEntry* raw = entry.get();
    entry->listener = row->addListener([this, raw] {
        try {
            refreshRow(*raw);
            // A row's `selected` also decides the heading checkbox.
            refreshHeadingCheckbox();
        } catch (const KorvelError& e) {
            host().showError(QString::fromStdString(e.what()));
        }
    });
    refreshRow(*entry);
    return entry;
}

// Makes the inclusive range first to last the rows that have items. Going from 0-20 to 5-25 drops
// rows 0-4, keeps 5-20 and makes 21-25. The range is remembered so that update() can ask for it
// again.
void DataTableControl::makeRows(int first, int last) {
    first_ = first;
    last_ = last;
    // Rows that left the range lose their items; rows that entered it get theirs.
    for (auto it = rowEntries_.begin(); it != rowEntries_.end();) {
        const int index = it->second->index;
        if (index < first || index > last || index >= int(rows_.size()) ||
            rows_[std::size_t(index)].get() != it->first) {
            // The box must let go of the row's items before erasing the entry deletes them.
            box_->setRow(index, std::nullopt);
            it = rowEntries_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last && i < int(rows_.size()); ++i) {
        const ControlPtr& row = rows_[std::size_t(i)];
        if (rowEntries_.count(row.get())) continue;
        try {
            // The right side of an assignment is evaluated first, so a throw in makeRow leaves no
            // null entry in the map, which other loops would dereference.
            rowEntries_[row.get()] = makeRow(i, row);
        } catch (const KorvelError& e) {
            host().showError(QString::fromStdString(e.what()));
            // Stops at the first bad row, so the rows after it in the range are not made in this
            // call.
            return;
        }
    }
}

// Counts over all rows, not just the made ones. Of 10 rows, 0 selected gives unchecked, 4
// partially checked and 10 checked. Zero is tested first, so an empty table shows unchecked
// although its count equals its size.
void DataTableControl::refreshHeadingCheckbox() {
    if (!headingCheckbox_) return;
    std::size_t selected = 0, selectable = 0;
    for (const ControlPtr& r : rows_) {
        if (r->getBool("selected")) ++selected;
        if (r->getBool("on_select_change")) ++selectable;
    }
    headingCheckbox_.set("checkState", int(selected == 0              ? Qt::Unchecked
                                           : selected == rows_.size() ? Qt::Checked
                                                                      : Qt::PartiallyChecked));
    headingCheckbox_.set("enabled", !control().disabled() && (selectable > 0 || props().flag("on_select_all")));
}

// Reached from the row's checkbox and from a tap on a cell without tap handlers. It sends the
// opposite of the current `selected` but does not change the property itself; the checkbox, which
// flips on a click, is then set back to what the property says.
void DataTableControl::selectRow(const ControlPtr& row) {
    if (control().disabled() || !row->getBool("on_select_change")) return;
    const bool next = !row->getBool("selected");
    row->triggerEvent("select_change", next);
    // The box shows the row's `selected` until the Python program changes it.
    for (auto& [key, entry] : rowEntries_)
        if (key == row.get())
            entry->checkbox.set("checkState", int(row->getBool("selected") ? Qt::Checked : Qt::Unchecked));
}

void DataTableControl::selectAll() {
    if (control().disabled()) return;
    bool any = false;
    for (const ControlPtr& r : rows_)
        if (r->getBool("selected")) any = true;
    // Any selected row makes this a clear: with 4 of 10 selected it sends false, with none
    // selected it sends true.
    const bool checked = !any;
    if (props().flag("on_select_all")) {
        control().triggerEvent("select_all", checked);
    } else {
        // Without a table-wide handler each selectable row is told separately, and rows already in
        // the wanted state are skipped.
        for (const ControlPtr& r : rows_)
            if (r->getBool("on_select_change") && r->getBool("selected") != checked)
                r->triggerEvent("select_change", checked);
    }
}

// Follows one press from button down to release. `press_` remembers where it began and whether
// movement cancelled it or it became a long press; in either case the release sends nothing more.
// A null event means the pointer grab was lost.
void DataTableControl::onMouse(QMouseEvent* event, DataTableBox::Hit hit) {
    if (control().disabled()) return;
    if (!event) {
        // The pointer was taken away: a pending press is cancelled.
        if (press_ && !press_->cancelled && !press_->longPressed)
            if (ControlPtr cell = cellAt(press_->hit)) cell->triggerEvent("tap_cancel");
        press_.reset();
        longPress_.stop();
        return;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A double-click event starts a press like any other; double taps are recognized at the
        // release, with the tapWait_ timer.
        case QEvent::MouseButtonDblClick: {
            press_ = Press{hit, event->position()};
            longPress_.start();
            if (ControlPtr cell = cellAt(hit)) {
                const QPointF global = event->globalPosition();
                cell->triggerEvent("tap_down", payload::tapDown(sampleOf(*event, event->position(), global)));
            }
            break;
        }
        case QEvent::MouseMove:
            if (press_ && !press_->cancelled &&
                (event->position() - press_->point).manhattanLength() >
                    QGuiApplication::styleHints()->startDragDistance()) {
                // The distance is horizontal plus vertical, so 6 right and 5 down counts as 11. A
                // cancelled press stays cancelled even if the pointer comes back.
                press_->cancelled = true;
                longPress_.stop();
                if (ControlPtr cell = cellAt(press_->hit)) cell->triggerEvent("tap_cancel");
            }
            break;
        case QEvent::MouseButtonRelease: {
            longPress_.stop();
            if (!press_) break;
            // Copied and cleared before any event is sent, so the press is over whichever branch
            // is taken.
            const Press p = *press_;
            press_.reset();
            if (p.cancelled || p.longPressed) break;
            if (p.hit.row == -1) {
                // The heading: the checkbox selects all; a sortable column asks to be sorted.
                if (p.hit.column >= 0 && p.hit.column < int(columns_.size())) {
                    const ControlPtr& column = columns_[std::size_t(p.hit.column)];
                    if (column->getBool("on_sort")) {
                        const Props props = this->props();
                        const std::optional<std::int64_t> sorted = props.integer("sort_column_index");
                        // The sorted column flips its direction and any other column starts
                        // ascending. With column 2 sorted ascending, a tap on 2 sends false and a
                        // tap on 0 sends true; with no sorted column it is true. The rows are not
                        // reordered here.
                        const bool asc = sorted != p.hit.column || !props.flag("sort_ascending");
                        Map data;
                        // The index counts visible columns, as `columns_` holds no others.
                        data.set("ci", std::int64_t(p.hit.column));
                        data.set("asc", asc);
                        column->triggerEvent("sort", Value(std::move(data)));
                    }
                }
                break;
            }
            ControlPtr row = rowAt(p.hit.row);
            if (!row) break;
            ControlPtr cell = cellAt(p.hit);
            // A cell with a tap or double-tap handler takes the tap for itself; otherwise, and in
            // the checkbox column, the tap selects the row.
            const bool cellTaps = cell && (cell->getBool("on_tap") || cell->getBool("on_double_tap"));
            if (!cellTaps) {
                selectRow(row);
                break;
            }
            if (!cell->getBool("on_double_tap")) {
                cell->triggerEvent("tap");
                break;
            }
            // With a double-tap handler a tap waits out the double-tap window.
            if (tapWait_.isActive() && pendingTap_.row == p.hit.row && pendingTap_.column == p.hit.column) {
                // Stopping the timer drops the held-back tap, so two taps 200 ms apart in one cell
                // give a double tap and no tap. At 350 ms apart the first was already sent and the
                // second starts a new wait.
                tapWait_.stop();
                pendingTap_ = {};
                cell->triggerEvent("double_tap");
            } else {
                // A tap elsewhere ends the wait early: the earlier cell gets its tap at once,
                // before the new one is stored over it.
                if (tapWait_.isActive())
                    if (ControlPtr previous = cellAt(pendingTap_)) previous->triggerEvent("tap");
                pendingTap_ = p.hit;
                tapWait_.start();
            }
            break;
        }
        default: break;
    }
}

// Applies every property anew, reusing column and row items whose controls are still there. The
// steps depend on each other: fonts before headings and estimates, columns before the row check,
// and everything the box needs before rows are made.
void DataTableControl::update() {
    const Props p = props();
    if (!box_) {
        box_ = new DataTableBox();
        setRoot(box_);
        box_->onVisibleRows = [this](int first, int last) { makeRows(first, last); };
        box_->onMouse = [this](QMouseEvent* e, DataTableBox::Hit hit) { onMouse(e, hit); };
    }
    const Theme& t = theme();
    ThemeObject* to = themeObject();
    const ColorScheme& scheme = t.colorScheme;
    headingFont_ = to->titleSmall();
    headingColor_ = scheme.onSurface;
    if (const auto s = p.textStyle("heading_text_style")) {
        headingFont_ = s->applyTo(headingFont_);
        if (s->color) headingColor_ = *s->color;
    }
    dataFont_ = to->bodyMedium();
    dataColor_ = scheme.onSurface;
    if (const auto s = p.textStyle("data_text_style")) {
        dataFont_ = s->applyTo(dataFont_);
        if (s->color) dataColor_ = *s->color;
    }
    // Applied last, so the disabled color also replaces a color from data_text_style.
    if (control().disabled()) dataColor_ = to->property("disabledContentColor").value<QColor>();

    // Columns: the heading items, kept with their controls; each column notifies the table.
    std::vector<ControlPtr> columns;
    for (const ControlPtr& c : control().children("columns"))
        if (c && c->visible()) columns.push_back(c);
    for (auto& [weak, id] : columnSubscriptions_)
        if (auto c = weak.lock()) c->removeListener(id);
    // Subscriptions are rebuilt on each update after the old ones are removed, so no column
    // notifies the table twice.
    columnSubscriptions_.clear();
    for (const ControlPtr& c : columns)
        columnSubscriptions_.emplace_back(c, c->addListener([this] { host().scheduleUpdate(); }));
    std::vector<std::unique_ptr<ColumnEntry>> entries;
    const std::optional<std::int64_t> sorted = p.integer("sort_column_index");
    const bool ascending = p.flag("sort_ascending");
    std::vector<DataTableBox::Column> boxColumns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ControlPtr& c = columns[i];
        std::unique_ptr<ColumnEntry> entry;
        // Taking an entry leaves a null behind in the old list, hence the test for null on later
        // passes.
        for (auto& old : columnEntries_)
            if (old && old->control.lock() == c) entry = std::move(old);
        if (!entry) {
            entry = std::make_unique<ColumnEntry>(host());
            entry->control = c;
            entry->heading = new FlexBox(Axis::Horizontal, box_);
            entry->heading->setMainAxisMax(false);
            entry->heading->setCrossAxisAlignment(CrossAxisAlignment::Center);
            entry->heading->setSpacing(2);
        }
        if (c->property("label").isNil()) throw KorvelError("DataColumn.label must be provided and visible");
        LayoutItem* label =
            entry->label.build(*c, "label", entry->heading, context(), headingFont_, headingColor_, headingColor_);
        const bool isSorted = sorted && *sorted == std::int64_t(i);
        if (isSorted && !entry->arrow) {
            entry->arrow = new TextItem(context().engine(), false, entry->heading);
            entry->arrow->setFont(iconFont(18));
        } else if (!isSorted && entry->arrow) {
            delete entry->arrow;
            entry->arrow = nullptr;
        }
        std::vector<LayoutItem*> parts;
        const bool numeric = c->getBool("numeric");
        if (entry->arrow) {
            entry->arrow->setText(ascending ? kArrowUp : kArrowDown);
            entry->arrow->setColor(headingColor_);
            entry->arrow->commit();
        }
        // The arrow goes before the label in a numeric column and after it in the others.
        if (numeric && entry->arrow) parts.push_back(entry->arrow);
        if (label) parts.push_back(label);
        if (!numeric && entry->arrow) parts.push_back(entry->arrow);
        entry->heading->setLayoutChildren(parts);
        entry->heading->setCursor(c->getBool("on_sort") ? Qt::PointingHandCursor : Qt::ArrowCursor);
        DataTableBox::Column col;
        col.heading = entry->heading;
        col.numeric = numeric;
        col.headingAlignment = getEnum<MainAxisAlignment>(*c, "heading_row_alignment", std::nullopt);
        boxColumns.push_back(col);
        entries.push_back(std::move(entry));
    }
    // Entries not taken over belong to columns that are gone; they are deleted here along with
    // their headings.
    columnEntries_ = std::move(entries);
    columns_ = std::move(columns);

    // Rows: every row must have one cell per column.
    std::vector<ControlPtr> rows;
    for (const ControlPtr& r : control().children("rows"))
        if (r && r->visible()) rows.push_back(r);
    // All rows are checked, including those without items, so a bad row is reported now and not
    // when it is scrolled into view.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t cells = rows[i]->children("cells").size();
        if (cells != columns_.size())
            throw KorvelError("DataRow " + std::to_string(i) + " has " + std::to_string(cells) +
                              " cells but the table has " + std::to_string(columns_.size()) + " columns");
    }
    rows_ = std::move(rows);
    estimateWidths();
    for (std::size_t i = 0; i < boxColumns.size(); ++i) boxColumns[i].estimatedWidth = estimates_[i];

    // The heading checkbox: checked when every row is selected, mixed when some are.
    const bool checkboxes = p.flag("show_checkbox_column");
    if (checkboxes && !headingCheckbox_) {
        headingCheckboxBox_ = new ImplicitSizeBox(box_);
        headingCheckbox_.create(context().engine(), QStringLiteral("Checkbox"), to, headingCheckboxBox_);
        headingCheckboxBox_->setItem(headingCheckbox_.item());
        headingCheckbox_.on<>("clicked", [this] { selectAll(); });
    } else if (!checkboxes && headingCheckbox_) {
        headingCheckbox_.reset();
        delete headingCheckboxBox_;
        headingCheckboxBox_ = nullptr;
    }
    if (headingCheckbox_) {
        headingCheckbox_.setTheme(to);
        // Needed for the partially checked state, which refreshHeadingCheckbox sets when some rows
        // are selected.
        headingCheckbox_.set("tristate", true);
        refreshHeadingCheckbox();
    }
    box_->setColumns(std::move(boxColumns), headingCheckboxBox_);

    const ComponentTheme& tableTheme = t.component(Component::DataTable);
    // Looks in the control's own properties first, then in the theme for data tables, then falls
    // back to the default.
    const auto number = [&](const char* key, double def) {
        if (auto v = p.number(key)) return *v;
        if (const double* v = tableTheme.get<double>(key)) return *v;
        return def;
    };
    DataTableBox::Metrics m;
    m.headingHeight = number("heading_row_height", 56);
    m.rowMinHeight = number("data_row_min_height", 48);
    // The maximum is never below the minimum: a minimum of 60 with no maximum given yields 60, not
    // 48.
    m.rowMaxHeight = std::max(m.rowMinHeight, number("data_row_max_height", 48));
    m.horizontalMargin = number("horizontal_margin", 24);
    m.columnSpacing = number("column_spacing", 56);
    // Half the horizontal margin unless set: 12 for the default 24, 20 for a margin of 40.
    m.checkboxMargin = number("checkbox_horizontal_margin", m.horizontalMargin / 2);
    m.dividerThickness = number("divider_thickness", 1);
    m.checkboxColumn = checkboxes;
    m.bottomBorder = p.flag("show_bottom_border");
    box_->setMetrics(m);

    DataTableBox::Look look;
    look.divider = scheme.outlineVariant;
    look.background = p.color("bgcolor");
    if (const auto r = p.borderRadius("border_radius")) look.radius = *r;
    if (const auto border = getBorder(control(), &t))
        if (border->top) look.outline = border->top;
    // "horizontal_lLines" is an old spelling of "horizontal_lines", still read when the new key is absent.
    std::optional<BorderSide> rowLines = p.borderSide("horizontal_lines");
    // The old key is skipped when the new one is present, even if the new one gives no usable
    // line.
    if (!rowLines && !p.has("horizontal_lines")) rowLines = p.borderSide("horizontal_lLines");
    const std::optional<BorderSide> columnLines = p.borderSide("vertical_lines");
    // Decided by the presence of the keys and not by the lines read from them, so a key that
    // yields no line still replaces the row dividers.
    look.innerLines = p.has("horizontal_lines") || p.has("horizontal_lLines") || p.has("vertical_lines");
    look.rowLines = rowLines;
    look.columnLines = columnLines;
    // The heading is resolved with no states set, so it takes the color for the plain state.
    if (const auto c = p.stateColor("heading_row_color")) look.headingColor = c->resolve({});
    box_->setLook(look);

    box_->setRowCount(int(rows_.size()));
    // Rows already made are refreshed (their controls may be others now); the first rows are made at once
    // so the first frame shows them, the box then asks for the rows it really shows.
    for (auto& [key, entry] : rowEntries_) {
        // -1 marks a row that left the table, and the next loop erases it. A row that only moved,
        // say from 3 to 4 after an insertion above it, keeps its items and gets the new index.
        entry->index = -1;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].get() == key) entry->index = int(i);
    }
    for (auto it = rowEntries_.begin(); it != rowEntries_.end();) {
        if (it->second->index < 0)
            it = rowEntries_.erase(it);
        else
            ++it;
    }
    // Drop the box's rows and push the refreshed ones (indices may have moved).
    box_->clearRows();
    // Each refresh ends by pushing the row to the box under its new index.
    for (auto& [key, entry] : rowEntries_) refreshRow(*entry);
    if (rowEntries_.empty()) {
        const double windowHeight = context().windowSize().height() > 0 ? context().windowSize().height() : 1024;
        // An estimate that errs towards too many rows of minimum height: a window 800 high with
        // rows of 48 gives 16 + 2, so rows 0 to 18. The lower limit of 1 avoids dividing by zero,
        // and an empty table gives a last row of -1, which makes nothing.
        makeRows(0, std::min(int(rows_.size()) - 1, int(windowHeight / std::max(1.0, m.rowMinHeight)) + 2));
    } else {
        // Asks for the last reported range again, which drops kept rows that moved out of it and
        // makes those that moved in.
        makeRows(first_, last_);
    }
}

}  // namespace korvel
