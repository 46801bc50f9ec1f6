// The iOS-style buttons "CupertinoButton" (plain), "CupertinoFilledButton" (filled) and
// "CupertinoTintedButton" (tinted), also the iOS-style form of the adaptive material buttons and icon
// buttons ("FilledButton" is filled, "FilledTonalButton" tinted, every other name plain). The content is
// `content` (text or a control) with an optional `icon` before it (8 apart); the pressed content fades
// to `opacity_on_click`. Events: "click" (after opening `url`), "long_press" (500 ms), "focus", "blur";
// method "focus".
#pragma once

#include <QPointer>
#include <memory>

#include "controls/button/button_interaction.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

enum class CupertinoButtonKind { Plain, Filled, Tinted };
CupertinoButtonKind cupertinoButtonKind(std::string_view type);

class CupertinoButtonControl : public ControlRenderer {
public:
    explicit CupertinoButtonControl(ControlWidget& host);
    ~CupertinoButtonControl() override;
    void update() override;
    static void registerRenderer();

    QQuickItem* view() const { return view_.item(); }

private:
    QPointer<ImplicitSizeBox> box_;
    ButtonInteraction interaction_;
    StyleView view_;
    std::unique_ptr<ChildWidgets> label_, leading_;
    bool autofocusDone_ = false;
};

}  // namespace korvel
