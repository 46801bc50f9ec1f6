/*
 * Calls the static registration of both slider classes, sparing the caller their headers.
 */
#include "controls/slider/slider_controls.h"

#include "controls/slider/range_slider_control.h"
#include "controls/slider/slider_control.h"

namespace korvel {

void registerSliderControls() {
    SliderControl::registerRenderer();
    RangeSliderControl::registerRenderer();
}

}  // namespace korvel
