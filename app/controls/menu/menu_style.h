// The menu style value ("style" of a menu bar, "menu_style" of a submenu button, shared with dropdowns):
// a map of widget-state values with the keys "alignment", "bgcolor", "shadow_color", "elevation",
// "padding", "side", "shape", "mouse_cursor", "min_size", "max_size", "fixed_size" and
// "visual_density", every key optional. It has the fields of a button style and resolves the same way;
// a side without a color takes the theme's outline color.
#pragma once

#include <optional>

#include "controls/button/button_style.h"

namespace korvel {

using MenuStyle = ButtonStyle;

// None for a value that is not a map.
std::optional<MenuStyle> parseMenuStyle(const Value& value, const Theme& theme);

}  // namespace korvel
