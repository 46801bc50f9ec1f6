// "ReorderableDragHandle": inside an item of a reorderable list, a press on its "content" starts dragging
// that item at once (no long press), unless it is disabled. Outside a reorderable list, or without
// visible content, it shows an error box.
#pragma once

#include <functional>
#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class ControlWidget;
class DragHandleBox;
class ReorderableListViewControl;

class ReorderableDragHandleControl : public ControlRenderer {
public:
    explicit ReorderableDragHandleControl(ControlWidget& host);
    ~ReorderableDragHandleControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;
    static void registerRenderer();

private:
    DragHandleBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
};

// Takes the presses on its child and turns them into a drag of an item of a reorderable list. The
// default handles of the list are such boxes too.
class DragHandleBox : public LayoutItem {
    Q_OBJECT
public:
    explicit DragHandleBox(QQuickItem* parent = nullptr);
    // Finds the list and the item when a press starts (the handle may be built before it is placed).
    std::function<bool()> resolve;
    ReorderableListViewControl* list = nullptr;
    ControlWidget* item = nullptr;
    void setEnabledHandle(bool enabled);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    bool active_ = false;
};

}  // namespace korvel
