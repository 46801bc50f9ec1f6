#include "controls/menu/menu_style.h"

namespace korvel {

std::optional<MenuStyle> parseMenuStyle(const Value& value, const Theme& theme) {
    if (!value.isMap()) return std::nullopt;
    // The size keys of a menu style are spelt shorter than a button style's.
    Map renamed;
    for (const auto& [key, v] : *value.asMap()) {
        if (key.isString() && key.asString() == "min_size")
            renamed.set(Value("minimum_size"), v);
        else if (key.isString() && key.asString() == "max_size")
            renamed.set(Value("maximum_size"), v);
        else if (key.isString() && (key.asString() == "minimum_size" || key.asString() == "maximum_size"))
            continue;
        else
            renamed.set(key, v);
    }
    return parseButtonStyle(Value(std::move(renamed)), theme);
}

}  // namespace korvel
