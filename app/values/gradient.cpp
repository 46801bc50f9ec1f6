/*
 * Turns a loosely typed map into a gradient description, and that description into a Qt brush for
 * one concrete rectangle. Parsing settles the kind first, then colors, stops and the geometry of
 * that kind, all still relative to the box. Painting scales this geometry to the rect, so a brush
 * has to be made again when the rect changes. Stops of all three kinds come from one helper, and
 * rotation is applied last, as a transform on the finished brush.
 */
#include "gradient.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "numbers.h"
#include "parse_support.h"

namespace korvel {

namespace {

QGradient::Spread spreadOf(TileMode mode) {
    switch (mode) {
        case TileMode::Repeated: return QGradient::RepeatSpread;
        case TileMode::Mirror: return QGradient::ReflectSpread;
        case TileMode::Clamp:
        // Decal shares the pad spread with Clamp, so the edge colors continue outside the
        // gradient.
        case TileMode::Decal: return QGradient::PadSpread;
    }
    return QGradient::PadSpread;
}

QGradientStops stopsOf(const Gradient& g) {
    QGradientStops out;
    const std::size_t n = g.colors.size();
    // Given stops count only when there is one per color; otherwise three colors sit at 0, 0.5 and
    // 1.
    const bool useStops = g.stops.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        double at = useStops ? g.stops[i] : (n == 1 ? 0.0 : double(i) / double(n - 1));
        // Qt takes stop positions only from 0 to 1, hence the clamp.
        out.append({std::clamp(at, 0.0, 1.0), g.colors[i]});
    }
    return out;
}

}  // namespace

QBrush Gradient::toBrush(const QRectF& rect) const {
    if (colors.empty()) return QBrush(Qt::transparent);
    if (colors.size() == 1) return QBrush(colors.front());
    QBrush brush;
    switch (type) {
        case Type::Linear: {
            QLinearGradient lg(begin.withinRect(rect), end.withinRect(rect));
            lg.setStops(stopsOf(*this));
            lg.setSpread(spreadOf(tileMode));
            brush = QBrush(lg);
            break;
        }
        case Type::Radial: {
            // A radius of 0.5 in a 200 x 100 rect gives 50; the focal radius scales by the same
            // shorter side.
            const double r = radius * std::min(rect.width(), rect.height());
            const QPointF c = center.withinRect(rect);
            const QPointF f = focal ? focal->withinRect(rect) : c;
            QRadialGradient rg(c, r, f, focalRadius * std::min(rect.width(), rect.height()));
            rg.setStops(stopsOf(*this));
            rg.setSpread(spreadOf(tileMode));
            brush = QBrush(rg);
            break;
        }
        case Type::Sweep: {
            // QConicalGradient runs counter-clockwise on screen from its angle; a sweep runs clockwise from
            // startAngle to endAngle. Position p of the sweep sits at the conical position 1 - angle / 2pi.
            constexpr double kTurn = 2 * std::numbers::pi;
            const double start = startAngle;
            // Keeps end - start positive, so conical positions fall as the sweep advances. The
            // reversed loop below relies on this.
            const double end = endAngle > startAngle ? endAngle : startAngle + kTurn;
            QGradientStops sweep = stopsOf(*this);
            QGradientStops stops;
            for (auto it = sweep.rbegin(); it != sweep.rend(); ++it) {
                double angle = start + it->first * (end - start);
                double pos = 1.0 - std::fmod(angle, kTurn) / kTurn;
                // fmod keeps the sign of a negative angle: -pi/2 gives 1 + 0.25 = 1.25, which
                // wraps to 0.25.
                if (pos > 1.0) pos -= 1.0;
                stops.append({std::clamp(pos, 0.0, 1.0), it->second});
            }
            // Walking backwards gives rising positions except where the sweep crosses angle 0, so
            // a sort is still needed. Being stable, it leaves equal positions in reversed sweep
            // order.
            std::stable_sort(stops.begin(), stops.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // tileMode is not passed on, since spread has no effect on a conical gradient.
            QConicalGradient cg(center.withinRect(rect), 0);
            cg.setStops(stops);
            brush = QBrush(cg);
            break;
        }
    }
    if (rotation != 0) {
        const QPointF c = rect.center();
        QTransform t;
        // QTransform applies the last call to a point first: the center moves to the origin, the
        // turn happens there, then it moves back.
        t.translate(c.x(), c.y());
        t.rotateRadians(rotation);
        t.translate(-c.x(), -c.y());
        brush.setTransform(t);
    }
    return brush;
}

// The default is returned only for a non-map or an unknown kind; a bad color throws instead.
std::optional<Gradient> parseGradient(const Value& value, const ColorRoleSource* theme, std::optional<Gradient> def) {
    if (!value.isMap()) return def;
    const Value& type = value["_type"];
    if (!type.isString()) return def;
    Gradient g;
    const std::string_view t = type.asString();
    if (t == "linear")
        g.type = Gradient::Type::Linear;
    else if (t == "radial")
        g.type = Gradient::Type::Radial;
    else if (t == "sweep")
        g.type = Gradient::Type::Sweep;
    else
        return def;

    if (const Value& colors = value["colors"]; colors.isList()) {
        for (const Value& c : *colors.asList()) {
            auto color = parseColor(c, theme);
            if (!color) throw ValueError("Invalid gradient color: " + c.toString());
            g.colors.push_back(*color);
        }
    }
    if (const Value& stops = value["stops"]; stops.isList()) {
        // Entries that are not numbers are dropped, which changes the count: three colors with
        // stops [0, "x", 1] keep two stops and end up evenly spaced.
        for (const Value& s : *stops.asList())
            if (s.isNumber()) g.stops.push_back(s.toDouble());
    }
    g.rotation = parseDouble(value["rotation"], 0.0);
    g.tileMode = parseEnum(value["tile_mode"], TileMode::Clamp);
    // Only the chosen kind's keys are read; other fields keep their struct defaults, so stray keys
    // don't affect equality.
    switch (g.type) {
        case Gradient::Type::Linear:
            g.begin = parseAlignment(value["begin"], Alignment::centerLeft()).value();
            g.end = parseAlignment(value["end"], Alignment::centerRight()).value();
            break;
        case Gradient::Type::Radial:
            g.center = parseAlignment(value["center"], Alignment::center()).value();
            g.radius = parseDouble(value["radius"], 0.5);
            // No default here: an empty focal makes toBrush use the center.
            g.focal = parseAlignment(value["focal"]);
            g.focalRadius = parseDouble(value["focal_radius"], 0.0);
            break;
        case Gradient::Type::Sweep:
            g.center = parseAlignment(value["center"], Alignment::center()).value();
            g.startAngle = parseDouble(value["start_angle"], 0.0);
            g.endAngle = parseDouble(value["end_angle"], 0.0);
            break;
    }
    return g;
}

}  // namespace korvel
