// "ReorderableListView": a lazy list whose items the user drags into a new order by a handle (a drag
// handle at each item's end unless "show_default_drag_handles" is false, or a "ReorderableDragHandle"
// anywhere inside an item). The dragged item follows the pointer along the axis, the others move aside
// with an animated gap, and the list scrolls by itself while the pointer is near an edge. A drag sends
// "reorder_start", "reorder_end" when it is dropped, then "reorder" with the item's old index and its
// index after the move; the list keeps the new order locally until the control is next updated.
// "header" and "footer" stand before and after the items and do not move.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "rendering/control_renderer.h"
#include "rendering/control_widget.h"
#include "rendering/kit/style_view.h"

class QVariantAnimation;

namespace korvel {

class DragHandleBox;
class LazyFrame;
class LazyListBox;
class ScrollableControl;

class ReorderableListViewControl : public QObject, public ControlRenderer {
    Q_OBJECT
public:
    explicit ReorderableListViewControl(ControlWidget& host);
    ~ReorderableListViewControl() override;
    void update() override;
    static void registerRenderer();

    // The list around a widget: the nearest logical ancestor that renders "ReorderableListView", and the
    // widget of the item that holds the widget (null when there is none).
    static ReorderableListViewControl* enclosing(const ControlWidget& widget, ControlWidget** item);

    // A drag of an item by a handle, in scene coordinates.
    void startDrag(ControlWidget* item, QPointF scenePos);
    void dragTo(QPointF scenePos);
    void endDrag();
    bool dragging() const { return bool(dragged_); }

    LazyListBox* body() const { return body_; }
    ScrollableControl* scrollable() const { return scrollable_.get(); }
    // The default handle of a built item (tests), or null.
    QQuickItem* handleOf(ControlWidget* item) const;

private:
    std::size_t headerCount() const { return hasHeader_ ? 1 : 0; }
    double mainOf(QPointF bodyPos) const;
    void placeDragged();
    void updateTarget();
    void animateShifts();
    void autoScroll();
    void placeHandles();

    LazyListBox* body_ = nullptr;
    LazyFrame* frame_ = nullptr;
    std::unique_ptr<ScrollableControl> scrollable_;
    std::vector<ControlPtr> local_;  // the items in the local order
    bool hasHeader_ = false, hasFooter_ = false;
    bool defaultHandles_ = true;
    std::optional<int> cursor_;
    double scrollSpeed_ = 1;
    struct Handle {
        QPointer<DragHandleBox> box;
        std::unique_ptr<StyleView> view;
    };
    std::map<ControlWidget*, Handle> handles_;

    // The drag: the item, its index among the items, where the pointer holds it, the slot it would drop into.
    QPointer<ControlWidget> dragged_;
    std::size_t from_ = 0, target_ = 0;
    double grab_ = 0;
    double draggedExtent_ = 0;
    QPointF lastScene_;
    std::map<std::size_t, double> shiftFrom_, shiftTo_;
    double shiftProgress_ = 1;
    std::unique_ptr<QVariantAnimation> shiftAnimation_;
    QTimer autoScroll_;
};

}  // namespace korvel
