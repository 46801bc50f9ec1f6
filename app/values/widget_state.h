// State maps: one property value per interaction state, e.g. {"hovered": "red", "default": "blue"}.
//
// A value that is not a map stands for every state. The empty key means "default". A map with any key
// other than "default" and the state names spelled exactly ("hovered", "focused", "pressed", "dragged",
// "selected", "scrolledUnder", "disabled", "error") is itself one value for every state, which is how
// map-shaped values (insets, shapes, alignments) are given. resolve() walks the entries in the order they
// were sent and takes the first whose state is current, then "default", then the parser's default.
#pragma once

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/value.h"
#include "values/parse_support.h"

namespace korvel {

enum class WidgetState : std::uint16_t {
    Hovered = 1 << 0,
    Focused = 1 << 1,
    Pressed = 1 << 2,
    Dragged = 1 << 3,
    Selected = 1 << 4,
    ScrolledUnder = 1 << 5,
    Disabled = 1 << 6,
    Error = 1 << 7,
};

// A set of widget states.
class WidgetStates {
public:
    constexpr WidgetStates() = default;
    constexpr WidgetStates(std::initializer_list<WidgetState> states) {
        for (auto s : states) bits_ |= std::uint16_t(s);
    }
    constexpr bool contains(WidgetState s) const { return bits_ & std::uint16_t(s); }
    constexpr WidgetStates& set(WidgetState s, bool on = true) {
        bits_ = on ? std::uint16_t(bits_ | std::uint16_t(s)) : std::uint16_t(bits_ & ~std::uint16_t(s));
        return *this;
    }
    constexpr bool empty() const { return bits_ == 0; }
    bool operator==(const WidgetStates&) const = default;

private:
    std::uint16_t bits_ = 0;
};

// The state of an exactly spelled state name ("scrolledUnder"), or none.
std::optional<WidgetState> widgetStateByExactName(std::string_view name);
// The state of a name compared without regard to case and surrounding blanks, or none.
std::optional<WidgetState> widgetStateByName(std::string_view name);

template <class T>
struct WidgetStateValue {
    std::vector<std::pair<WidgetState, std::optional<T>>> entries;  // in the order sent, "default" excluded
    bool hasDefault = false;
    std::optional<T> defaultValue;  // the "default" entry
    std::optional<T> fallback;      // the parser's default

    bool operator==(const WidgetStateValue&) const = default;

    std::optional<T> resolve(WidgetStates states) const {
        for (const auto& [state, value] : entries)
            if (states.contains(state)) return value;
        return hasDefault ? defaultValue : fallback;
    }
};

// The state map of a value; each entry parsed with parse(const Value&) -> std::optional<T>. None for nil.
template <class T, class Parse>
std::optional<WidgetStateValue<T>> parseWidgetState(const Value& value, Parse&& parse,
                                                    std::optional<T> def = std::nullopt) {
    if (value.isNil()) return std::nullopt;
    WidgetStateValue<T> out;
    out.fallback = def;
    bool stateMap = value.isMap();
    if (stateMap) {
        for (const auto& [k, v] : *value.asMap()) {
            if (!k.isString()) {
                stateMap = false;
                break;
            }
            const std::string_view key = k.asString();
            if (!key.empty() && key != "default" && !widgetStateByExactName(key)) {
                stateMap = false;
                break;
            }
        }
    }
    if (!stateMap) {
        out.hasDefault = true;
        out.defaultValue = parse(value);
        return out;
    }
    for (const auto& [k, v] : *value.asMap()) {
        const std::string_view key = k.asString();
        if (key.empty() || key == "default") {
            out.hasDefault = true;
            out.defaultValue = parse(v);
        } else {
            out.entries.emplace_back(*widgetStateByExactName(key), parse(v));
        }
    }
    return out;
}

class ColorRoleSource;
struct BorderSide;
struct OutlinedShape;

// Colors: entries are color texts parsed with the theme and no default; defaultColor is the parser's default.
std::optional<WidgetStateValue<QColor>> parseWidgetStateColor(const Value& value, const ColorRoleSource* theme,
                                                              std::optional<QColor> defaultColor = std::nullopt);
std::optional<WidgetStateValue<double>> parseWidgetStateDouble(const Value& value, std::optional<double> def = {});
std::optional<WidgetStateValue<bool>> parseWidgetStateBool(const Value& value, std::optional<bool> def = {});
std::optional<WidgetStateValue<QSizeF>> parseWidgetStateSize(const Value& value, std::optional<QSizeF> def = {});
std::optional<WidgetStateValue<QMarginsF>> parseWidgetStateEdgeInsets(const Value& value,
                                                                      std::optional<QMarginsF> def = {});
std::optional<WidgetStateValue<OutlinedShape>> parseWidgetStateOutlinedBorder(const Value& value,
                                                                              const ColorRoleSource* theme);

// Border sides: a map with "width" or "color" is one side for every state; any other map is a state map
// whose keys are trimmed and lower-cased (no empty-key synonym, no whole-map reading). Unmatched states
// without "default" give no side.
std::optional<WidgetStateValue<BorderSide>> parseWidgetStateBorderSide(const Value& value,
                                                                       const ColorRoleSource* theme);

}  // namespace korvel
