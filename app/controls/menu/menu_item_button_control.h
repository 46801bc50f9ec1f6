// "MenuItemButton": a menu entry that sends "click" when chosen and then, unless `close_on_click` is
// false, closes every submenu of its menu. Hovering moves the keyboard focus to it (`focus_on_hover`)
// and closes the submenus open beside it. An item without a click subscription, or a disabled one, is
// shown disabled and does not react. `autofocus` takes the focus when it is first shown; `semantics_label`
// is its accessible name.
#pragma once

#include "controls/menu/menu_button_control.h"

namespace korvel {

class MenuItemButtonControl : public MenuButtonControl {
public:
    explicit MenuItemButtonControl(ControlWidget& host);
    void update() override;
    static void registerRenderer();

protected:
    void clicked() override;
    void hovered(bool in) override;

private:
    bool autofocusDone_ = false;
    bool accessibleNameSet_ = false;
};

}  // namespace korvel
