// Transform properties of the common wrappers: "rotate", "scale", "offset", "flip" and "transform" (a
// recorded 4x4 matrix). Each gives the transform of a box of a given size about its pivot (the alignment
// point plus the origin offset).
//
//   parseRotation(0.5)                     -> 0.5 rad about the center
//   parseScale({"scale_x": 2})             -> x doubled about the center
//   parseOffsetTransform([0.5, 0])         -> shifted right by half its own width
//   parseMatrix4({"ctor": {"name": "rotation_z", "args": [1]}, "ops": [{"name": "translate", "args": [5]}]})
#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <optional>

#include "values/enums.h"
#include "values/geometry.h"

namespace korvel {

struct TransformCommon {
    std::optional<QPointF> origin;
    std::optional<Alignment> alignment;
    bool transformHitTests = true;
    std::optional<FilterQuality> filterQuality;

    QPointF pivot(const QSizeF& size) const;
    bool operator==(const TransformCommon&) const = default;
};

struct RotationTransform {
    double angle = 0;  // radians, clockwise on screen
    TransformCommon common{{}, Alignment::center()};
    QTransform transformFor(const QSizeF& size) const;
    bool operator==(const RotationTransform&) const = default;
};

struct ScaleTransform {
    std::optional<double> scale, scaleX, scaleY;  // scale_x / scale_y win over scale; unset means 1
    TransformCommon common{{}, Alignment::center()};
    QTransform transformFor(const QSizeF& size) const;
    bool operator==(const ScaleTransform&) const = default;
};

struct OffsetTransform {
    double x = 0, y = 0;  // fractions of the box's own width and height
    TransformCommon common;
    QTransform transformFor(const QSizeF& size) const;
    bool operator==(const OffsetTransform&) const = default;
};

struct FlipTransform {
    bool flipX = false, flipY = false;
    TransformCommon common{{}, Alignment::center()};
    QTransform transformFor(const QSizeF& size) const;
    bool operator==(const FlipTransform&) const = default;
};

struct MatrixTransform {
    QMatrix4x4 matrix;
    TransformCommon common;
    QTransform transformFor(const QSizeF& size) const;
    bool operator==(const MatrixTransform&) const = default;
};

std::optional<RotationTransform> parseRotation(const Value& value, std::optional<RotationTransform> def = std::nullopt);
std::optional<ScaleTransform> parseScale(const Value& value, std::optional<ScaleTransform> def = std::nullopt);
std::optional<OffsetTransform> parseOffsetTransform(const Value& value,
                                                    std::optional<OffsetTransform> def = std::nullopt);
std::optional<FlipTransform> parseFlip(const Value& value, std::optional<FlipTransform> def = std::nullopt);
// A map with "matrix" (a recorded matrix), "origin", "alignment", "transform_hit_tests", "filter_quality".
// Errors of the recorded matrix propagate as ValueError.
std::optional<MatrixTransform> parseMatrixTransform(const Value& value,
                                                    std::optional<MatrixTransform> def = std::nullopt);

// A recorded matrix: {"ctor": call, "ops": [call, ...]} with call = {"name": text, "args": [...]}.
// Throws ValueError "matrix must be a map", "Unsupported Matrix4 constructor: <name>" or
// "Unsupported Matrix4 operation: <name>".
QMatrix4x4 parseMatrix4(const Value& value);

}  // namespace korvel
