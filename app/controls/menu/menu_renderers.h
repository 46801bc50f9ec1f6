// Registers the menu renderers: MenuBar, SubmenuButton, MenuItemButton, PopupMenuButton, ContextMenu.
#pragma once

namespace korvel {

void registerMenuControls();

}  // namespace korvel
