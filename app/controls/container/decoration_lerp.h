// Decorations in between two others, for a container whose "animate" moves its decoration: fill,
// gradient, border, corner radii and shadows. What cannot be blended (an image, gradients of another
// kind or color count, the shape) switches to the target's at once.
#pragma once

#include <optional>

#include "values/decoration.h"

namespace korvel {

// a at t = 0, b at t = 1; none is the decoration that draws nothing.
std::optional<BoxDecoration> lerpDecoration(const std::optional<BoxDecoration>& a,
                                            const std::optional<BoxDecoration>& b, double t);

}  // namespace korvel
