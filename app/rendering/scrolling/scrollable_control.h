// Scrolling for a control whose body does not scroll by itself (a column, a row, a view's body).
//
//   scrollable_ = std::make_unique<ScrollableControl>(host(), body, Axis::Vertical);
//   setRoot(scrollable_->item());      // once: the frame that holds the body
//   ...in every update():  scrollable_->setAxis(axis); scrollable_->update();
//
// With "scroll" "none" the frame passes its constraints straight to the body. Any other mode puts the
// body in a scroll view along the axis (the body then gets an unbounded main axis) with a scrollbar:
// "auto" shows the thumb while scrolling, "adaptive" and "always" always, "hidden" never. The scroll
// position survives updates and mode changes between scrolling modes.
//
// It also serves the control's "auto_scroll" (after each update, a one-second move to the end), the
// "scroll" events ("on_scroll", thinned by "scroll_interval") and the "scroll_to" method.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "rendering/layout/scroll_box.h"
#include "rendering/scrolling/scroll_notification_control.h"
#include "rendering/scrolling/scrollbar_item.h"
#include "session/control.h"
#include "values/enums.h"

namespace korvel {

class ControlWidget;
class ScrollFrame;

class ScrollableControl : public QObject {
    Q_OBJECT
public:
    // registerMethods: answer "scroll_to" as the host's method handler. A renderer with methods of its own
    // passes false and forwards "scroll_to" to handleMethod().
    ScrollableControl(ControlWidget& host, LayoutItem* content, Axis axis, bool registerMethods = true);
    ~ScrollableControl() override;

    // The item to put in the layout: it holds the content (and the scroll view when scrolling).
    LayoutItem* item() const;
    LayoutItem* content() const { return content_; }
    void setAxis(Axis axis);
    Axis axis() const { return axis_; }
    // Reads "scroll", "auto_scroll", "on_scroll" and "scroll_interval" of the host's control.
    void update();
    // Content that scrolls by itself (a list): the scroll view stays with "scroll" "none" too, its thumb
    // showing while scrolling. Call before the first update().
    void setScrollsItself(bool scrollsItself) { scrollsItself_ = scrollsItself; }

    ScrollMode mode() const { return mode_; }
    // The scroll view; null with "scroll" "none".
    ScrollBox* scrollBox() const { return box_; }
    ScrollbarItem* scrollbar() const { return bar_; }
    // Answers "scroll_to" (and gives true); gives false for other names.
    bool handleMethod(const std::string& name, const Value& args, const MethodReply& reply);

    // The scroll event thinning, for tests that drive it with their own clock.
    ScrollNotificationControl& notifications() { return notifications_; }

private:
    static void bringIntoView(ControlWidget& w, const std::function<void(ScrollBox&, double)>& move);
    void rebuild();
    void connectBox();
    void notify(const char* kind, Map extra = {});
    void scrollTo(const Value& args, const MethodReply& reply);

    ControlWidget& host_;
    LayoutItem* content_;
    Axis axis_;
    bool registerMethods_;
    ScrollMode mode_ = ScrollMode::None;
    bool scrollsItself_ = false;
    QPointer<ScrollFrame> frame_;
    QPointer<ScrollBox> box_;
    QPointer<ScrollbarItem> bar_;
    ScrollNotificationControl notifications_;
    bool onScroll_ = false;
    double lastOffset_ = 0;
};

}  // namespace korvel
