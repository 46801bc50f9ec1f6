// The values canvas shapes are drawn with: the "paint" map (color or gradient, fill or stroke, stroke
// geometry, dash pattern, blend mode, blur), gradients in canvas pixels, and paths built from path
// elements (lines, arcs, SVG-style arcs, conics, cubics, rectangles, ovals, shifted sub-paths).
//
// A required value that is missing or wrong (a gradient color that is not a color, a gradient without its
// offsets) throws KorvelError; the canvas stops painting that frame at that shape.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <optional>
#include <vector>

#include "protocol/value.h"
#include "values/decoration.h"
#include "values/enums.h"

namespace korvel {

class ColorRoleSource;

struct CanvasPaint {
    QColor color = Qt::black;
    BlendMode blendMode = BlendMode::SrcOver;
    bool antiAlias = true;
    std::optional<Blur> blur;
    std::optional<QBrush> gradient;
    double miterLimit = 4;
    double strokeWidth = 0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    bool stroke = false;
    std::vector<double> dashes;  // empty: solid

    QBrush brush() const { return gradient ? *gradient : QBrush(color); }
    // The pen of a stroke (width 0 is a one-pixel hairline).
    QPen pen() const;
    // A dash pattern that advances along a path (some entry is positive and finite).
    bool dashed() const;
};

// The "paint" value (nil: the default paint). Throws KorvelError for a bad gradient.
CanvasPaint parseCanvasPaint(const Value& value, const ColorRoleSource* theme);
// A gradient map in canvas pixels; none for an unknown "_type". Throws KorvelError for bad colors or
// missing offsets.
std::optional<QBrush> parseCanvasGradient(const Value& value, const ColorRoleSource* theme);

// Appends path elements (a list of maps by "_type"); unknown types are skipped.
void addPathElements(QPainterPath& path, const Value& elements, int depth = 0);

// The path cut into dashes along each contour: pattern lengths taken in turn (continuing from contour to
// contour), drawing and skipping alternately. The pattern must be dashed().
QPainterPath dashPath(const QPainterPath& path, const std::vector<double>& pattern);

// An elliptical arc segment as an SVG path gives it: from the path's current point to `to`, with radii,
// x-axis rotation in degrees, and the large-arc and sweep (clockwise) flags.
void arcToPoint(QPainterPath& path, QPointF to, double rx, double ry, double rotationDegrees, bool largeArc,
                bool clockwise);
// A conic (rational quadratic) segment from the current point through control point `c` to `to`.
void conicTo(QPainterPath& path, QPointF c, QPointF to, double weight);

}  // namespace korvel
