// "CupertinoDialogAction": a button of an iOS-style alert (also the iOS-style form of an adaptive button
// inside an alert dialog). `content` is its label (text or a control, required); `default` makes it bold,
// `destructive` red; `text_style` styles a text label. A press sends "click"; a disabled action has no
// press handler.
#pragma once

#include <QPointer>
#include <memory>

#include "controls/button/button_interaction.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

class CupertinoDialogActionControl : public ControlRenderer {
public:
    explicit CupertinoDialogActionControl(ControlWidget& host);
    ~CupertinoDialogActionControl() override;
    void update() override;
    static void registerRenderer();

    QQuickItem* view() const { return view_.item(); }

private:
    QPointer<ImplicitSizeBox> box_;
    ButtonInteraction interaction_;
    StyleView view_;
    std::unique_ptr<ChildWidgets> label_;
};

}  // namespace korvel
