// "Checkbox" (material, or iOS-style when adaptive on Apple platforms) and "CupertinoCheckbox": checked,
// unchecked or, with `tristate`, mixed (a none `value`). A click on the box, its label or its list tile
// moves to the next state — false and true alternate; with `tristate` false, true, none, false — which
// is written into `value` with notification, reported, then sent as "change" with the new value.
#pragma once

#include "controls/toggle/toggle_control.h"

namespace korvel {

class CheckboxControl : public ToggleControl {
public:
    CheckboxControl(ControlWidget& host, ToggleLook look);
    static void registerRenderer();

protected:
    void apply() override;
    void userToggle() override;

private:
    // The control's value: true, false, or none (mixed).
    std::optional<bool> value() const;
};

}  // namespace korvel
