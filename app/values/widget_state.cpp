/*
 * Turns protocol values into per-state values, one typed entry point per property kind. Most of
 * them pass parseWidgetState a small parser for a single value; that template decides between a
 * state map and one value for all states, and calls the parser for each entry or for the whole.
 * Border sides are read by their own loop with looser key matching. The two name lookups share one
 * table, which is constant, so the parsers keep no state between calls.
 */
#include "widget_state.h"

#include <array>

#include "border.h"
#include "color.h"
#include "geometry.h"
#include "numbers.h"

namespace korvel {

namespace {
constexpr std::array<std::pair<std::string_view, WidgetState>, 8> kStates{{
    {"hovered", WidgetState::Hovered},
    {"focused", WidgetState::Focused},
    {"pressed", WidgetState::Pressed},
    {"dragged", WidgetState::Dragged},
    {"selected", WidgetState::Selected},
    {"scrolledUnder", WidgetState::ScrolledUnder},
    {"disabled", WidgetState::Disabled},
    {"error", WidgetState::Error},
}};
}  // namespace

// Case matters here: "Hovered" gives none, which makes parseWidgetState read the whole map as one
// value.
std::optional<WidgetState> widgetStateByExactName(std::string_view name) {
    for (const auto& [n, s] : kStates)
        if (n == name) return s;
    return std::nullopt;
}

std::optional<WidgetState> widgetStateByName(std::string_view name) { return matchName(kStates, trimmed(name)); }

// defaultColor becomes the fallback and is not handed to parseColor, so a matching entry whose
// color does not parse resolves to none, not to defaultColor.
std::optional<WidgetStateValue<QColor>> parseWidgetStateColor(const Value& value, const ColorRoleSource* theme,
                                                              std::optional<QColor> defaultColor) {
    return parseWidgetState<QColor>(
        value, [theme](const Value& v) { return parseColor(v, theme); }, defaultColor);
}

std::optional<WidgetStateValue<double>> parseWidgetStateDouble(const Value& value, std::optional<double> def) {
    return parseWidgetState<double>(
        value, [](const Value& v) { return parseDouble(v); }, def);
}

std::optional<WidgetStateValue<bool>> parseWidgetStateBool(const Value& value, std::optional<bool> def) {
    return parseWidgetState<bool>(
        value, [](const Value& v) { return parseBool(v); }, def);
}

std::optional<WidgetStateValue<QSizeF>> parseWidgetStateSize(const Value& value, std::optional<QSizeF> def) {
    return parseWidgetState<QSizeF>(
        value, [](const Value& v) { return parseSize(v); }, def);
}

// A map such as {"left": 4} has a key that is no state name, so it reaches parseEdgeInsets whole.
std::optional<WidgetStateValue<QMarginsF>> parseWidgetStateEdgeInsets(const Value& value,
                                                                      std::optional<QMarginsF> def) {
    return parseWidgetState<QMarginsF>(
        value, [](const Value& v) { return parseEdgeInsets(v); }, def);
}

std::optional<WidgetStateValue<OutlinedShape>> parseWidgetStateOutlinedBorder(const Value& value,
                                                                              const ColorRoleSource* theme) {
    return parseWidgetState<OutlinedShape>(value, [theme](const Value& v) { return parseOutlinedBorder(v, theme); });
}

std::optional<WidgetStateValue<BorderSide>> parseWidgetStateBorderSide(const Value& value,
                                                                       const ColorRoleSource* theme) {
    if (value.isNil()) return std::nullopt;
    WidgetStateValue<BorderSide> out;
    // The isMap test comes first because asMap is dereferenced right after it.
    if (!value.isMap() || value.asMap()->contains("width") || value.asMap()->contains("color")) {
        out.hasDefault = true;
        out.defaultValue = parseBorderSide(value, theme);
        return out;
    }
    for (const auto& [k, v] : *value.asMap()) {
        if (!k.isString()) continue;
        // "scrolledUnder" becomes "scrolledunder" here, so the lookup below has to be the one that
        // ignores case. Keys that match nothing are skipped.
        const std::string key = toLowerAscii(trimmed(k.asString()));
        if (key == "default") {
            out.hasDefault = true;
            out.defaultValue = parseBorderSide(v, theme);
        } else if (auto state = widgetStateByName(key)) {
            out.entries.emplace_back(*state, parseBorderSide(v, theme));
        }
    }
    return out;
}

}  // namespace korvel
