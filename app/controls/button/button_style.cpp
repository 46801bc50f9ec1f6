/*
 * Reads a style value into per-state fields, stacks such styles and flattens them into plain
 * values for one set of states. parseButtonStyle builds the style, with
 * materialButtonStyleDefaults as one source of its fallbacks. merge works on the unresolved state
 * maps, so styles are stacked before resolve runs. An empty optional means "not given" at each
 * stage and has to stay empty to the end, because the view takes it as leave to use its own look.
 */
#include "controls/button/button_style.h"

#include "values/color.h"
#include "values/numbers.h"

namespace korvel {

namespace {

// The result is empty in two cases: the style never gave the field, or its state map yields
// nothing for these states.
template <class T>
std::optional<T> resolveField(const std::optional<WidgetStateValue<T>>& field, WidgetStates states) {
    return field ? field->resolve(states) : std::nullopt;
}

// A field that is given but has no entries is the same in each state, so it does not count.
template <class T>
bool hasStates(const std::optional<WidgetStateValue<T>>& field) {
    return field && !field->entries.empty();
}

// Takes or leaves a field as a whole. If the upper style maps only "hovered" and the lower one
// only "pressed", the upper map stays and the lower one's "pressed" entry is not added to it.
template <class T>
void takeUnder(std::optional<T>& over, const std::optional<T>& under) {
    if (!over) over = under;
}

}  // namespace

// Checks the fifteen fields that can hold a state map; the other four have one value for all
// states. A new state-mapped field must be added here as well as in resolve and merge, or a change
// of state could go unnoticed.
bool ButtonStyle::dependsOnState() const {
    return hasStates(color) || hasStates(bgcolor) || hasStates(overlayColor) || hasStates(shadowColor) ||
           hasStates(iconColor) || hasStates(elevation) || hasStates(iconSize) || hasStates(padding) ||
           hasStates(side) || hasStates(shape) || hasStates(textStyle) || hasStates(mouseCursor) ||
           hasStates(fixedSize) || hasStates(minimumSize) || hasStates(maximumSize);
}

ResolvedButtonStyle ButtonStyle::resolve(WidgetStates states) const {
    ResolvedButtonStyle r;
    r.color = resolveField(color, states);
    r.bgcolor = resolveField(bgcolor, states);
    r.overlayColor = resolveField(overlayColor, states);
    r.shadowColor = resolveField(shadowColor, states);
    r.iconColor = resolveField(iconColor, states);
    r.elevation = resolveField(elevation, states);
    r.iconSize = resolveField(iconSize, states);
    r.padding = resolveField(padding, states);
    r.side = resolveField(side, states);
    r.shape = resolveField(shape, states);
    r.textStyle = resolveField(textStyle, states);
    r.mouseCursor = resolveField(mouseCursor, states);
    r.fixedSize = resolveField(fixedSize, states);
    r.minimumSize = resolveField(minimumSize, states);
    r.maximumSize = resolveField(maximumSize, states);
    // From here on the fields hold no state map, so they are copied as they stand.
    r.animationDuration = animationDuration;
    r.alignment = alignment;
    r.enableFeedback = enableFeedback;
    r.visualDensity = visualDensity;
    return r;
}

ButtonStyle ButtonStyle::merge(const ButtonStyle& under) const {
    ButtonStyle s = *this;
    takeUnder(s.color, under.color);
    takeUnder(s.bgcolor, under.bgcolor);
    takeUnder(s.overlayColor, under.overlayColor);
    takeUnder(s.shadowColor, under.shadowColor);
    takeUnder(s.iconColor, under.iconColor);
    takeUnder(s.elevation, under.elevation);
    takeUnder(s.iconSize, under.iconSize);
    takeUnder(s.padding, under.padding);
    takeUnder(s.side, under.side);
    takeUnder(s.shape, under.shape);
    takeUnder(s.textStyle, under.textStyle);
    takeUnder(s.mouseCursor, under.mouseCursor);
    takeUnder(s.fixedSize, under.fixedSize);
    takeUnder(s.minimumSize, under.minimumSize);
    takeUnder(s.maximumSize, under.maximumSize);
    takeUnder(s.animationDuration, under.animationDuration);
    takeUnder(s.alignment, under.alignment);
    takeUnder(s.enableFeedback, under.enableFeedback);
    takeUnder(s.visualDensity, under.visualDensity);
    return s;
}

std::optional<ButtonStyle> parseButtonStyle(const Value& value, const Theme& theme, const ButtonStyleDefaults& d) {
    if (!value.isMap()) return std::nullopt;
    const ColorRoleSource* roles = &theme;
    ButtonStyle s;
    s.color = parseWidgetStateColor(value["color"], roles, d.color);
    s.bgcolor = parseWidgetStateColor(value["bgcolor"], roles, d.bgcolor);
    s.overlayColor = parseWidgetStateColor(value["overlay_color"], roles, d.overlayColor);
    s.shadowColor = parseWidgetStateColor(value["shadow_color"], roles, d.shadowColor);
    // ButtonStyleDefaults has no icon color, so states that the map leaves open stay empty. The
    // icon size, side, text style, cursor and size fields below work the same way.
    s.iconColor = parseWidgetStateColor(value["icon_color"], roles);
    s.elevation = parseWidgetStateDouble(value["elevation"], d.elevation);
    s.iconSize = parseWidgetStateDouble(value["icon_size"]);
    s.padding = parseWidgetStateEdgeInsets(value["padding"], d.padding);
    // An invalid outline marks a scheme that does not define one; onSurface then colors a side
    // given without a color.
    const QColor outline =
        theme.colorScheme.outline.isValid() ? theme.colorScheme.outline : theme.colorScheme.onSurface;
    s.side =
        parseWidgetState<BorderSide>(value["side"], [&](const Value& v) { return parseBorderSide(v, roles, outline); });
    s.shape = parseWidgetState<OutlinedShape>(
        value["shape"], [&](const Value& v) { return parseOutlinedBorder(v, roles); }, d.shape);
    s.textStyle = parseWidgetStateTextStyle(value["text_style"], roles);
    s.mouseCursor =
        parseWidgetState<MouseCursor>(value["mouse_cursor"], [](const Value& v) { return parseMouseCursor(v); });
    s.fixedSize = parseWidgetStateSize(value["fixed_size"]);
    s.minimumSize = parseWidgetStateSize(value["minimum_size"]);
    s.maximumSize = parseWidgetStateSize(value["maximum_size"]);
    s.animationDuration = parseDuration(value["animation_duration"]);
    s.alignment = parseAlignment(value["alignment"]);
    s.enableFeedback = parseBool(value["enable_feedback"]);
    s.visualDensity = parseVisualDensity(value["visual_density"]);
    return s;
}

// The result is a reference, not a copy, so the caller must keep both arguments alive while using
// it. Any inner style that is not nil wins, even one that is not a map, for which parseButtonStyle
// then gives none.
const Value& buttonStyleValue(const Value& internals, const Value& style) {
    if (internals.isMap()) {
        const Value& inner = internals["style"];
        if (!inner.isNil()) return inner;
    }
    return style;
}

ButtonStyleDefaults materialButtonStyleDefaults(const Theme& theme, std::optional<QColor> color,
                                                std::optional<QColor> bgcolor, double elevation) {
    ButtonStyleDefaults d;
    d.color = color.value_or(theme.colorScheme.primary);
    d.bgcolor = bgcolor.value_or(theme.colorScheme.surface);
    QColor overlay = theme.colorScheme.primary;
    overlay.setAlphaF(0.08f);
    d.overlayColor = overlay;
    d.shadowColor = theme.colorScheme.shadow.isValid() ? theme.colorScheme.shadow : QColor(Qt::black);
    d.elevation = elevation;
    // QMarginsF takes left, top, right, bottom, so this leaves no padding above or below.
    d.padding = QMarginsF(8, 0, 8, 0);
    OutlinedShape shape;
    if (theme.useMaterial3) {
        shape.type = OutlinedShapeType::Stadium;
    } else {
        shape.type = OutlinedShapeType::RoundedRectangle;
        shape.radius = BorderRadius::all(4);
    }
    d.shape = shape;
    return d;
}

}  // namespace korvel
