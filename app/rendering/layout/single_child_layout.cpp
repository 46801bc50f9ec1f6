/*
 * Pure constraint arithmetic with no item state, so callers can chain these steps in any layout
 * pass.
 */
#include "rendering/layout/single_child_layout.h"

#include <cmath>

namespace korvel {

// Width leads, then the bounds correct it in turn: with maxima 200 by 50 and ratio 2, 200 by 100
// becomes 100 by 50. The final constrain keeps the limits even where the ratio cannot hold.
LayoutConstraints aspectRatioConstraints(const LayoutConstraints& c, double ratio) {
    if (ratio <= 0 || !std::isfinite(ratio)) return c;
    if (c.isTight()) return c;
    double w = c.maxWidth, h;
    if (std::isfinite(w)) {
        h = w / ratio;
    } else if (std::isfinite(c.maxHeight)) {
        h = c.maxHeight;
        w = h * ratio;
    } else {
        w = c.minWidth;
        h = w / ratio;
    }
    if (w > c.maxWidth) w = c.maxWidth, h = w / ratio;
    if (h > c.maxHeight) h = c.maxHeight, w = h * ratio;
    if (w < c.minWidth) w = c.minWidth, h = w / ratio;
    if (h < c.minHeight) h = c.minHeight, w = h * ratio;
    return LayoutConstraints::tight(c.constrain({w, h}));
}

QSizeF alignedBoxSize(const LayoutConstraints& c, QSizeF child, std::optional<double> widthFactor,
                      std::optional<double> heightFactor) {
    // A factor makes the axis follow the child even when bounded; otherwise kUnbounded is cut down
    // to the maximum.
    const bool shrinkW = widthFactor || !c.hasBoundedWidth();
    const bool shrinkH = heightFactor || !c.hasBoundedHeight();
    return c.constrain({shrinkW ? child.width() * widthFactor.value_or(1) : kUnbounded,
                        shrinkH ? child.height() * heightFactor.value_or(1) : kUnbounded});
}

}  // namespace korvel
