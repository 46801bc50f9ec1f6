// "Radio" (material, or iOS-style when adaptive on Apple platforms) and "CupertinoRadio": one choice of
// the nearest enclosing RadioGroup, selected when its `value` equals the group's. A click on the radio,
// its label or its list tile passes the value to the group, which sends "change". Outside a group the
// control shows its error box.
#pragma once

#include "controls/toggle/toggle_control.h"

namespace korvel {

class RadioControl : public ToggleControl {
public:
    RadioControl(ControlWidget& host, ToggleLook look);
    static void registerRenderer();

protected:
    void apply() override;
    void userToggle() override;
};

}  // namespace korvel
