// The alert dialogs: "AlertDialog" (Material 3: icon, title, content and actions on the dialog surface)
// and "CupertinoAlertDialog" (the iOS-style alert), and the adaptive choice between them
// ("AlertDialog", "AdaptiveAlertDialog": the iOS form when `adaptive` on an iOS or macOS page).
//
// `open` puts the dialog on the page's overlay route stack (RouteOverlay: opened once however often it
// is set, closed by identity); a tap outside closes it unless `modal`, and so does Escape. The dim layer
// is `barrier_color` (the dialog theme's, else black at 54 %). Whatever closes the dialog, the control
// gets `open` false and "dismiss". The parts listen to their controls, so an open dialog follows changes.
// Without title, content and visible actions an opening dialog shows the error box in the page.
#pragma once

#include <QPointer>
#include <memory>

#include "controls/button/delegating_control.h"
#include "controls/dialog/dialog_box.h"
#include "controls/dialog/route_overlay.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

class AlertDialogControl : public ControlRenderer {
public:
    AlertDialogControl(ControlWidget& host, DialogBox::Form form);
    ~AlertDialogControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;

    RouteOverlay& overlay() { return overlay_; }
    DialogBox* box() const { return box_; }

private:
    QQuickItem* makeBox();
    void updateBox();
    const char* typeName() const;

    DialogBox::Form form_;
    RouteOverlay overlay_;
    QPointer<DialogBox> box_;
    StyleView surface_, titleText_, iconGlyph_;
    QPointer<ImplicitSizeBox> titleBox_, iconBox_;
    std::unique_ptr<ChildWidgets> icon_, title_, content_, actions_;
    QMarginsF insets_;
    Alignment alignment_;
};

class CupertinoAlertDialogControl : public AlertDialogControl {
public:
    explicit CupertinoAlertDialogControl(ControlWidget& host) : AlertDialogControl(host, DialogBox::Form::Cupertino) {}
    static void registerRenderer();
};

class AdaptiveAlertDialogControl : public DelegatingControl {
public:
    explicit AdaptiveAlertDialogControl(ControlWidget& host);
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;
    static void registerRenderer();
};

}  // namespace korvel
