/*
 * Turns loosely typed protocol values into durations, easing curves and animation settings. Curve
 * names are lower-cased into a small stack buffer and looked up in a table built once on first
 * use, while durations are read according to the kind of the value. The two animation parsers are
 * built on these and read their map entries through them. Input of a kind that a parser does not
 * handle gives the caller's default instead of an error.
 */
#include "animation.h"

#include <QPointF>
#include <unordered_map>

#include "numbers.h"
#include "parse_support.h"

namespace korvel {

namespace {

// The spline starts at (0, 0) implicitly and is closed at (1, 1), so callers supply just the two
// control points in between.
QEasingCurve cubic(double x1, double y1, double x2, double y2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

// A period of zero or less leaves Qt's own amplitude and period in place, so the default of -1
// means "not set". The elastic curves pass 0.4 and get amplitude 1 with it.
QEasingCurve typed(QEasingCurve::Type type, double period = -1) {
    QEasingCurve c(type);
    if (period > 0) {
        c.setAmplitude(1.0);
        c.setPeriod(period);
    }
    return c;
}

// Two cubic segments meeting at a midpoint (the emphasized easing of Material 3).
QEasingCurve threePointCubic(QPointF a1, QPointF b1, QPointF mid, QPointF a2, QPointF b2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    // The second segment starts where this one ends, at mid, so the order of the two calls
    // matters.
    c.addCubicBezierSegment(a1, b1, mid);
    c.addCubicBezierSegment(a2, b2, QPointF(1, 1));
    return c;
}

// Keys must be lower case, because curveByName lowers its input before the lookup. They are views
// of string literals, which outlive the table. A key longer than 32 characters could not be found,
// as curveByName rejects such names first.
const std::unordered_map<std::string_view, QEasingCurve>& curves() {
    static const std::unordered_map<std::string_view, QEasingCurve> table{
        {"bouncein", typed(QEasingCurve::InBounce)},
        {"bounceinout", typed(QEasingCurve::InOutBounce)},
        {"bounceout", typed(QEasingCurve::OutBounce)},
        {"decelerate", typed(QEasingCurve::OutQuad)},
        {"ease", cubic(0.25, 0.1, 0.25, 1.0)},
        {"easein", cubic(0.42, 0.0, 1.0, 1.0)},
        {"easeinback", cubic(0.6, -0.28, 0.735, 0.045)},
        {"easeincirc", cubic(0.6, 0.04, 0.98, 0.335)},
        {"easeincubic", cubic(0.55, 0.055, 0.675, 0.19)},
        {"easeinexpo", cubic(0.95, 0.05, 0.795, 0.035)},
        {"easeinout", cubic(0.42, 0.0, 0.58, 1.0)},
        {"easeinoutback", cubic(0.68, -0.55, 0.265, 1.55)},
        {"easeinoutcirc", cubic(0.785, 0.135, 0.15, 0.86)},
        {"easeinoutcubic", cubic(0.645, 0.045, 0.355, 1.0)},
        {"easeinoutcubicemphasized",
         threePointCubic({0.05, 0}, {0.133333, 0.06}, {0.166666, 0.4}, {0.208333, 0.82}, {0.25, 1})},
        {"easeinoutexpo", cubic(1.0, 0.0, 0.0, 1.0)},
        {"easeinoutquad", cubic(0.455, 0.03, 0.515, 0.955)},
        {"easeinoutquart", cubic(0.77, 0.0, 0.175, 1.0)},
        {"easeinoutquint", cubic(0.86, 0.0, 0.07, 1.0)},
        {"easeinoutsine", cubic(0.445, 0.05, 0.55, 0.95)},
        {"easeinquad", cubic(0.55, 0.085, 0.68, 0.53)},
        {"easeinquart", cubic(0.895, 0.03, 0.685, 0.22)},
        {"easeinquint", cubic(0.755, 0.05, 0.855, 0.06)},
        {"easeinsine", cubic(0.47, 0.0, 0.745, 0.715)},
        {"easeintolinear", cubic(0.67, 0.03, 0.65, 0.09)},
        {"easeout", cubic(0.0, 0.0, 0.58, 1.0)},
        {"easeoutback", cubic(0.175, 0.885, 0.32, 1.275)},
        {"easeoutcirc", cubic(0.075, 0.82, 0.165, 1.0)},
        {"easeoutcubic", cubic(0.215, 0.61, 0.355, 1.0)},
        {"easeoutexpo", cubic(0.19, 1.0, 0.22, 1.0)},
        {"easeoutquad", cubic(0.25, 0.46, 0.45, 0.94)},
        {"easeoutquart", cubic(0.165, 0.84, 0.44, 1.0)},
        {"easeoutquint", cubic(0.23, 1.0, 0.32, 1.0)},
        {"easeoutsine", cubic(0.39, 0.575, 0.565, 1.0)},
        {"elasticin", typed(QEasingCurve::InElastic, 0.4)},
        {"elasticinout", typed(QEasingCurve::InOutElastic, 0.4)},
        {"elasticout", typed(QEasingCurve::OutElastic, 0.4)},
        {"fastlineartosloweasein", cubic(0.18, 1.0, 0.04, 1.0)},
        {"fastoutslowin", cubic(0.4, 0.0, 0.2, 1.0)},
        {"lineartoeaseout", cubic(0.35, 0.91, 0.33, 0.97)},
        {"slowmiddle", cubic(0.15, 0.85, 0.85, 0.15)},
    };
    return table;
}

std::int64_t whole(const Value& v) { return parseInt(v, std::int64_t(0)); }

}  // namespace

std::optional<QEasingCurve> curveByName(std::string_view name) {
    // Guards the fixed buffer below, which needs no terminator because the lookup takes a view
    // with an explicit size. The longest key in the table, "easeinoutcubicemphasized", has 24
    // characters, so no known name is turned away.
    if (name.size() > 32) return std::nullopt;
    char buf[32];
    for (std::size_t i = 0; i < name.size(); ++i) buf[i] = asciiLower(name[i]);
    const auto& t = curves();
    auto it = t.find(std::string_view(buf, name.size()));
    if (it == t.end()) return std::nullopt;
    return it->second;
}

std::optional<QEasingCurve> parseCurve(const Value& value, std::optional<QEasingCurve> def) {
    if (!value.isString()) return def;
    auto c = curveByName(value.asString());
    return c ? c : def;
}

std::optional<Micros> parseDuration(const Value& value, std::optional<Micros> def, DurationUnit unit) {
    using namespace std::chrono;
    switch (value.kind()) {
        case Value::Kind::Int: {
            const std::int64_t n = value.asInt();
            switch (unit) {
                case DurationUnit::Microseconds: return Micros(n);
                // The coarser units are multiplied up to microseconds: 250 in milliseconds becomes
                // 250000.
                case DurationUnit::Milliseconds: return duration_cast<Micros>(milliseconds(n));
                case DurationUnit::Seconds: return duration_cast<Micros>(seconds(n));
                case DurationUnit::Minutes: return duration_cast<Micros>(minutes(n));
                case DurationUnit::Hours: return duration_cast<Micros>(hours(n));
                case DurationUnit::Days: return duration_cast<Micros>(hours(24 * n));
            }
            // Reached just when unit holds a value outside the enumerators.
            return def;
        }
        case Value::Kind::Double: return Micros(0);
        case Value::Kind::Duration: return Micros(value.asDuration().micros);
        case Value::Kind::Map:
            // The unit argument plays no part for a map, since each key names its own unit. The
            // parts down to milliseconds are summed first and microseconds added after the
            // conversion: 1 second, 500 milliseconds and 20 microseconds give 1500 ms, then
            // 1500020 microseconds.
            return duration_cast<Micros>(hours(24 * whole(value["days"])) + hours(whole(value["hours"])) +
                                         minutes(whole(value["minutes"])) + seconds(whole(value["seconds"])) +
                                         milliseconds(whole(value["milliseconds"]))) +
                   Micros(whole(value["microseconds"]));
        default: return def;
    }
}

std::optional<AnimationSpec> parseAnimation(const Value& value, std::optional<AnimationSpec> def) {
    if (value.isBool()) {
        if (!value.asBool()) return def;
        return AnimationSpec{std::chrono::seconds(1), QEasingCurve(QEasingCurve::Linear)};
    }
    if (value.isInt())
        return AnimationSpec{std::chrono::milliseconds(value.asInt()), QEasingCurve(QEasingCurve::Linear)};
    if (!value.isMap()) return def;
    // Both calls pass a default, so the optionals are filled and value() cannot throw. A curve
    // name that is not in the table therefore gives linear and leaves the duration as read.
    return AnimationSpec{parseDuration(value["duration"], Micros(0)).value(),
                         parseCurve(value["curve"], QEasingCurve(QEasingCurve::Linear)).value()};
}

std::optional<AnimationStyle> parseAnimationStyle(const Value& value, std::optional<AnimationStyle> def) {
    if (!value.isMap()) return def;
    // No defaults are passed, unlike in parseAnimation, so a missing entry stays empty and the
    // user of the style can tell it from a duration of 0 or a linear curve.
    return AnimationStyle{parseCurve(value["curve"]), parseCurve(value["reverse_curve"]),
                          parseDuration(value["duration"]), parseDuration(value["reverse_duration"])};
}

}  // namespace korvel
