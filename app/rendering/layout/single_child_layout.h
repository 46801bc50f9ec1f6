// The single-child box operations shared by boxes and by the control wrappers: sized and constrained
// boxes, padding, alignment and aspect ratio, each a step from constraints to a child size and offset.
#pragma once

#include <QMarginsF>
#include <optional>

#include "rendering/layout/layout_item.h"
#include "values/geometry.h"

namespace korvel {

// Constraints of a box with the given width and height (negative: not given) inside `c`.
inline LayoutConstraints sizedConstraints(const LayoutConstraints& c, double width, double height) {
    return LayoutConstraints::tightFor(width, height).enforce(c);
}

// Constraints of a box of width / height == ratio inside `c`, as large as `c` allows.
LayoutConstraints aspectRatioConstraints(const LayoutConstraints& c, double ratio);

// Size of an aligning box around a child laid out loosely: as large as allowed on bounded axes,
// the child's size on unbounded ones (each scaled by a factor when given).
QSizeF alignedBoxSize(const LayoutConstraints& c, QSizeF child, std::optional<double> widthFactor = {},
                      std::optional<double> heightFactor = {});

}  // namespace korvel
