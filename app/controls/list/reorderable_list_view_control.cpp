/*
 * Shows header, items and footer as one lazy list and lets a handle drag an item to another slot.
 * update() fills the body from the control, and the body's layout callback then attaches default
 * handles to built items. startDrag detaches the item; dragTo and the auto-scroll timer move it
 * and recompute target_, and a changed target animates the other items aside through the shift
 * function. endDrag undoes this, reorders local_ and sends the events. Body indexes count the
 * header, while from_, target_ and the shift maps count items alone, so headerCount() converts
 * between them.
 */
#include "controls/list/reorderable_list_view_control.h"

#include <QCursor>
#include <QVariantAnimation>
#include <cmath>

#include "controls/list/lazy_frame.h"
#include "controls/list/lazy_list_box.h"
#include "controls/list/list_view_control.h"
#include "controls/list/reorderable_drag_handle_control.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "rendering/scrolling/scrollable_control.h"
#include "values/getters.h"
#include "values/mouse_cursor.h"
#include "values/numbers.h"
#include "values/theme.h"

namespace korvel {

namespace {
constexpr int kGapMs = 200;        // the gap opening under the dragged item
constexpr double kEdge = 48;       // auto-scroll starts this near an edge of the viewport
constexpr double kEdgeSpeed = 12;  // pixels per tick at the very edge, times the velocity scalar
constexpr int kAutoScrollTickMs = 16;
}  // namespace

ReorderableListViewControl::ReorderableListViewControl(ControlWidget& host) : ControlRenderer(host) {
    autoScroll_.setInterval(kAutoScrollTickMs);
    connect(&autoScroll_, &QTimer::timeout, this, [this] { autoScroll(); });
}

ReorderableListViewControl::~ReorderableListViewControl() {
    autoScroll_.stop();
    shiftAnimation_.reset();
    handles_.clear();
    scrollable_.reset();
}

void ReorderableListViewControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ReorderableListViewControl>("ReorderableListViewControl");
}

ReorderableListViewControl* ReorderableListViewControl::enclosing(const ControlWidget& widget, ControlWidget** item) {
    const ControlWidget* child = &widget;
    // child trails one step behind w, so when w renders the list, child is the list's direct
    // logical child. For a handle inside a row inside an item, the walk ends with child at the
    // item, not the row. When no list is found, *item is left as it was, so callers must test the
    // returned list first.
    for (ControlWidget* w = widget.logicalParent(); w; child = w, w = w->logicalParent()) {
        if (auto* list = dynamic_cast<ReorderableListViewControl*>(w->renderer())) {
            if (item) *item = const_cast<ControlWidget*>(child);
            return list;
        }
    }
    return nullptr;
}

QQuickItem* ReorderableListViewControl::handleOf(ControlWidget* item) const {
    auto it = handles_.find(item);
    return it != handles_.end() ? it->second.box.data() : nullptr;
}

void ReorderableListViewControl::update() {
    const Control& c = control();
    if (!body_) {
        body_ = new LazyListBox(host());
        scrollable_ = std::make_unique<ScrollableControl>(host(), body_, Axis::Vertical);
        scrollable_->setScrollsItself(true);
        frame_ = new LazyFrame(context().engine(), body_);
        frame_->setContent(scrollable_->item());
        setRoot(frame_);
        // Handles attach to built item widgets, so they are placed each time the body reports a
        // layout.
        body_->onLaidOut = [this] { placeHandles(); };
    }
    // An open drag is dropped first: from_ and target_ are indexes into the current local_, which
    // is replaced below. Its events are therefore sent before the new items are read.
    if (dragged_) endDrag();
    applyListKeys(c, theme(), *body_, *scrollable_, *frame_, "ReorderableListViewControl");
    // The items in the control's order, taken afresh; the header and footer around them.
    local_ = c.children("controls");
    const ControlPtr header = c.child("header"), footer = c.child("footer");
    hasHeader_ = bool(header);
    hasFooter_ = bool(footer);
    std::vector<ControlPtr> all;
    if (header) all.push_back(header);
    all.insert(all.end(), local_.begin(), local_.end());
    if (footer) all.push_back(footer);
    body_->items().reset(std::move(all));
    body_->itemsChanged();
    defaultHandles_ = c.getBool("show_default_drag_handles", true);
    scrollSpeed_ = std::max(0.0, parseDouble(c.property("auto_scroller_velocity_scalar"), 1.0));
    cursor_.reset();
    if (auto cursor = getMouseCursor(c, "mouse_cursor")) cursor_ = qtCursorShape(*cursor);
    // The layout ends in placeHandles, which applies the handle and cursor settings read above.
    body_->markNeedsLayout();
}

void ReorderableListViewControl::placeHandles() {
    // The map is keyed by raw widget pointer. Entries whose box has been deleted go first, or a
    // new widget at a reused address would be taken to have a handle already.
    for (auto it = handles_.begin(); it != handles_.end();) it = it->second.box ? std::next(it) : handles_.erase(it);
    const std::size_t first = headerCount(), end = headerCount() + local_.size();
    for (const auto& [index, widget] : body_->built()) {
        auto found = handles_.find(widget);
        // Header and footer fall outside first to end and get no handle. With one header and three
        // items, body indexes 1 to 3 qualify.
        const bool wanted = defaultHandles_ && index >= first && index < end && !control().disabled();
        if (!wanted) {
            if (found != handles_.end()) {
                delete found->second.box;
                handles_.erase(found);
            }
            continue;
        }
        if (found == handles_.end()) {
            Handle h;
            // The list and the item are known here, so resolve stays empty and the press handler
            // goes straight to these two fields.
            h.box = new DragHandleBox(widget);
            h.box->list = this;
            h.box->item = widget;
            h.view = std::make_unique<StyleView>();
            h.view->create(context().engine(), QStringLiteral("DragHandle"), themeObject(), h.box);
            h.box->setSize({48, 48});
            h.view->item()->setSize({48, 48});
            h.box->setZ(5);
            found = handles_.emplace(widget, std::move(h)).first;
            QObject::connect(widget, &QQuickItem::widthChanged, found->second.box,
                             [box = found->second.box.data(), widget] {
                                 box->setPosition({widget->width() - 48, (widget->height() - 48) / 2});
                             });
            QObject::connect(widget, &QQuickItem::heightChanged, found->second.box,
                             [box = found->second.box.data(), widget] {
                                 box->setPosition({widget->width() - 48, (widget->height() - 48) / 2});
                             });
        }
        DragHandleBox* box = found->second.box;
        found->second.view->setTheme(themeObject());
        if (cursor_) box->setCursor(QCursor(Qt::CursorShape(*cursor_)));
        // Right edge, centred vertically: an item 300 wide and 56 high puts the handle at (252,
        // 4). A horizontal list replaces this with the bottom centre on the next line.
        box->setPosition({widget->width() - 48, (widget->height() - 48) / 2});
        if (body_->axis() == Axis::Horizontal) box->setPosition({(widget->width() - 48) / 2, widget->height() - 48});
    }
}

double ReorderableListViewControl::mainOf(QPointF bodyPos) const {
    return body_->axis() == Axis::Vertical ? bodyPos.y() : bodyPos.x();
}

void ReorderableListViewControl::startDrag(ControlWidget* item, QPointF scenePos) {
    if (dragged_ || control().disabled()) return;
    const std::int64_t index = body_->builtIndex(item);
    // Refuses the header, the footer and a negative index. The comparison is signed, since an
    // unsigned one would turn a negative index into a huge one.
    if (index < std::int64_t(headerCount()) || index >= std::int64_t(headerCount() + local_.size())) return;
    dragged_ = item;
    from_ = std::size_t(index) - headerCount();
    target_ = from_;
    draggedExtent_ = body_->itemExtent(std::size_t(index));
    const double start = body_->itemStart(std::size_t(index));
    lastScene_ = scenePos;
    // The distance from the item's start to the pointer, kept for the whole drag so the item does
    // not jump under it. Pressing at 130 on an item that starts at 100 gives 30; with the pointer
    // at 200 the item then stands at 170.
    grab_ = mainOf(body_->mapFromScene(scenePos)) - start;
    // The dragged item has to stay built even when auto-scroll takes its original place out of
    // view, as its widget is what follows the pointer.
    body_->keepBuilt(std::size_t(index));
    body_->setDetached(item);
    item->setZ(10);
    shiftFrom_.clear();
    shiftTo_.clear();
    shiftProgress_ = 1;
    // Gives the offset of each item at the current animation progress, blending from shiftFrom_ to
    // shiftTo_. An item in neither map stays at 0, and so does the header.
    body_->setShift([this](std::size_t i) {
        if (i < headerCount()) return 0.0;
        const std::size_t k = i - headerCount();
        auto at = [](const std::map<std::size_t, double>& m, std::size_t key) {
            auto it = m.find(key);
            return it == m.end() ? 0.0 : it->second;
        };
        const double a = at(shiftFrom_, k), b = at(shiftTo_, k);
        return a + (b - a) * shiftProgress_;
    });
    control().triggerEvent("reorder_start", Value(Map{{"old_index", std::int64_t(from_)}}));
    placeDragged();
}

void ReorderableListViewControl::placeDragged() {
    if (!dragged_) return;
    // The scene point is mapped again on every call, because the body may have scrolled under a
    // pointer that stands still.
    const double main = mainOf(body_->mapFromScene(lastScene_)) - grab_;
    const double cross = dragged_->position().x();
    if (body_->axis() == Axis::Vertical)
        dragged_->setPosition({cross, main});
    else
        dragged_->setPosition({main, dragged_->position().y()});
    updateTarget();
}

void ReorderableListViewControl::dragTo(QPointF scenePos) {
    if (!dragged_) return;
    lastScene_ = scenePos;
    placeDragged();
    // Near an edge of the viewport the list scrolls by itself.
    ScrollBox* box = scrollable_->scrollBox();
    if (!box) return;
    const double p = mainOf(box->mapFromScene(scenePos));
    // A pointer outside the viewport counts as near too, so scrolling goes on when the drag leaves
    // the list.
    const bool near = p < kEdge || p > box->viewportExtent() - kEdge;
    if (near && !autoScroll_.isActive()) autoScroll_.start();
    if (!near) autoScroll_.stop();
}

void ReorderableListViewControl::autoScroll() {
    ScrollBox* box = scrollable_->scrollBox();
    if (!dragged_ || !box) {
        autoScroll_.stop();
        return;
    }
    const double p = mainOf(box->mapFromScene(lastScene_));
    double step = 0;
    // The speed grows towards the edge. At 12 pixels from the start, step is -(48 - 12) / 48 =
    // -0.75, which makes -9 pixels per tick with a scalar of 1. Past the edge the clamp below
    // holds it at 12 pixels.
    if (p < kEdge) step = -(kEdge - p) / kEdge;
    if (p > box->viewportExtent() - kEdge) step = (p - (box->viewportExtent() - kEdge)) / kEdge;
    step = std::clamp(step, -1.0, 1.0) * kEdgeSpeed * scrollSpeed_;
    // The offset of a reversed list runs against the pointer's axis, so the sign flips.
    if (box->reversed()) step = -step;
    if (step == 0) return autoScroll_.stop();
    box->setOffset(box->offset() + step);
    // The scroll moved the content but not the pointer, so the item's position and its target slot
    // are worked out again.
    placeDragged();
}

void ReorderableListViewControl::updateTarget() {
    // The slot among the other items that the dragged item's centre has passed.
    double centre = mainOf(dragged_->position()) + draggedExtent_ / 2;
    // A reversed list counts from its end.
    if (body_->reversed()) centre = mainOf(QPointF(body_->width(), body_->height())) - centre;
    // slot is the dragged item's index after the move, as if it had been taken out first. Items
    // behind from_ therefore count one less than their own index k when they are not yet passed.
    std::size_t slot = 0;
    const std::size_t first = headerCount();
    bool counted = false;
    for (const auto& [index, widget] : body_->built()) {
        if (index < first || index >= first + local_.size() || widget == dragged_) continue;
        const std::size_t k = index - first;
        const double start = body_->itemStart(index);
        if (start < 0) continue;
        if (!counted) {
            // Items before the first built one are all above the pointer.
            slot = k > from_ ? k - 1 : k;
            counted = true;
        }
        // An item is passed once the dragged centre is beyond its middle. Dragging item 0 with its
        // centre at 80, over items starting at 50 and 100 that are 50 long, passes the middle at
        // 75 but not the one at 125, so slot becomes 1.
        if (start + body_->itemExtent(index) / 2 < centre) slot = (k > from_ ? k : k + 1);
    }
    // Keeps the slot a valid item index, and 0 for an empty list.
    slot = std::min(slot, local_.empty() ? 0 : local_.size() - 1);
    if (slot == target_) return;
    target_ = slot;
    animateShifts();
}

void ReorderableListViewControl::animateShifts() {
    // From where the items stand now to where the new slot puts them.
    std::map<std::size_t, double> now;
    // A target can change while a gap is still opening, so the new animation starts from the
    // offsets reached. An item halfway towards -60 starts from -30 instead of jumping.
    for (const auto& [k, to] : shiftTo_) {
        const auto it = shiftFrom_.find(k);
        const double from = it == shiftFrom_.end() ? 0.0 : it->second;
        now[k] = from + (to - from) * shiftProgress_;
    }
    shiftFrom_ = now;
    shiftTo_.clear();
    const double step = draggedExtent_ + body_->spacing();
    // The items between the old and the new place close the hole by the dragged extent plus
    // spacing. With from_ 1, target_ 3, extent 50 and spacing 10, items 2 and 3 move by -60; with
    // target_ 0, item 0 moves by +60. An item missing from shiftTo_ glides back to 0.
    if (target_ > from_)
        for (std::size_t k = from_ + 1; k <= target_; ++k) shiftTo_[k] = -step;
    else
        for (std::size_t k = target_; k < from_; ++k) shiftTo_[k] = step;
    shiftProgress_ = 0;
    // Replacing the pointer destroys a running animation, so two of them never drive
    // shiftProgress_ at once.
    shiftAnimation_ = std::make_unique<QVariantAnimation>();
    shiftAnimation_->setStartValue(0.0);
    shiftAnimation_->setEndValue(1.0);
    shiftAnimation_->setDuration(kGapMs);
    shiftAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(shiftAnimation_.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shiftProgress_ = v.toDouble();
        body_->setShift([this](std::size_t i) {
            if (i < headerCount()) return 0.0;
            const std::size_t k = i - headerCount();
            auto at = [](const std::map<std::size_t, double>& m, std::size_t key) {
                auto it = m.find(key);
                return it == m.end() ? 0.0 : it->second;
            };
            const double a = at(shiftFrom_, k), b = at(shiftTo_, k);
            return a + (b - a) * shiftProgress_;
        });
    });
    shiftAnimation_->start();
}

void ReorderableListViewControl::endDrag() {
    if (!dragged_) return;
    autoScroll_.stop();
    // The animation goes before the maps and the shift function are cleared; a later tick would
    // install the shift again.
    shiftAnimation_.reset();
    const std::size_t from = from_, slot = target_;
    // The index as counted in the list with the item still in it, then the item's index after the move.
    const std::size_t dropped = slot > from ? slot + 1 : slot;
    // Moving item 1 to slot 3 gives dropped 4 and to 3; moving item 3 to slot 1 gives 1 for both.
    const std::size_t to = dropped > from ? dropped - 1 : dropped;
    dragged_->setZ(0);
    // Cleared before the events go out, so a handler that causes an update finds no drag to end.
    dragged_ = nullptr;
    body_->setDetached(nullptr);
    body_->keepBuilt(std::nullopt);
    shiftFrom_.clear();
    shiftTo_.clear();
    body_->setShift({});
    if (to != from && from < local_.size()) {
        ControlPtr moved = local_[from];
        // After the erase, later items have moved down by one, and that is the numbering to uses,
        // so it can serve as the insert position directly.
        local_.erase(local_.begin() + std::ptrdiff_t(from));
        local_.insert(local_.begin() + std::ptrdiff_t(to), moved);
    }
    std::vector<ControlPtr> all;
    if (hasHeader_) all.push_back(control().child("header"));
    all.insert(all.end(), local_.begin(), local_.end());
    if (hasFooter_) all.push_back(control().child("footer"));
    body_->items().reset(std::move(all));
    body_->itemsChanged();
    // The two events count differently: this one sends dropped, with the item still in the list,
    // and "reorder" sends the index after the move. Both are sent even when the item lands where
    // it began.
    control().triggerEvent("reorder_end", Value(Map{{"new_index", std::int64_t(dropped)}}));
    control().triggerEvent("reorder", Value(Map{{"old_index", std::int64_t(from)}, {"new_index", std::int64_t(to)}}));
}

}  // namespace korvel
