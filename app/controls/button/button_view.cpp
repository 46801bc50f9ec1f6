/*
 * Resolves a style for the current states and writes the outcome into a view, property by
 * property. An optional with a value overrides the property, and an empty one releases it, so each
 * call covers the full set and nothing lingers from an earlier style or state. Nothing is
 * remembered between calls: the caller has to run it again when the style, the states or the label
 * font change.
 */
#include "controls/button/button_view.h"

#include <limits>

namespace korvel {

namespace {

// The value of a state map's explicit "disabled" entry, if it has one.
template <class T>
std::optional<T> disabledEntry(const std::optional<WidgetStateValue<T>>& field) {
    if (!field) return std::nullopt;
    // Searches the raw entries because resolve could also answer with the map's default, which
    // must not replace the view's disabled colors.
    for (const auto& [state, value] : field->entries)
        if (state == WidgetState::Disabled) return value;
    return std::nullopt;
}

}  // namespace

double buttonCornerRadius(const OutlinedShape& shape) {
    switch (shape.type) {
        case OutlinedShapeType::Stadium:
        case OutlinedShapeType::Circle: return 9999;
        // Only the top left radius is used: corners of 4, 12, 12 and 4 all come out as 4.
        default: return shape.radius.topLeft;
    }
}

void applyButtonStyle(StyleView& view, const ButtonStyle* style, WidgetStates states, const QFont& labelFont) {
    // A null style resolves to all empty fields, which releases the overridden properties.
    const ResolvedButtonStyle r = style ? style->resolve(states) : ResolvedButtonStyle{};
    const bool disabled = states.contains(WidgetState::Disabled);
    view.override("contentColor", r.color);
    view.override("containerColor", r.bgcolor);
    view.override("overlayColor", r.overlayColor);
    view.set("literalOverlay", r.overlayColor.has_value());
    view.override("shadowColor", r.shadowColor);
    view.override("iconColor", r.iconColor);
    view.override("disabledContentColor", style && disabled ? disabledEntry(style->color) : std::nullopt);
    view.override("disabledContainerColor", style && disabled ? disabledEntry(style->bgcolor) : std::nullopt);
    view.override("elevation", r.elevation);
    // The elevation was already resolved with the hovered state where it applies, so one value
    // serves both properties.
    view.override("hoverElevation", r.elevation);
    view.override("iconSize", r.iconSize);
    if (r.padding) {
        view.override("leftPadding", std::optional<double>(r.padding->left()));
        view.override("rightPadding", std::optional<double>(r.padding->right()));
        view.override("topPadding", std::optional<double>(r.padding->top()));
        view.override("bottomPadding", std::optional<double>(r.padding->bottom()));
    } else {
        for (const char* p : {"leftPadding", "rightPadding", "topPadding", "bottomPadding"})
            view.override(p, std::optional<QVariant>());
    }
    std::optional<BorderSide> side = r.side;
    // The style's own side wins; the side carried by the shape only fills the gap.
    if (!side && r.shape && r.shape->side) side = r.shape->side;
    // An invisible side is still a given side: it writes transparent and width 0 to remove the
    // outline, whereas no side at all brings back the view's own.
    view.override("outlineColor",
                  side ? std::optional<QColor>(side->visible() ? side->color : QColor(Qt::transparent)) : std::nullopt);
    view.override("outlineWidth", side ? std::optional<double>(side->visible() ? side->width : 0.0) : std::nullopt);
    view.override("cornerRadius", r.shape ? std::optional<double>(buttonCornerRadius(*r.shape)) : std::nullopt);
    view.override("font", r.textStyle ? std::optional<QFont>(r.textStyle->applyTo(labelFont)) : std::nullopt);
    std::optional<QSizeF> minimum = r.minimumSize, maximum = r.maximumSize;
    // A fixed size replaces both limits: 120 by 40 becomes the minimum and the maximum, whatever
    // the other two fields say.
    if (r.fixedSize) minimum = maximum = r.fixedSize;
    view.override("minimumWidth", minimum ? std::optional<double>(minimum->width()) : std::nullopt);
    view.override("minimumHeight", minimum ? std::optional<double>(minimum->height()) : std::nullopt);
    view.override("maximumWidth", maximum ? std::optional<double>(maximum->width()) : std::nullopt);
    view.override("maximumHeight", maximum ? std::optional<double>(maximum->height()) : std::nullopt);
    // Converts microseconds to whole milliseconds: 250000 becomes 250, and 999 becomes 0.
    view.override("animationDuration",
                  r.animationDuration ? std::optional<int>(int(r.animationDuration->count() / 1000)) : std::nullopt);
    view.override("alignX", r.alignment ? std::optional<double>(r.alignment->x) : std::nullopt);
    view.override("alignY", r.alignment ? std::optional<double>(r.alignment->y) : std::nullopt);
}

}  // namespace korvel
