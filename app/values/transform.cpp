/*
 * Parses rotation, scale, offset, flip and matrix values and turns each into a 2D QTransform for a
 * box of a given size. Parsing keeps the numbers independent of size; transformFor() later
 * resolves the pivot from the actual size and, except for offsets, wraps the transform around it
 * with about(). Matrices are built in 4x4 form from a constructor and a list of operations, then
 * flattened to 2D. Unusable input mostly yields the caller's default, but a malformed matrix
 * throws ValueError.
 */
#include "transform.h"

#include <cmath>
#include <numbers>

#include "numbers.h"
#include "parse_support.h"

namespace korvel {

namespace {

// QMatrix4x4::rotate() takes degrees while the arguments are radians: 1.5708 becomes about 90.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// With QTransform the left factor of a product acts first, so the result moves the pivot to the
// origin, applies t and moves back. Scaling by 2 about (50, 50) sends (0, 0) to (-50, -50), and
// the pivot stays put.
QTransform about(const QPointF& pivot, const QTransform& t) {
    QTransform out;
    out.translate(pivot.x(), pivot.y());
    out = t * out;
    QTransform back;
    back.translate(-pivot.x(), -pivot.y());
    return back * out;
}

TransformCommon parseCommon(const Value& map, std::optional<Alignment> defaultAlignment) {
    TransformCommon c;
    c.origin = parseOffset(map["origin"]);
    c.alignment = parseAlignment(map["alignment"], defaultAlignment);
    c.transformHitTests = parseBool(map["transform_hit_tests"], true);
    c.filterQuality = parseEnum<FilterQuality>(map["filter_quality"]);
    return c;
}

// A missing argument takes def, so callers pass the neutral value: 0 for offsets and angles, 1 for
// scale factors, where 0 would flatten an axis.
double arg(const List& args, std::size_t i, double def) { return i < args.size() ? parseDouble(args[i], def) : def; }

// The result refers into call or to the static empty list, so it must not outlive call.
const List& argsOf(const Value& call) {
    static const List empty;
    const Value& a = call["args"];
    return a.isList() ? *a.asList() : empty;
}

std::string nameOf(const Value& call) {
    const Value& n = call["name"];
    return n.isString() ? std::string(n.asString()) : n.toString();
}

QMatrix4x4 construct(const Value& ctor) {
    QMatrix4x4 m;  // identity
    if (ctor.isNil()) return m;
    const std::string name = nameOf(ctor);
    const List& a = argsOf(ctor);
    if (name == "identity") return m;
    if (name == "translation_values") {
        m.translate(float(arg(a, 0, 0)), float(arg(a, 1, 0)), float(arg(a, 2, 0)));
    } else if (name == "diagonal3_values") {
        m.scale(float(arg(a, 0, 1)), float(arg(a, 1, 1)), float(arg(a, 2, 1)));
    } else if (name == "rotation_z") {
        m.rotate(float(arg(a, 0, 0) * kDegPerRad), 0, 0, 1);
    } else if (name == "skew_x") {
        // Row 0, column 1 adds y times the tangent to x: at an angle of pi/4, (0, 10) moves to
        // (10, 10).
        m(0, 1) = float(std::tan(arg(a, 0, 0)));
    } else if (name == "skew_y") {
        m(1, 0) = float(std::tan(arg(a, 0, 0)));
    } else {
        throw ValueError("Unsupported Matrix4 constructor: " + name);
    }
    return m;
}

// Each operation except set_entry multiplies on the right, so the last one listed acts on a point
// first. After translate 10 and scale 2, x = 5 becomes 5 * 2 + 10 = 20, not 30.
void apply(QMatrix4x4& m, const Value& op) {
    const std::string name = nameOf(op);
    const List& a = argsOf(op);
    if (name == "translate") {
        m.translate(float(arg(a, 0, 0)), float(arg(a, 1, 0)), float(arg(a, 2, 0)));
    } else if (name == "scale") {
        // One factor scales all three axes; two leave z at 1.
        if (a.size() == 1) {
            const float s = float(arg(a, 0, 1));
            m.scale(s, s, s);
        } else if (a.size() == 2) {
            m.scale(float(arg(a, 0, 1)), float(arg(a, 1, 1)), 1.0f);
        } else {
            m.scale(float(arg(a, 0, 1)), float(arg(a, 1, 1)), float(arg(a, 2, 1)));
        }
    } else if (name == "rotate_x") {
        m.rotate(float(arg(a, 0, 0) * kDegPerRad), 1, 0, 0);
    } else if (name == "rotate_y") {
        m.rotate(float(arg(a, 0, 0) * kDegPerRad), 0, 1, 0);
    } else if (name == "rotate_z") {
        m.rotate(float(arg(a, 0, 0) * kDegPerRad), 0, 0, 1);
    } else if (name == "set_entry") {
        // Overwrites a single entry of the matrix built so far. The range check comes before the
        // access because row and column are input values.
        const auto row = a.size() > 0 ? parseInt(a[0], std::int64_t(0)) : 0;
        const auto col = a.size() > 1 ? parseInt(a[1], std::int64_t(0)) : 0;
        if (row < 0 || row > 3 || col < 0 || col > 3)
            throw ValueError("Matrix4 entry out of range: " + std::to_string(row) + ", " + std::to_string(col));
        m(int(row), int(col)) = float(arg(a, 2, 0));
    } else if (name == "multiply") {
        // The argument is a full matrix map, so this recurses. With no argument an empty Value is
        // passed on, and parseMatrix4() throws for anything but a map.
        m = m * parseMatrix4(a.empty() ? Value() : a[0]);
    } else {
        throw ValueError("Unsupported Matrix4 operation: " + name);
    }
}

}  // namespace

// The aligned point in the box, shifted by origin: center in 100 x 40 is (50, 20), and an origin
// of (10, 0) makes it (60, 20). With neither set the pivot is the top left corner.
QPointF TransformCommon::pivot(const QSizeF& size) const {
    QPointF p = alignment ? alignment->withinRect(QRectF(QPointF(), size)) : QPointF();
    if (origin) p += *origin;
    return p;
}

QTransform RotationTransform::transformFor(const QSizeF& size) const {
    QTransform r;
    r.rotateRadians(angle);
    return about(common.pivot(size), r);
}

QTransform ScaleTransform::transformFor(const QSizeF& size) const {
    QTransform s;
    // An axis factor wins over the common one, and 1 is the last resort: scale 2 with scaleY 3
    // gives 2 and 3.
    s.scale(scaleX.value_or(scale.value_or(1)), scaleY.value_or(scale.value_or(1)));
    return about(common.pivot(size), s);
}

QTransform OffsetTransform::transformFor(const QSizeF& size) const {
    // x and y are fractions of the box, so 0.5 at width 200 moves by 100. A pivot would cancel out
    // in a pure translation.
    return QTransform::fromTranslate(x * size.width(), y * size.height());
}

QTransform FlipTransform::transformFor(const QSizeF& size) const {
    QTransform f;
    // A factor of -1 mirrors across the pivot; about the center of a box 100 wide, x = 10 lands on
    // 90.
    f.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    return about(common.pivot(size), f);
}

QTransform MatrixTransform::transformFor(const QSizeF& size) const {
    // toTransform() drops the z row and column. Depth still counts while the operations run: an
    // entry set at (3, 2) and then a rotate_x leave perspective in the 2D result.
    return about(common.pivot(size), matrix.toTransform());
}

QMatrix4x4 parseMatrix4(const Value& value) {
    if (!value.isMap()) throw ValueError("matrix must be a map");
    QMatrix4x4 m = construct(value["ctor"]);
    // A missing list leaves the constructor's matrix as it is, and entries that aren't maps are
    // skipped.
    if (const Value& ops = value["ops"]; ops.isList())
        for (const Value& op : *ops.asList())
            if (op.isMap()) apply(m, op);
    return m;
}

std::optional<RotationTransform> parseRotation(const Value& value, std::optional<RotationTransform> def) {
    if (value.isNumber()) return RotationTransform{value.toDouble()};
    if (!value.isMap()) return def;
    return RotationTransform{parseDouble(value["angle"], 0.0), parseCommon(value, Alignment::center())};
}

std::optional<ScaleTransform> parseScale(const Value& value, std::optional<ScaleTransform> def) {
    if (value.isNumber()) return ScaleTransform{value.toDouble()};
    if (!value.isMap()) return def;
    // Absent factors stay unset here, so that transformFor() can tell them from an explicit 1.
    return ScaleTransform{parseDouble(value["scale"]), parseDouble(value["scale_x"]), parseDouble(value["scale_y"]),
                          parseCommon(value, Alignment::center())};
}

std::optional<OffsetTransform> parseOffsetTransform(const Value& value, std::optional<OffsetTransform> def) {
    if (value.isList()) {
        auto o = parseOffset(value);
        if (!o) return def;
        return OffsetTransform{o->x(), o->y()};
    }
    if (!value.isMap()) return def;
    // No default alignment, unlike rotation, scale and flip, as transformFor() uses no pivot here.
    return OffsetTransform{parseDouble(value["x"], 0.0), parseDouble(value["y"], 0.0), parseCommon(value, {})};
}

std::optional<FlipTransform> parseFlip(const Value& value, std::optional<FlipTransform> def) {
    if (!value.isMap()) return def;
    return FlipTransform{parseBool(value["flip_x"], false), parseBool(value["flip_y"], false),
                         parseCommon(value, Alignment::center())};
}

std::optional<MatrixTransform> parseMatrixTransform(const Value& value, std::optional<MatrixTransform> def) {
    if (!value.isMap()) return def;
    // def covers only a value that isn't a map. A map without a usable "matrix" makes
    // parseMatrix4() throw.
    return MatrixTransform{parseMatrix4(value["matrix"]), parseCommon(value, {})};
}

}  // namespace korvel
