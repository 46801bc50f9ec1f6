/*
 * Builds box shadows from maps, filling each missing or unreadable part with a default where the
 * part's parser reports none. The list form runs each element through the single form.
 */
#include "shadow.h"

#include "geometry.h"
#include "numbers.h"

namespace korvel {

std::optional<BoxShadow> parseBoxShadow(const Value& value, const ColorRoleSource* theme,
                                        std::optional<BoxShadow> def) {
    if (!value.isMap()) return def;
    BoxShadow s;
    s.color = parseColor(value["color"], theme, QColor(Qt::black)).value_or(QColor(Qt::black));
    s.offset = parseOffset(value["offset"]).value_or(QPointF());
    s.blurRadius = parseDouble(value["blur_radius"], 0.0);
    s.spreadRadius = parseDouble(value["spread_radius"], 0.0);
    s.blurStyle = parseEnum(value["blur_style"], BlurStyle::Normal);
    return s;
}

std::optional<std::vector<BoxShadow>> parseBoxShadows(const Value& value, const ColorRoleSource* theme,
                                                      std::optional<std::vector<BoxShadow>> def) {
    // The dereference holds because parseBoxShadow always returns a shadow for a map.
    if (value.isMap()) return std::vector<BoxShadow>{*parseBoxShadow(value, theme)};
    if (!value.isList()) return def;
    // An empty list gives an empty vector, not def, so "no shadows" stays distinct from "not set".
    std::vector<BoxShadow> out;
    for (const Value& e : *value.asList())
        if (auto s = parseBoxShadow(e, theme)) out.push_back(*s);
    return out;
}

}  // namespace korvel
