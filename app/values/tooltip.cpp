/*
 * Turns loosely typed control values into Tooltip and Badge structs. Each parser takes a short
 * form, which supplies just the text, and a full form read property by property: a map for a
 * tooltip, a control for a badge. A tooltip's background is settled in layers, from the default
 * through "bgcolor" to the color inside "decoration", the last one set winning. Nothing is shown
 * or laid out here.
 */
#include "tooltip.h"

#include "color.h"
#include "numbers.h"
#include "parent_notify.h"
#include "protocol/qt_text.h"
#include "session/control.h"

namespace korvel {

std::optional<Tooltip> parseTooltip(const Value& value, const ColorRoleSource* theme, bool darkTheme,
                                    const AssetContext& assets) {
    Tooltip t;
    const QColor defaultBg = QColor::fromRgba(darkTheme ? 0xFFFFFFFF : *materialColor("grey", 700));
    if (value.isString()) {
        t.message = toQString(value.asString());
        t.decoration.color = defaultBg;
        t.decoration.borderRadius = BorderRadius::all(4);
        t.waitDuration = std::chrono::milliseconds(800);
        return t;
    }
    if (!value.isMap()) return std::nullopt;
    if (const Value& m = value["message"]; m.isString()) t.message = toQString(m.asString());
    t.decoration.color = parseColor(value["bgcolor"], theme, defaultBg);
    t.decoration.borderRadius = BorderRadius::all(4);
    // Fields the given decoration leaves unset keep the base, so one with just a border still has
    // the background color and the radius of 4.
    if (auto d = parseBoxDecoration(value["decoration"], assets, theme)) {
        if (d->color) t.decoration.color = d->color;
        if (d->borderRadius) t.decoration.borderRadius = d->borderRadius;
        if (d->border) t.decoration.border = d->border;
        if (!d->shadows.empty()) t.decoration.shadows = d->shadows;
        if (d->gradient) t.decoration.gradient = d->gradient;
        if (d->image) t.decoration.image = d->image;
        t.decoration.shape = d->shape;
        // Comes after the radius was copied, so a circle loses the default radius and also one set
        // in the same decoration.
        if (d->shape == BoxShape::Circle) t.decoration.borderRadius.reset();
        if (d->blendMode) t.decoration.blendMode = d->blendMode;
    }
    t.textStyle = parseTextStyle(value["text_style"], theme);
    t.textAlign = parseEnum<TextAlign>(value["text_align"]);
    t.padding = parseEdgeInsets(value["padding"]);
    t.margin = parseEdgeInsets(value["margin"]);
    t.sizeConstraints = parseBoxConstraints(value["size_constraints"]);
    t.verticalOffset = parseDouble(value["vertical_offset"]);
    t.preferBelow = parseBool(value["prefer_below"]);
    t.excludeFromSemantics = parseBool(value["exclude_from_semantics"]);
    t.enableFeedback = parseBool(value["enable_feedback"]);
    t.tapToDismiss = parseBool(value["tap_to_dismiss"], true);
    // No default is passed, so the 800 ms wait of the text form does not carry over to maps.
    t.waitDuration = parseDuration(value["wait_duration"]);
    t.showDuration = parseDuration(value["show_duration"]);
    t.exitDuration = parseDuration(value["exit_duration"]);
    t.triggerMode = parseEnum<TooltipTriggerMode>(value["trigger_mode"]);
    t.mouseCursor = parseMouseCursor(value["mouse_cursor"]);
    return t;
}

std::optional<Badge> parseBadge(const Value& value, const ColorRoleSource* theme) {
    if (value.isNil()) return std::nullopt;
    Badge b;
    if (!value.isControl()) {
        b.labelText = QString::fromStdString(value.toString());
        return b;
    }
    const ControlPtr c = value.asControl();
    // From here on the value is a badge control; the text form has returned already and has
    // nothing to watch.
    notifyParentOnChange(c);
    // A nil label fills neither label field, and that is the state isSmallDot() reports as a plain
    // dot.
    const Value& label = c->property("label");
    if (label.isControl())
        b.labelControl = Control::unwrapComponent(label.asControl());
    else if (!label.isNil())
        b.labelText = QString::fromStdString(label.toString());
    b.labelVisible = parseBool(c->property("label_visible"), true);
    b.offset = parseOffset(c->property("offset"));
    b.alignment = parseAlignment(c->property("alignment"));
    b.bgcolor = parseColor(c->property("bgcolor"), theme);
    b.textColor = parseColor(c->property("text_color"), theme);
    b.textStyle = parseTextStyle(c->property("text_style"), theme);
    b.largeSize = parseDouble(c->property("large_size"));
    b.smallSize = parseDouble(c->property("small_size"));
    b.padding = parseEdgeInsets(c->property("padding"));
    return b;
}

}  // namespace korvel
