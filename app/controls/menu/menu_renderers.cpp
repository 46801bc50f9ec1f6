/*
 * Runs the static registration of the five menu control classes one after another, so a caller
 * needs one call and does not have to include their headers.
 */
#include "controls/menu/menu_renderers.h"

#include "controls/menu/context_menu_control.h"
#include "controls/menu/menu_bar_control.h"
#include "controls/menu/menu_item_button_control.h"
#include "controls/menu/popup_menu_button_control.h"
#include "controls/menu/submenu_button_control.h"

namespace korvel {

void registerMenuControls() {
    MenuBarControl::registerRenderer();
    SubmenuButtonControl::registerRenderer();
    MenuItemButtonControl::registerRenderer();
    PopupMenuButtonControl::registerRenderer();
    ContextMenuControl::registerRenderer();
}

}  // namespace korvel
