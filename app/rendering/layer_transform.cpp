/*
 * Holds one set of transform values and multiplies the matrix built from them into the one passed
 * to applyTo, with setState requesting an update only when a value differs.
 */
#include "rendering/layer_transform.h"

#include <cmath>

namespace korvel {

void LayerTransform::setState(const State& s) {
    if (s == state_) return;
    state_ = s;
    update();
}

bool LayerTransform::isIdentity() const { return state_.identity(); }

void LayerTransform::applyTo(QMatrix4x4* m) const {
    // Built outermost first: the item's matrix is pre-multiplied by each layer in turn.
    QMatrix4x4 t;
    // Moves the origin to zero, applies the step, then moves back. Each call multiplies on the
    // right, so a point meets the last step, rotation, first. A horizontal flip about x = 50 takes
    // 10 to 90.
    auto about = [&t](QPointF o, auto&& apply) {
        t.translate(float(o.x()), float(o.y()));
        apply();
        t.translate(float(-o.x()), float(-o.y()));
    };
    if (state_.matrix) about(state_.matrixOrigin, [&] { t *= *state_.matrix; });
    if (state_.flipX || state_.flipY)
        about(state_.flipOrigin, [&] { t.scale(state_.flipX ? -1.f : 1.f, state_.flipY ? -1.f : 1.f); });
    if (!state_.translation.isNull()) t.translate(float(state_.translation.x()), float(state_.translation.y()));
    if (state_.scaleX != 1 || state_.scaleY != 1)
        about(state_.scaleOrigin, [&] { t.scale(float(state_.scaleX), float(state_.scaleY)); });
    if (state_.angle != 0) about(state_.rotationOrigin, [&] { t.rotate(float(state_.angle * 180.0 / M_PI), 0, 0, 1); });
    *m *= t;
}

}  // namespace korvel
