// Radii, border sides, borders and outlined shapes.
//
//   parseBorderRadius(10)                          -> every corner rounded by 10
//   parseBorderRadius({"top_left": 4})             -> only the top-left corner rounded
//   parseBorderSide({"color": "red", "width": 2})  -> 2 px red, stroke inside the edge
//   parseOutlinedBorder({"_type": "stadium"})      -> pill shape
//
// Colors inside are color texts parsed with the theme in force (when given).
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <optional>

#include "values/color.h"
#include "values/enums.h"

namespace korvel {

// Corner radii (circular). Each corner is clamped to the box when a path is made.
struct BorderRadius {
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;

    static constexpr BorderRadius all(double r) { return {r, r, r, r}; }
    bool isZero() const { return topLeft == 0 && topRight == 0 && bottomLeft == 0 && bottomRight == 0; }
    bool isUniform() const { return topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight; }
    bool operator==(const BorderRadius&) const = default;
};

struct BorderSide {
    static constexpr double kStrokeAlignInside = -1, kStrokeAlignCenter = 0, kStrokeAlignOutside = 1;
    QColor color = Qt::black;
    double width = 1;
    double strokeAlign = kStrokeAlignInside;  // -1 inside the edge, 0 centred on it, 1 outside
    BorderStyle style = BorderStyle::Solid;

    bool visible() const { return style != BorderStyle::None && width > 0; }
    bool operator==(const BorderSide&) const = default;
};

// Four sides; a missing side is drawn as no side.
struct Border {
    std::optional<BorderSide> top, right, bottom, left;
    // True when all four sides are present and equal (such a border can follow rounded corners).
    bool isUniform() const;
    bool operator==(const Border&) const = default;
};

enum class OutlinedShapeType { RoundedRectangle, Stadium, Circle, BeveledRectangle, ContinuousRectangle };

struct OutlinedShape {
    OutlinedShapeType type = OutlinedShapeType::RoundedRectangle;
    std::optional<BorderSide> side;
    BorderRadius radius;
    double eccentricity = 0;  // circles only: 0 a circle, up to 1 an ellipse filling the box

    // The outline of the shape in rect.
    QPainterPath path(const QRectF& rect) const;
    bool operator==(const OutlinedShape&) const = default;
};

// The shape of a bottom bar with a notch for a floating button.
struct NotchedShape {
    enum class Kind { Circular, Automatic };
    Kind kind = Kind::Circular;
    bool inverted = false;                                                  // circular only
    OutlinedShape host{OutlinedShapeType::ContinuousRectangle, {}, {}, 0};  // automatic only
    std::optional<OutlinedShape> guest;                                     // automatic only
    bool operator==(const NotchedShape&) const = default;
};

// A number: a circular radius of that size.
std::optional<double> parseRadius(const Value& value, std::optional<double> def = std::nullopt);
// A number for all four corners, or a map with "top_left", "top_right", "bottom_left", "bottom_right".
std::optional<BorderRadius> parseBorderRadius(const Value& value, std::optional<BorderRadius> def = std::nullopt);

// A map with "color" (default sideColor), "width" (1), "stroke_align" (-1) and "style" (solid); anything
// else gives the default.
std::optional<BorderSide> parseBorderSide(const Value& value, const ColorRoleSource* theme = nullptr,
                                          QColor sideColor = Qt::black, std::optional<BorderSide> def = std::nullopt);

// A map with "top", "right", "bottom", "left" border sides.
std::optional<Border> parseBorder(const Value& value, const ColorRoleSource* theme = nullptr,
                                  QColor sideColor = Qt::black, std::optional<Border> def = std::nullopt);

// A map with "_type" (roundedrectangle, stadium, circle, beveledrectangle, continuousrectangle; any case),
// "side", "radius" and "eccentricity". Another type, or a value that is not a map, gives the default.
std::optional<OutlinedShape> parseOutlinedBorder(const Value& value, const ColorRoleSource* theme = nullptr,
                                                 std::optional<OutlinedShape> def = std::nullopt);
inline std::optional<OutlinedShape> parseShape(const Value& value, const ColorRoleSource* theme = nullptr,
                                               std::optional<OutlinedShape> def = std::nullopt) {
    return parseOutlinedBorder(value, theme, def);
}

// A map with "_type" "circular" ("inverted") or "auto" ("host", "guest"); anything else gives none.
std::optional<NotchedShape> parseNotchedShape(const Value& value, const ColorRoleSource* theme = nullptr);

// Path helpers shared by shapes and box decorations.
QPainterPath roundedRectPath(const QRectF& rect, const BorderRadius& radius);
QPainterPath beveledRectPath(const QRectF& rect, const BorderRadius& radius);
QPainterPath continuousRectPath(const QRectF& rect, const BorderRadius& radius);

}  // namespace korvel
