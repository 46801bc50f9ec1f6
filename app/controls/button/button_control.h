// The material buttons "Button" (elevated), "FilledButton", "FilledTonalButton", "OutlinedButton" and
// "TextButton": a label (`content`, text or a control) with an optional leading icon (`icon`, an icon
// value or a control; it needs a label). Without a style the button has the Material 3 look of its kind
// (the control's `color`, `bgcolor` and `elevation` only feed the defaults of a style); with a style
// (`_internals.style` over `style`, over the theme's button style of the kind) each field follows the
// interaction state as ButtonStyle resolves it.
//
// A press opens `url` (if any), then sends "click"; a 500 ms hold sends "long_press"; hovering sends
// "hover" (true on enter, false on leave); keyboard focus sends "focus" and "blur"; Enter and Space
// activate the focused button. A disabled button sends none of these. Method "focus" takes keyboard focus.
//
// AdaptiveButtonControl (adaptive_button_control.h) is the renderer registered for these type names; it
// uses this one for the material form.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "controls/button/button_interaction.h"
#include "controls/button/button_style.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ErrorControl;
class ImplicitSizeBox;

enum class MaterialButtonKind { Elevated, Filled, FilledTonal, Outlined, Text };

// The kind of a type name ("FilledButton" filled...; "Button", "AdaptiveButton" and others elevated).
MaterialButtonKind materialButtonKind(std::string_view type);

class ButtonControl : public ControlRenderer {
public:
    explicit ButtonControl(ControlWidget& host);
    ~ButtonControl() override;
    void update() override;

    QQuickItem* view() const { return view_.item(); }

private:
    void build(MaterialButtonKind kind);
    void applyStyle();
    void click();

    QPointer<ImplicitSizeBox> box_;
    ButtonInteraction interaction_;
    StyleView view_;
    MaterialButtonKind kind_ = MaterialButtonKind::Elevated;
    std::unique_ptr<ChildWidgets> label_, leading_;
    QPointer<ErrorControl> labelError_;
    std::optional<ButtonStyle> style_;
    std::optional<QColor> iconColor_;  // the control's icon_color, under the style's
    bool hoverEvents_ = false;
    bool autofocusDone_ = false;
};

// Opens the control's `url` when it has one (the one link opener); then the caller sends "click".
void openControlUrl(const Control& control);

}  // namespace korvel
