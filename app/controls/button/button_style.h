// The button style value ("style" of buttons, menus, tiles, dropdowns and the button themes) and its
// resolution against the interaction state.
//
//   ButtonStyle style = parseButtonStyle(control.property("style"), theme, defaults);
//   ResolvedButtonStyle now = style.resolve(states);   // states: hovered, pressed, focused, disabled...
//
// Every field is optional: a field the style does not give is left to the look of the button's kind (the
// style component's own theme binding). A field given as a state map ({"hovered": "red"}) resolves in the
// order the Python program sent its entries; the states the map does not cover take the map's "default"
// entry, else the ButtonStyleDefaults value of that field (the control's `color`, `bgcolor`, `elevation`
// and the Material 3 values), else nothing. A plain value stands for every state.
//
// Styles stack: merge() lays one style over another field by field (a control's style over the button
// theme's style). ButtonInteraction (button_interaction.h) follows the interaction state of a view;
// applyButtonStyle (button_view.h) writes a resolved style into a ButtonBase-like view.
#pragma once

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <optional>

#include "protocol/value.h"
#include "values/animation.h"
#include "values/border.h"
#include "values/geometry.h"
#include "values/mouse_cursor.h"
#include "values/text_style.h"
#include "values/theme.h"
#include "values/widget_state.h"

namespace korvel {

// The values a state map falls back to for the states it does not cover (none: the map's own default).
struct ButtonStyleDefaults {
    std::optional<QColor> color, bgcolor, overlayColor, shadowColor;
    std::optional<double> elevation;
    std::optional<QMarginsF> padding;
    std::optional<OutlinedShape> shape;
};

// The style with every state map resolved for one set of states.
struct ResolvedButtonStyle {
    std::optional<QColor> color, bgcolor, overlayColor, shadowColor, iconColor;
    std::optional<double> elevation, iconSize;
    std::optional<QMarginsF> padding;
    std::optional<BorderSide> side;
    std::optional<OutlinedShape> shape;
    std::optional<TextStyle> textStyle;
    std::optional<MouseCursor> mouseCursor;
    std::optional<QSizeF> fixedSize, minimumSize, maximumSize;
    std::optional<Micros> animationDuration;
    std::optional<Alignment> alignment;
    std::optional<bool> enableFeedback;
    std::optional<VisualDensity> visualDensity;

    bool operator==(const ResolvedButtonStyle&) const = default;
};

struct ButtonStyle {
    std::optional<WidgetStateValue<QColor>> color, bgcolor, overlayColor, shadowColor, iconColor;
    std::optional<WidgetStateValue<double>> elevation, iconSize;
    std::optional<WidgetStateValue<QMarginsF>> padding;
    std::optional<WidgetStateValue<BorderSide>> side;
    std::optional<WidgetStateValue<OutlinedShape>> shape;
    std::optional<WidgetStateValue<TextStyle>> textStyle;
    std::optional<WidgetStateValue<MouseCursor>> mouseCursor;
    std::optional<WidgetStateValue<QSizeF>> fixedSize, minimumSize, maximumSize;
    std::optional<Micros> animationDuration;
    std::optional<Alignment> alignment;
    std::optional<bool> enableFeedback;
    std::optional<VisualDensity> visualDensity;

    bool operator==(const ButtonStyle&) const = default;

    // Whether any field depends on the interaction state (a state map with entries).
    bool dependsOnState() const;
    ResolvedButtonStyle resolve(WidgetStates states) const;
    // This style with the fields it does not give taken from `under`.
    ButtonStyle merge(const ButtonStyle& under) const;
};

// Reads a style map (keys as listed in ButtonStyle, snake case: "overlay_color", "text_style"...). A value
// that is not a map gives none. Colors resolve against the theme; a side without a color takes the theme's
// outline color.
std::optional<ButtonStyle> parseButtonStyle(const Value& value, const Theme& theme,
                                            const ButtonStyleDefaults& defaults = {});

// The style of a control: the "style" entry of its `_internals` map when present, else its "style".
const Value& buttonStyleValue(const Value& internals, const Value& style);

// The Material 3 defaults of a styled button (ButtonControl): foreground `color`, background `bgcolor`,
// overlay the primary color at 8 %, the theme's shadow color, elevation `elevation`, padding 8 left and
// right, no outline, and a stadium (Material 3) or 4-rounded rectangle (Material 2).
ButtonStyleDefaults materialButtonStyleDefaults(const Theme& theme, std::optional<QColor> color,
                                                std::optional<QColor> bgcolor, double elevation);

}  // namespace korvel
