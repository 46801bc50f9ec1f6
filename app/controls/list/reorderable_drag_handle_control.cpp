/*
 * Turns a left press on a box into a drag carried out by the enclosing reorderable list. The press
 * settles which list and item are meant, then startDrag, dragTo and endDrag are called on that
 * list in this order, with pointer positions in scene coordinates. The list holds the state of the
 * drag, while the box remembers just whether its own press is active. The renderer creates the box
 * on its first update and refreshes content, enabled state and cursor on each later one.
 */
#include "controls/list/reorderable_drag_handle_control.h"

#include <QCursor>
#include <QMouseEvent>

#include "controls/list/reorderable_list_view_control.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "values/getters.h"
#include "values/mouse_cursor.h"

namespace korvel {

DragHandleBox::DragHandleBox(QQuickItem* parent) : LayoutItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }

void DragHandleBox::setEnabledHandle(bool enabled) { setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton); }

QSizeF DragHandleBox::performLayout(const LayoutConstraints& c) {
    // With no layout child the box keeps the size it was given, within the constraints; the list's
    // default handles get their 48 by 48 this way.
    if (layoutChildren().empty()) return c.constrain(size());
    LayoutItem* child = layoutChildren().front();
    const QSizeF s = child->layout(c);
    child->setPosition({0, 0});
    return s;
}

void DragHandleBox::mousePressEvent(QMouseEvent* event) {
    // resolve runs before list and item are tested, because it is what fills them in for a handle
    // placed in content. An ignored press goes on to the items beneath.
    if (event->button() != Qt::LeftButton || (resolve && !resolve()) || !list || !item) {
        event->ignore();
        return;
    }
    active_ = true;
    event->accept();
    list->startDrag(item, event->scenePosition());
}

void DragHandleBox::mouseMoveEvent(QMouseEvent* event) {
    if (active_ && list) list->dragTo(event->scenePosition());
}

void DragHandleBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!active_) return;
    // Cleared before endDrag, so an ungrab that follows the release does not end the drag a second
    // time.
    active_ = false;
    if (list) {
        list->dragTo(event->scenePosition());
        list->endDrag();
    }
}

void DragHandleBox::mouseUngrabEvent() {
    if (!active_) return;
    active_ = false;
    // A lost grab drops the item in the slot reached so far; it does not go back to its old place.
    if (list) list->endDrag();
}

ReorderableDragHandleControl::ReorderableDragHandleControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

ReorderableDragHandleControl::~ReorderableDragHandleControl() { content_.reset(); }

void ReorderableDragHandleControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ReorderableDragHandleControl>("ReorderableDragHandleControl");
}

void ReorderableDragHandleControl::update() {
    if (!box_) {
        box_ = new DragHandleBox();
        setRoot(box_);
        box_->resolve = [this] {
            box_->list = ReorderableListViewControl::enclosing(host(), &box_->item);
            return box_->list != nullptr;
        };
    }
    if (!ReorderableListViewControl::enclosing(host(), nullptr))
        throw KorvelError("ReorderableDragHandle must be placed inside ReorderableListView.");
    ControlWidget* content = content_->buildWidget(control(), "content", box_);
    box_->setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
    if (!content) throw KorvelError("ReorderableDragHandle.content must be set and visible");
    box_->setEnabledHandle(!control().disabled());
    if (auto cursor = getMouseCursor(control(), "mouse_cursor"))
        box_->setCursor(QCursor(Qt::CursorShape(qtCursorShape(*cursor))));
    else
        box_->unsetCursor();
}

}  // namespace korvel
