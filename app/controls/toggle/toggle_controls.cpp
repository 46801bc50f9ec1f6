/*
 * Leaves the details of registration to each renderer class and gathers their static calls here,
 * so that a caller needs just one.
 */
#include "controls/toggle/toggle_controls.h"

#include "controls/toggle/checkbox_control.h"
#include "controls/toggle/radio_control.h"
#include "controls/toggle/radio_group_control.h"
#include "controls/toggle/switch_control.h"

namespace korvel {

void registerToggleControls() {
    CheckboxControl::registerRenderer();
    RadioControl::registerRenderer();
    RadioGroupControl::registerRenderer();
    SwitchControl::registerRenderer();
}

}  // namespace korvel
