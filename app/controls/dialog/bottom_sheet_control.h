// The modal bottom sheets: "BottomSheet" (Material 3: a sheet rising from the bottom edge, up to 640 wide,
// at most 9/16 of the height unless `scrollable`, the whole area when `fullscreen`; an optional drag
// handle; dragged down past a third of its height, or flung, it closes when `draggable`) and
// "CupertinoBottomSheet" (the iOS-style modal popup: full width at the bottom; iOS pickers get a
// `height` box (220) in the system background color). Both open and close on the page's overlay route
// stack like the dialogs, send "dismiss" whatever closes them, and close on a tap outside unless
// `dismissible` is false (material) or `modal` is true (iOS style).
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "controls/dialog/route_overlay.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"
#include "rendering/layout/layout_item.h"

namespace korvel {

class ChildWidgets;
class ColorRectItem;
class ErrorControl;

// The sheet's surface and content: the content is laid out below the drag handle (if any) with the
// sheet's padding; presses that its children leave are the sheet's (drag to dismiss).
class SheetBox : public LayoutItem {
    Q_OBJECT
public:
    SheetBox();
    void setSurface(QQuickItem* surface, double cornerRadius);
    void setContent(LayoutItem* content);
    void setDragHandle(bool show, const QColor& color);
    void setPadding(const QMarginsF& padding);
    void setDraggable(bool draggable) { draggable_ = draggable; }
    // Constraints of the sheet in an area: width limit, height limit and whether it fills the area.
    void setLimits(double maxWidth, double maxHeightFactor, bool fill);
    // A fixed height for the sheet (negative: its content's).
    void setFixedHeight(double height);
    void place(QSizeF area);

    // A drag down that should close the sheet.
    std::function<void()> onDragDismiss;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QQuickItem* surface_ = nullptr;
    double cornerRadius_ = 0;
    LayoutItem* content_ = nullptr;
    ColorRectItem* handle_;
    bool showHandle_ = false;
    QMarginsF padding_;
    bool draggable_ = false;
    double maxWidth_ = 640, maxHeightFactor_ = 9.0 / 16.0;
    bool fill_ = false;
    double fixedHeight_ = -1;
    double restY_ = 0;
    double pressY_ = 0;
    qint64 pressTime_ = 0;
    bool dragging_ = false;
};

class BottomSheetControl : public ControlRenderer {
public:
    enum class Form { Material, Cupertino };
    explicit BottomSheetControl(ControlWidget& host, Form form = Form::Material);
    ~BottomSheetControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;
    static void registerRenderer();

    RouteOverlay& overlay() { return overlay_; }
    SheetBox* box() const { return box_; }

private:
    QQuickItem* makeBox();
    void updateBox();

    Form form_;
    RouteOverlay overlay_;
    QPointer<SheetBox> box_;
    StyleView surface_;
    std::unique_ptr<ChildWidgets> content_;
    QPointer<ErrorControl> error_;
};

class CupertinoBottomSheetControl : public BottomSheetControl {
public:
    explicit CupertinoBottomSheetControl(ControlWidget& host) : BottomSheetControl(host, Form::Cupertino) {}
    static void registerRenderer();
};

}  // namespace korvel
