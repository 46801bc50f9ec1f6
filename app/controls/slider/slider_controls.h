// Registers the slider family: the slider (material and iOS-style) and the range slider.
#pragma once

namespace korvel {

void registerSliderControls();

}  // namespace korvel
