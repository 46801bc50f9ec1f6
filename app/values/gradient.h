// Gradients: {"_type": "linear" | "radial" | "sweep", "colors": [...], "stops": [...], "rotation": 0,
// "tile_mode": "clamp", ...}. Geometry is relative to the box the gradient fills, so a gradient becomes
// a QBrush only for a given rect (toBrush).
#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>
#include <optional>
#include <vector>

#include "values/color.h"
#include "values/enums.h"
#include "values/geometry.h"

namespace korvel {

struct Gradient {
    enum class Type { Linear, Radial, Sweep };
    Type type = Type::Linear;
    std::vector<QColor> colors;
    std::vector<double> stops;  // empty: colors evenly spaced
    double rotation = 0;        // radians, about the box's center
    TileMode tileMode = TileMode::Clamp;
    // linear
    Alignment begin = Alignment::centerLeft();
    Alignment end = Alignment::centerRight();
    // radial and sweep
    Alignment center = Alignment::center();
    double radius = 0.5;  // fraction of the box's shorter side
    std::optional<Alignment> focal;
    double focalRadius = 0;
    double startAngle = 0, endAngle = 0;  // sweep, radians, clockwise from the positive x axis

    // A brush that paints this gradient over rect. Stops that do not pair with the colors are ignored
    // (colors evenly spaced). A sweep whose end angle is not past its start sweeps the full turn.
    QBrush toBrush(const QRectF& rect) const;
    bool operator==(const Gradient&) const = default;
};

// The gradient of a map; none for a "_type" other than exactly "linear", "radial" or "sweep". A color entry
// that is not a color text fails with ValueError ("Invalid gradient color: " and the value).
std::optional<Gradient> parseGradient(const Value& value, const ColorRoleSource* theme = nullptr,
                                      std::optional<Gradient> def = std::nullopt);

}  // namespace korvel
