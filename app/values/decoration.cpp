/*
 * Turns wire values into decoration structs and gives the outline of a decorated box.
 * parseBoxDecoration is the top level: it passes the theme to the parts that hold colors and the
 * asset context to the image parser, which in turn uses the color filter parser. A value that is
 * not a map gives the caller's default or nothing, except for blurs, which also come as numbers
 * and lists.
 */
#include "decoration.h"

#include "numbers.h"

namespace korvel {

QPainterPath BoxDecoration::path(const QRectF& rect) const {
    if (shape == BoxShape::Circle) {
        // The circle takes the shorter side as its diameter and is centred: a 100 x 40 rect gives
        // a circle of 40 from x = 30 to 70.
        const double d = std::min(rect.width(), rect.height());
        QPainterPath p;
        p.addEllipse(QRectF(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d));
        return p;
    }
    return roundedRectPath(rect, borderRadius.value_or(BorderRadius{}));
}

std::optional<ColorFilter> parseColorFilter(const Value& value, const ColorRoleSource* theme,
                                            std::optional<ColorFilter> def) {
    if (!value.isMap()) return def;
    auto color = parseColor(value["color"], theme);
    auto mode = parseEnum<BlendMode>(value["blend_mode"]);
    if (!color || !mode) return def;
    return ColorFilter{*color, *mode};
}

std::optional<Blur> parseBlur(const Value& value, std::optional<Blur> def) {
    // Nil has to be handled first; otherwise it would reach the last return and become a zero blur
    // instead of the default.
    if (value.isNil()) return def;
    if (value.isNumber()) return Blur{value.toDouble(), value.toDouble(), {}};
    if (value.isList()) {
        const List& l = *value.asList();
        if (l.empty()) return Blur{};
        const double x = parseDouble(l[0], 0.0);
        // A lone entry sets both directions: [4] gives 4, 4 and [4, 2] gives 4, 2. The map form
        // below does not carry sigma_x over to sigma_y.
        return Blur{x, l.size() > 1 ? parseDouble(l[1], 0.0) : x, {}};
    }
    if (value.isMap())
        return Blur{parseDouble(value["sigma_x"], 0.0), parseDouble(value["sigma_y"], 0.0),
                    parseEnum<TileMode>(value["tile_mode"])};
    return Blur{};
}

std::optional<DecorationImage> parseDecorationImage(const Value& value, const AssetContext& assets,
                                                    const ColorRoleSource* theme) {
    if (!value.isMap()) return std::nullopt;
    auto src = parseImageSource(value["src"], assets);
    if (!src) return std::nullopt;
    DecorationImage img;
    img.src = std::move(*src);
    img.colorFilter = parseColorFilter(value["color_filter"], theme);
    img.fit = parseEnum<BoxFit>(value["fit"]);
    img.alignment = parseAlignment(value["alignment"], Alignment::center()).value();
    img.repeat = parseEnum(value["repeat"], ImageRepeat::NoRepeat);
    img.matchTextDirection = parseBool(value["match_text_direction"], false);
    img.scale = parseDouble(value["scale"], 1.0);
    img.opacity = parseDouble(value["opacity"], 1.0);
    img.filterQuality = parseEnum(value["filter_quality"], FilterQuality::Medium);
    img.invertColors = parseBool(value["invert_colors"], false);
    img.antiAlias = parseBool(value["anti_alias"], false);
    return img;
}

std::optional<BoxDecoration> parseBoxDecoration(const Value& value, const AssetContext& assets,
                                                const ColorRoleSource* theme, std::optional<BoxDecoration> def) {
    if (!value.isMap()) return def;
    BoxDecoration d;
    d.color = parseColor(value["bgcolor"], theme);
    d.gradient = parseGradient(value["gradient"], theme);
    d.image = parseDecorationImage(value["image"], assets, theme);
    d.border = parseBorder(value["border"], theme, QColor(Qt::black));
    d.shape = parseEnum(value["shape"], BoxShape::Rectangle);
    // The shape must be known before this point, as a circle ignores border_radius.
    if (d.shape != BoxShape::Circle) d.borderRadius = parseBorderRadius(value["border_radius"]);
    d.shadows = parseBoxShadows(value["shadows"], theme).value_or(std::vector<BoxShadow>{});
    // Runs after color and gradient are parsed, because a blend mode is dropped when there is
    // neither.
    if (d.color || d.gradient) d.blendMode = parseEnum<BlendMode>(value["blend_mode"]);
    return d;
}

}  // namespace korvel
