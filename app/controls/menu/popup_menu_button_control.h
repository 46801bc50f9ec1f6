// "PopupMenuButton": a button that opens a pop-up menu of its `items` ("PopupMenuItem" entries). The
// button shows `content` (text or a control), else `icon` (an icon or a control), else the "more" icon;
// `style` is a button style over that look. The menu opens over the button (`menu_position` "over", its
// corner on the button's) or below it ("under"), with the menu look of `bgcolor`, `shadow_color`,
// `elevation`, `shape`, `menu_padding`, `size_constraints` and `clip_behavior`, appearing and going in the
// durations of `popup_animation_style`.
//
// Events: "open" when the menu opens, "select" with the chosen entry's value (its control id as text,
// after the entry's own "click"), "cancel" when it closes without a choice. A disabled button does not
// open.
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
class ImplicitSizeBox;
class PopupMenu;

class PopupMenuButtonControl : public ControlRenderer {
public:
    explicit PopupMenuButtonControl(ControlWidget& host);
    ~PopupMenuButtonControl() override;
    void update() override;
    static void registerRenderer();

    QQuickItem* view() const { return view_.item(); }
    PopupMenu* menu() const { return menu_.get(); }

private:
    void openMenu();
    void openMenuNow();
    void applyStyle();

    QPointer<ImplicitSizeBox> box_;
    StyleView view_;
    QString viewName_;
    ButtonInteraction interaction_;
    std::unique_ptr<ChildWidgets> label_;
    std::unique_ptr<PopupMenu> menu_;
    std::optional<ButtonStyle> style_;
    std::optional<QColor> iconColor_;
};

}  // namespace korvel
