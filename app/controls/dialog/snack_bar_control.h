// The "SnackBar": a short message at the bottom of the page, shown through the page's messenger (one at
// a time: a new one removes the current one at once). `content` (text or a control) is the message;
// `action` a text (its button sends "action") or a SnackBarAction control (its button sends "click" from
// that control); it hides itself after `duration` (4 s) unless `persist` (default: when it has an
// action). `behavior` "fixed" docks it to the bottom edge, "floating" floats it above with `margin` or at
// `width`. Events: "visible", "action", "dismiss" (MessengerOverlay describes `open`, `_open` and
// `_dismissed`).
#pragma once

#include <QPointer>

#include "controls/dialog/messenger_overlay.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

class SnackBarControl : public ControlRenderer {
public:
    explicit SnackBarControl(ControlWidget& host);
    ~SnackBarControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;
    static void registerRenderer();

    MessengerOverlay& overlay() { return overlay_; }
    QQuickItem* view() const { return view_.item(); }

private:
    QQuickItem* makeBox();
    void updateBox();
    void place(QSizeF area);

    MessengerOverlay overlay_;
    QPointer<ImplicitSizeBox> box_;
    StyleView view_;
    std::unique_ptr<ChildWidgets> content_;
};

}  // namespace korvel
