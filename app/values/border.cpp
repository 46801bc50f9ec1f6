/*
 * Reads radii, sides, borders and shapes from protocol values and builds the outlines used to draw
 * them. The parsers nest: a notched shape reads outlined shapes, which read a side and radii, and
 * a border reads four sides, with the theme handed down for colors. A parsed shape becomes a
 * painter path on request for a given rectangle. The three corner-based outlines first pass their
 * radii through one shared clamp, so the stored radii may be larger than the box allows.
 */
#include "border.h"

#include <algorithm>

#include "numbers.h"
#include "parse_support.h"

namespace korvel {

namespace {

constexpr std::array<std::pair<std::string_view, OutlinedShapeType>, 5> kShapeTypes{{
    {"roundedrectangle", OutlinedShapeType::RoundedRectangle},
    {"stadium", OutlinedShapeType::Stadium},
    {"circle", OutlinedShapeType::Circle},
    {"beveledrectangle", OutlinedShapeType::BeveledRectangle},
    {"continuousrectangle", OutlinedShapeType::ContinuousRectangle},
}};

// Corner radii scaled down together so that neighbouring corners never overlap.
BorderRadius clampRadius(const QRectF& rect, BorderRadius r) {
    // Negative radii become 0 before the sums are taken, because they could hide an overlap: on an
    // edge 10 wide, -5 and 12 would sum to 7 and seem to fit.
    auto nonNeg = [](double v) { return std::max(0.0, v); };
    r = {nonNeg(r.topLeft), nonNeg(r.topRight), nonNeg(r.bottomLeft), nonNeg(r.bottomRight)};
    double scale = 1;
    auto fit = [&](double sum, double room) {
        // The smallest factor needed by any edge is kept and applied to every corner, which
        // preserves their proportions. In a 100 by 40 box with radii of 30, the left and right
        // edges need 60 but have 40, so the scale is 2/3 and each radius becomes 20. The sum > 0
        // test prevents a division by zero when the rectangle has a negative size.
        if (sum > room && sum > 0) scale = std::min(scale, room / sum);
    };
    fit(r.topLeft + r.topRight, rect.width());
    fit(r.bottomLeft + r.bottomRight, rect.width());
    fit(r.topLeft + r.bottomLeft, rect.height());
    fit(r.topRight + r.bottomRight, rect.height());
    return {r.topLeft * scale, r.topRight * scale, r.bottomLeft * scale, r.bottomRight * scale};
}

}  // namespace

bool Border::isUniform() const {
    // The presence tests come first, so the comparisons after them dereference filled optionals.
    return top && right && bottom && left && *top == *right && *top == *bottom && *top == *left;
}

QPainterPath roundedRectPath(const QRectF& rect, const BorderRadius& radius) {
    QPainterPath p;
    const BorderRadius r = clampRadius(rect, radius);
    if (r.isZero()) {
        p.addRect(rect);
        return p;
    }
    const double l = rect.left(), t = rect.top(), ri = rect.right(), b = rect.bottom();
    // The outline runs clockwise from the right end of the top-left corner, each line stopping one
    // radius short of the next corner.
    p.moveTo(l + r.topLeft, t);
    p.lineTo(ri - r.topRight, t);
    // arcTo takes the bounding square of the whole circle, hence twice the radius, then a start
    // angle and a sweep. Angles count counter-clockwise from three o'clock, so 90 with -90 goes
    // clockwise from the top of the circle to its right side. With a zero radius the line before
    // has already reached the corner.
    if (r.topRight > 0) p.arcTo(ri - 2 * r.topRight, t, 2 * r.topRight, 2 * r.topRight, 90, -90);
    p.lineTo(ri, b - r.bottomRight);
    if (r.bottomRight > 0)
        p.arcTo(ri - 2 * r.bottomRight, b - 2 * r.bottomRight, 2 * r.bottomRight, 2 * r.bottomRight, 0, -90);
    p.lineTo(l + r.bottomLeft, b);
    if (r.bottomLeft > 0) p.arcTo(l, b - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft, 270, -90);
    p.lineTo(l, t + r.topLeft);
    if (r.topLeft > 0) p.arcTo(l, t, 2 * r.topLeft, 2 * r.topLeft, 180, -90);
    p.closeSubpath();
    return p;
}

QPainterPath beveledRectPath(const QRectF& rect, const BorderRadius& radius) {
    const BorderRadius r = clampRadius(rect, radius);
    const double l = rect.left(), t = rect.top(), ri = rect.right(), b = rect.bottom();
    QPainterPath p;
    // Each corner is cut by a straight line between the points one radius away along its two
    // edges. For a zero radius those points coincide, so square corners need no special case.
    p.moveTo(l + r.topLeft, t);
    p.lineTo(ri - r.topRight, t);
    p.lineTo(ri, t + r.topRight);
    p.lineTo(ri, b - r.bottomRight);
    p.lineTo(ri - r.bottomRight, b);
    p.lineTo(l + r.bottomLeft, b);
    p.lineTo(l, b - r.bottomLeft);
    p.lineTo(l, t + r.topLeft);
    p.closeSubpath();
    return p;
}

QPainterPath continuousRectPath(const QRectF& rect, const BorderRadius& radius) {
    // Each corner is one cubic whose control points sit on the corner itself: a smoother, squarer
    // transition than a circular arc of the same extent.
    const BorderRadius r = clampRadius(rect, radius);
    const double l = rect.left(), t = rect.top(), ri = rect.right(), b = rect.bottom();
    QPainterPath p;
    // Starts below the top-left corner, so here each corner curve comes before the edge that
    // follows it. With a zero radius the curve collapses onto the corner point.
    p.moveTo(l, t + r.topLeft);
    p.cubicTo(l, t, l, t, l + r.topLeft, t);
    p.lineTo(ri - r.topRight, t);
    p.cubicTo(ri, t, ri, t, ri, t + r.topRight);
    p.lineTo(ri, b - r.bottomRight);
    p.cubicTo(ri, b, ri, b, ri - r.bottomRight, b);
    p.lineTo(l + r.bottomLeft, b);
    p.cubicTo(l, b, l, b, l, b - r.bottomLeft);
    p.closeSubpath();
    return p;
}

QPainterPath OutlinedShape::path(const QRectF& rect) const {
    switch (type) {
        case OutlinedShapeType::RoundedRectangle: return roundedRectPath(rect, radius);
        case OutlinedShapeType::Stadium: {
            QPainterPath p;
            // Half the shorter side makes the ends full semicircles: a 100 by 40 box gets a radius
            // of 20. The shape's own radius is not used.
            double r = std::min(rect.width(), rect.height()) / 2;
            p.addRoundedRect(rect, r, r);
            return p;
        }
        case OutlinedShapeType::Circle: {
            const double shortest = std::min(rect.width(), rect.height());
            const double e = std::clamp(eccentricity, 0.0, 1.0);
            // Each dimension grows from the shorter side towards its full size. In a 100 by 40 box
            // with eccentricity 0.5, the width is 40 + 60 * 0.5 = 70 and the height stays 40.
            const double w = shortest + (rect.width() - shortest) * e;
            const double h = shortest + (rect.height() - shortest) * e;
            QPainterPath p;
            p.addEllipse(QRectF(rect.center().x() - w / 2, rect.center().y() - h / 2, w, h));
            return p;
        }
        case OutlinedShapeType::BeveledRectangle: return beveledRectPath(rect, radius);
        case OutlinedShapeType::ContinuousRectangle: return continuousRectPath(rect, radius);
    }
    return {};
}

std::optional<double> parseRadius(const Value& value, std::optional<double> def) {
    if (value.isNumber()) return value.toDouble();
    return def;
}

std::optional<BorderRadius> parseBorderRadius(const Value& value, std::optional<BorderRadius> def) {
    if (value.isNumber()) return BorderRadius::all(value.toDouble());
    if (!value.isMap()) return def;
    // Corners are read one by one, so a missing or non-numeric entry leaves that corner square and
    // the others intact.
    return BorderRadius{parseRadius(value["top_left"]).value_or(0), parseRadius(value["top_right"]).value_or(0),
                        parseRadius(value["bottom_left"]).value_or(0), parseRadius(value["bottom_right"]).value_or(0)};
}

std::optional<BorderSide> parseBorderSide(const Value& value, const ColorRoleSource* theme, QColor sideColor,
                                          std::optional<BorderSide> def) {
    if (!value.isMap()) return def;
    BorderSide side;
    side.color = parseColor(value["color"], theme, sideColor).value_or(sideColor);
    side.width = parseDouble(value["width"], 1.0);
    side.strokeAlign = parseDouble(value["stroke_align"], BorderSide::kStrokeAlignInside);
    side.style = parseEnum(value["style"], BorderStyle::Solid);
    return side;
}

std::optional<Border> parseBorder(const Value& value, const ColorRoleSource* theme, QColor sideColor,
                                  std::optional<Border> def) {
    if (!value.isMap()) return def;
    Border b;
    // No default is passed for a side, so an entry that is not a map leaves that side empty. An
    // empty map thus gives a border without sides, not def.
    b.top = parseBorderSide(value["top"], theme, sideColor);
    b.right = parseBorderSide(value["right"], theme, sideColor);
    b.bottom = parseBorderSide(value["bottom"], theme, sideColor);
    b.left = parseBorderSide(value["left"], theme, sideColor);
    return b;
}

std::optional<OutlinedShape> parseOutlinedBorder(const Value& value, const ColorRoleSource* theme,
                                                 std::optional<OutlinedShape> def) {
    if (!value.isMap()) return def;
    auto type = matchName(kShapeTypes, value["_type"]);
    if (!type) return def;
    OutlinedShape s;
    s.type = *type;
    s.side = parseBorderSide(value["side"], theme);
    s.radius = parseBorderRadius(value["radius"]).value_or(BorderRadius{});
    // Read for circles alone, so other shapes keep 0 and compare equal whatever their map holds
    // under this key.
    if (s.type == OutlinedShapeType::Circle) s.eccentricity = parseDouble(value["eccentricity"], 0.0);
    return s;
}

std::optional<NotchedShape> parseNotchedShape(const Value& value, const ColorRoleSource* theme) {
    if (!value.isMap()) return std::nullopt;
    const Value& type = value["_type"];
    if (!type.isString()) return std::nullopt;
    NotchedShape n;
    if (equalsIgnoreCase(type.asString(), "circular")) {
        n.kind = NotchedShape::Kind::Circular;
        n.inverted = parseBool(value["inverted"], false);
        return n;
    }
    if (equalsIgnoreCase(type.asString(), "auto")) {
        n.kind = NotchedShape::Kind::Automatic;
        // Without a usable host entry, the host keeps its initial continuous rectangle with zero
        // radii. The guest has no such fallback and stays empty.
        if (auto host = parseOutlinedBorder(value["host"], theme)) n.host = *host;
        n.guest = parseOutlinedBorder(value["guest"], theme);
        return n;
    }
    return std::nullopt;
}

}  // namespace korvel
