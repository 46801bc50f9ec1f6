// The icon buttons "IconButton", "FilledIconButton", "FilledTonalIconButton" and "OutlinedIconButton":
// an icon (`icon`, an icon value or a control; else a visible `content` control) in a 40 dp Material 3
// icon button of that kind. With `selected` set the button is a toggle showing that state (and
// `selected_icon` while selected); a click only reports "click", the Python program sets `selected`.
// The style comes from `_internals.style` over the plain color properties (`hover_color`, `focus_color`,
// `highlight_color`, `disabled_color`). Events and the "focus" method are those of Button.
//
// IconButtonControl is the registered renderer: with `adaptive` on an iOS or macOS page platform it
// shows the control through CupertinoButtonControl, otherwise through MaterialIconButtonControl.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "controls/button/button_interaction.h"
#include "controls/button/button_style.h"
#include "controls/button/delegating_control.h"
#include "rendering/kit/style_view.h"
#include "values/geometry.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

class MaterialIconButtonControl : public ControlRenderer {
public:
    explicit MaterialIconButtonControl(ControlWidget& host);
    ~MaterialIconButtonControl() override;
    void update() override;

    QQuickItem* view() const { return view_.item(); }

private:
    void applyStyle();

    QPointer<ImplicitSizeBox> box_;
    ButtonInteraction interaction_;
    StyleView view_;
    std::unique_ptr<ChildWidgets> content_;
    std::optional<ButtonStyle> style_;
    // Plain properties applied over the style's defaults.
    std::optional<QColor> iconColor_;
    std::optional<BoxConstraints> limits_;
    QString kindName_;
    bool autofocusDone_ = false;
};

class IconButtonControl : public DelegatingControl {
public:
    explicit IconButtonControl(ControlWidget& host);
    void update() override;
    static void registerRenderer();
};

}  // namespace korvel
