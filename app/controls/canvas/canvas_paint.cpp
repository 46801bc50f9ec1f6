/*
 * Turns the loosely typed values of canvas shapes into Qt pens, brushes and painter paths.
 * parseCanvasPaint reads a paint map and calls parseCanvasGradient for its gradient, while
 * addPathElements appends a list of path elements, using arcToPoint and conicTo for the curves
 * QPainterPath has no direct call for. Both helpers start from the path's current position, so the
 * order of elements matters. dashPath works on a finished path and cuts it into separate dashes.
 * Most odd values fall back to defaults, but invalid gradient colors, missing gradient offsets and
 * path numbers that are not finite throw KorvelError.
 */
#include "controls/canvas/canvas_paint.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "protocol/korvel_error.h"
#include "values/color.h"
#include "values/geometry.h"
#include "values/numbers.h"

namespace korvel {

namespace {

// Bounds the recursion of nested subpaths; elements below this depth add nothing.
constexpr int kMaxSubPathDepth = 16;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lower case makes type and style names match in any casing. A value that is not a string becomes
// empty text, which matches no name and so selects the default branch.
std::string textOf(const Value& v) { return v.isString() ? lower(std::string(v.asString())) : std::string(); }

// Infinity and not-a-number also give the default, so callers get a finite number as long as their
// default is one.
double num(const Map& m, const char* key, double def = 0) {
    const double v = parseDouble(m.get(key), def);
    return std::isfinite(v) ? v : def;
}

// A coordinate as given (not-a-number included): the painter refuses paths that are not finite.
double coord(const Map& m, const char* key) { return parseDouble(m.get(key), 0.0); }

bool flag(const Map& m, const char* key, bool def) {
    const Value& v = m.get(key);
    if (v.isNil()) return def;
    return parseBool(v, def);
}

QGradient::Spread spread(const Value& v) {
    switch (parseEnum<TileMode>(v, TileMode::Clamp)) {
        case TileMode::Repeated: return QGradient::RepeatSpread;
        case TileMode::Mirror: return QGradient::ReflectSpread;
        default: return QGradient::PadSpread;
    }
}

QPointF requiredOffset(const Map& m, const char* key) {
    auto p = parseOffset(m.get(key));
    if (!p) throw KorvelError(std::string("Gradient \"") + key + "\" must be an offset.");
    return *p;
}

}  // namespace

// A width of 0 draws a hairline: the pen is cosmetic with width 1, so it stays one pixel wide at
// any painter scale.
QPen CanvasPaint::pen() const {
    QPen pen(brush(), strokeWidth, Qt::SolidLine, cap, join);
    pen.setMiterLimit(miterLimit);
    pen.setCosmetic(strokeWidth <= 0);
    if (strokeWidth <= 0) pen.setWidthF(1);
    return pen;
}

// One finite positive entry is enough. dashPath() relies on this, since it could not advance along
// the path without one.
bool CanvasPaint::dashed() const {
    for (double d : dashes)
        if (d > 0 && std::isfinite(d)) return true;
    return false;
}

// Gives nullopt for a value that is not a map or has an unknown type, so the caller can paint with
// the plain color. An unreadable color throws instead of being skipped, which would shift the
// later colors against their stops.
std::optional<QBrush> parseCanvasGradient(const Value& value, const ColorRoleSource* theme) {
    if (!value.isMap()) return std::nullopt;
    const Map& m = *value.asMap();
    const std::string type = textOf(m.get("_type"));
    std::vector<QColor> colors;
    if (m.get("colors").isList())
        for (const Value& c : *m.get("colors").asList()) {
            auto color = parseColor(c, theme);
            if (!color) throw KorvelError("Invalid gradient color: " + c.toString());
            colors.push_back(*color);
        }
    std::vector<double> stops;
    if (m.get("color_stops").isList())
        for (const Value& s : *m.get("color_stops").asList())
            if (auto d = parseDouble(s)) stops.push_back(*d);
    QGradientStops gradientStops;
    // Given stops count only when there is one for each color; otherwise colors are spread evenly,
    // three of them at 0, 0.5 and 1. The single color case avoids dividing by zero.
    const bool useStops = !stops.empty() && stops.size() == colors.size();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double at = useStops ? stops[i] : (colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1));
        gradientStops.append({std::clamp(at, 0.0, 1.0), colors[i]});
    }
    const auto finish = [&](QGradient& g) {
        g.setStops(gradientStops);
        g.setSpread(spread(m.get("tile_mode")));
        return QBrush(g);
    };
    if (type == "linear") {
        QLinearGradient g(requiredOffset(m, "begin"), requiredOffset(m, "end"));
        return finish(g);
    }
    if (type == "radial") {
        const QPointF center = requiredOffset(m, "center");
        const double radius = num(m, "radius");
        const std::optional<QPointF> focal = parseOffset(m.get("focal"));
        QRadialGradient g(center, radius, focal.value_or(center), num(m, "focal_radius"));
        return finish(g);
    }
    if (type == "sweep") {
        const QPointF center = requiredOffset(m, "center");
        const double start = num(m, "start_angle"), end = num(m, "end_angle", 0);
        const double rotation = num(m, "rotation");
        // QConicalGradient turns counter-clockwise from three o'clock over the whole circle; the sweep
        // turns clockwise between its angles. Stops are mapped into that span of the circle.
        const double span = end > start ? end - start : 2 * std::numbers::pi;
        // Qt wants degrees and the opposite direction of turn, hence the conversion from radians
        // and the minus sign.
        QConicalGradient g(center, -(start + rotation) * 180 / std::numbers::pi);
        // For a sweep of a quarter turn, stop 0 maps to 1 and stop 1 to 1 - 0.25 = 0.75, which is
        // 270 degrees counter-clockwise and so 90 degrees clockwise from the start. An end angle
        // not above the start means the full circle.
        QGradientStops mapped;
        for (const auto& s : gradientStops)
            mapped.append({1.0 - std::clamp(s.first * span / (2 * std::numbers::pi), 0.0, 1.0), s.second});
        // The mapping turns rising positions into falling ones, and Qt expects stops in ascending
        // order.
        std::reverse(mapped.begin(), mapped.end());
        g.setStops(mapped);
        return QBrush(g);
    }
    return std::nullopt;
}

// A value that is not a map gives the default paint, and an unreadable color keeps the default
// color. Errors from the gradient pass through to the caller.
CanvasPaint parseCanvasPaint(const Value& value, const ColorRoleSource* theme) {
    CanvasPaint paint;
    if (!value.isMap()) return paint;
    const Map& m = *value.asMap();
    if (auto c = parseColor(m.get("color"), theme)) paint.color = *c;
    paint.blendMode = parseEnum<BlendMode>(m.get("blend_mode"), BlendMode::SrcOver);
    paint.antiAlias = flag(m, "anti_alias", true);
    if (!m.get("blur_image").isNil()) paint.blur = parseBlur(m.get("blur_image"));
    paint.gradient = parseCanvasGradient(m.get("gradient"), theme);
    paint.miterLimit = num(m, "stroke_miter_limit", 4);
    // Negative widths become 0, which pen() draws as a hairline.
    paint.strokeWidth = std::max(0.0, num(m, "stroke_width", 0));
    const std::string cap = textOf(m.get("stroke_cap"));
    paint.cap = cap == "round" ? Qt::RoundCap : cap == "square" ? Qt::SquareCap : Qt::FlatCap;
    const std::string join = textOf(m.get("stroke_join"));
    paint.join = join == "round" ? Qt::RoundJoin : join == "bevel" ? Qt::BevelJoin : Qt::MiterJoin;
    // Anything but "stroke" fills, a missing style included.
    paint.stroke = textOf(m.get("style")) == "stroke";
    if (m.get("stroke_dash_pattern").isList())
        for (const Value& d : *m.get("stroke_dash_pattern").asList())
            if (d.isNumber()) paint.dashes.push_back(parseDouble(d, 0.0));
    return paint;
}

// Appends an elliptical arc from the current position to `to` as cubic curves. Degenerate input,
// such as a zero radius or equal end points, becomes a straight line, so the path still reaches
// `to`.
void arcToPoint(QPainterPath& path, QPointF to, double rx, double ry, double rotationDegrees, bool largeArc,
                bool clockwise) {
    const QPointF from = path.currentPosition();
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(rotationDegrees)) {
        path.lineTo(to);
        return;
    }
    rx = std::abs(rx), ry = std::abs(ry);
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    // The endpoint-to-centre conversion of the SVG arc (implementation notes of the SVG standard).
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too small to span the two points grow in proportion until they just do. From (0,0) to
    // (10,0) with radius 2, lambda is 25 / 4 = 6.25, so both radii are multiplied by 2.5 to 5 and
    // the centre falls at (5,0).
    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can push the numerator slightly below zero after the radii were enlarged, and the
    // square root must not see that.
    double coef = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    // Screen coordinates (y down): the SVG sweep flag 1 is clockwise on screen.
    if (largeArc == clockwise) coef = -coef;
    const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    const auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the short way round, between minus and plus half a turn. A full turn is added or
    // taken away when its sign disagrees with the wanted direction: -90 degrees becomes 270 when
    // clockwise.
    if (clockwise && delta < 0) delta += 2 * std::numbers::pi;
    if (!clockwise && delta > 0) delta -= 2 * std::numbers::pi;
    // Cubic segments of at most a quarter turn each.
    const int segments = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    // The 1e-9 above keeps an exact half turn at two segments when rounding puts it a hair over.
    const double step = delta / segments;
    // The usual handle length for a cubic that follows a circular arc, about 0.5523 of the radius
    // for a quarter turn.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const auto point = [&](double t) {
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        return QPointF(cosPhi * x - sinPhi * y + cx, sinPhi * x + cosPhi * y + cy);
    };
    const auto derivative = [&](double t) {
        const double x = -rx * std::sin(t), y = ry * std::cos(t);
        return QPointF(cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y);
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        const double t2 = t + step;
        // The last segment ends on `to` itself, so rounding leaves no gap before the next element.
        const QPointF p1 = point(t), p2 = i + 1 == segments ? to : point(t2);
        path.cubicTo(p1 + k * derivative(t), point(t2) - k * derivative(t2), p2);
        t = t2;
    }
}

// Appends a weighted quadratic curve from the current position. Weight 1 is an ordinary quadratic
// and goes to Qt as it is; a weight that is negative or not finite is treated as 1.
void conicTo(QPainterPath& path, QPointF c, QPointF to, double weight) {
    const QPointF from = path.currentPosition();
    if (!std::isfinite(weight) || weight < 0) weight = 1;
    if (std::abs(weight - 1) < 1e-9) {
        path.quadTo(c, to);
        return;
    }
    // A rational quadratic, flattened: enough segments for the curve's length.
    const double length = QLineF(from, c).length() + QLineF(c, to).length();
    if (!std::isfinite(length)) {
        path.lineTo(to);
        return;
    }
    // About one line for every four units of the control polygon, which is at least as long as the
    // curve: 100 units give 25 lines, 10 units the minimum of 8 and 600 units the maximum of 128.
    const int segments = std::clamp(int(length / 4), 8, 128);
    for (int i = 1; i <= segments; ++i) {
        const double t = double(i) / segments, u = 1 - t;
        const double w0 = u * u, w1 = 2 * weight * t * u, w2 = t * t;
        // The weights do not add up to 1 unless `weight` is 1, so the point is divided by their
        // sum. That sum stays positive because the weight is not negative.
        const double d = w0 + w1 + w2;
        path.lineTo((from * w0 + c * w1 + to * w2) / d);
    }
}

// Appends the elements to `path` in order. Entries that are not maps and unknown types are
// skipped, but a number that is not finite throws, and elements before it have then already been
// added.
void addPathElements(QPainterPath& path, const Value& elements, int depth) {
    if (!elements.isList() || depth > kMaxSubPathDepth) return;
    for (const Value& e : *elements.asList()) {
        if (!e.isMap()) continue;
        const Map& m = *e.asMap();
        for (const auto& [key, value] : m)
            if (value.isDouble() && !std::isfinite(value.asDouble()))
                throw KorvelError("Path element \"" + (key.isString() ? std::string(key.asString()) : key.toString()) +
                                  "\" must be a finite number.");
        const std::string type = textOf(m.get("_type"));
        const QPointF xy(coord(m, "x"), coord(m, "y"));
        if (type == "moveto") {
            path.moveTo(xy);
        } else if (type == "lineto") {
            path.lineTo(xy);
        } else if (type == "arc") {
            const QRectF box(xy, QSizeF(coord(m, "width"), coord(m, "height")));
            // Angles come in radians and turn clockwise, while Qt takes degrees counter-clockwise:
            // a sweep of pi / 2 becomes -90.
            const double start = -coord(m, "start_angle") * 180 / std::numbers::pi;
            const double sweep = -coord(m, "sweep_angle") * 180 / std::numbers::pi;
            // Moving to the arc's start first begins a new subpath; arcTo alone would draw a line
            // there from the current position.
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
        } else if (type == "arcto") {
            const double r = coord(m, "radius");
            arcToPoint(path, xy, r, r, coord(m, "rotation"), flag(m, "large_arc", false), flag(m, "clockwise", true));
        } else if (type == "oval") {
            path.addEllipse(QRectF(xy, QSizeF(coord(m, "width"), coord(m, "height"))));
        } else if (type == "rect") {
            const QRectF box(xy, QSizeF(coord(m, "width"), coord(m, "height")));
            BoxDecoration d;
            d.borderRadius = parseBorderRadius(m.get("border_radius"));
            path.addPath(d.path(box));
        } else if (type == "quadraticto") {
            conicTo(path, QPointF(coord(m, "cp1x"), coord(m, "cp1y")), xy, num(m, "w", 1));
        } else if (type == "cubicto") {
            path.cubicTo(QPointF(coord(m, "cp1x"), coord(m, "cp1y")), QPointF(coord(m, "cp2x"), coord(m, "cp2y")), xy);
        } else if (type == "subpath") {
            // Nested elements are built in a path of their own, so their coordinates and current
            // position are relative to the subpath's origin until the offset is applied.
            QPainterPath sub;
            addPathElements(sub, m.get("elements"), depth + 1);
            path.addPath(sub.translated(xy));
        } else if (type == "close") {
            path.closeSubpath();
        }
    }
}

// Cuts a path into dashes, taking the pattern's lengths in turn as drawn and undrawn. The pattern
// needs at least one finite positive entry, as CanvasPaint::dashed() checks, and must not be empty
// because next() indexes it straight away.
QPainterPath dashPath(const QPainterPath& path, const std::vector<double>& pattern) {
    QPainterPath out;
    std::size_t index = 0;
    bool draw = true;
    // The next length of the pattern; entries that do not advance only flip between drawing and not.
    const auto next = [&] {
        // A zero entry has no length but still takes its turn. In 4, 0, 2 the gap after the first
        // dash is empty, so the line goes on for 2 more units.
        for (std::size_t tries = 0; tries <= pattern.size(); ++tries) {
            const double d = pattern[index];
            index = (index + 1) % pattern.size();
            if (std::isfinite(d) && d > 0) return d;
            draw = !draw;
        }
        return 0.0;  // unreachable for a dashed() pattern
    };
    // A pattern far finer than the path would make millions of pieces: stop at a bound.
    constexpr int kMaxPieces = 200000;
    int pieces = 0;
    // Curves become polygons here, so dash lengths are measured along straight pieces.
    for (const QPolygonF& contour : path.toSubpathPolygons()) {
        if (contour.size() < 2) continue;
        draw = true;
        double remaining = next();
        if (remaining <= 0) return path;
        if (draw) out.moveTo(contour[0]);
        for (int i = 1; i < contour.size() && pieces < kMaxPieces; ++i) {
            const QPointF a = contour[i - 1], b = contour[i];
            const double length = QLineF(a, b).length();
            double pos = 0;
            // A line of 10 with pattern 4, 2 draws 0 to 4, moves to 6 and leaves the loop with
            // exactly 4 to go, which the code below draws. Since `remaining` is not negative on
            // entry, a zero-length edge never gets in to divide by its length.
            while (length - pos > remaining && pieces < kMaxPieces) {
                pos += remaining;
                const QPointF p = a + (b - a) * (pos / length);
                if (draw) {
                    out.lineTo(p);
                    ++pieces;
                } else {
                    out.moveTo(p);
                }
                draw = !draw;
                remaining = next();
            }
            // The unused part of the dash or gap carries over to the next edge, so the pattern
            // runs on around corners.
            remaining -= length - pos;
            if (draw) out.lineTo(b);
        }
    }
    return out;
}

}  // namespace korvel
