/*
 * Shows a radio as checked when its value equals that of the nearest group, and passes toggles on
 * to that group. The radio keeps no selection of its own: apply() attaches it to the group, which
 * schedules it again when the value changes. The group is looked up on each use, so no pointer to
 * it is held between calls.
 */
#include "controls/toggle/radio_control.h"

#include "controls/toggle/radio_group_control.h"
#include "protocol/korvel_error.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "values/widget_state.h"

namespace korvel {

RadioControl::RadioControl(ControlWidget& host, ToggleLook look) : ToggleControl(host, look) {}

void RadioControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer("AdaptiveRadioControl", [](ControlWidget& host) {
        return std::make_unique<RadioControl>(host, ToggleLook::Adaptive);
    });
    KorvelCoreExtension::registerRenderer("CupertinoRadioControl", [](ControlWidget& host) {
        return std::make_unique<RadioControl>(host, ToggleLook::Cupertino);
    });
}

// Does nothing without a group. If a radio "b" is toggled in a disabled group whose value is "a",
// choose() returns with no change and the view is set back to unchecked.
void RadioControl::userToggle() {
    if (RadioGroupControl* group = RadioGroupControl::nearest(host()))
        group->choose(props().text("value"), props().flag("toggleable"));
    // The group decides: the view shows its value again (a choice the group took comes back as an update).
    if (RadioGroupControl* group = RadioGroupControl::nearest(host()))
        view_.set("checked", group->value() == props().text("value"));
}

void RadioControl::apply() {
    const Props p = props();
    const bool ios = cupertino();
    RadioGroupControl* group = RadioGroupControl::nearest(host());
    if (!group)
        throw KorvelError(ios ? "CupertinoRadio must be enclosed within RadioGroup"
                              : "Radio must be enclosed within RadioGroup");
    // Runs on each apply(); the group ignores a radio it already has.
    group->attach(&host());
    ensureView(ios ? QStringLiteral("CupertinoRadio") : QStringLiteral("Radio"));
    // A group without a value matches no radio, not even one whose own value is an empty text.
    view_.set("checked", group->value() == p.text("value"));
    applyLabel("label_style", true);
    std::optional<QColor> active = p.color("active_color");
    if (ios) {
        view_.override("activeColor", active);
        view_.override("inactiveColor", p.color("inactive_color"));
        view_.override("fillColor", p.color("fill_color"));
        view_.set("checkmarkStyle", p.flag("use_checkmark_style"));
    } else {
        // The view holds a color for each of its two states, so fill_color is resolved twice, with
        // and without Selected. The copy keeps Selected out of the states used for the unselected
        // color.
        if (const auto fill = p.stateColor("fill_color")) {
            WidgetStates states;
            states.set(WidgetState::Disabled, !enabled());
            const std::optional<QColor> selected = fill->resolve(WidgetStates(states).set(WidgetState::Selected));
            const std::optional<QColor> unselected = fill->resolve(states);
            // Without an entry for the selected state, active_color stays in force.
            if (selected) active = selected;
            view_.override("unselectedColor", unselected);
        } else {
            // An earlier apply() may have set this color from a fill_color that is now gone.
            view_.override("unselectedColor", std::optional<QColor>());
        }
        view_.override("selectedColor", active);
    }
    finishApply();
}

}  // namespace korvel
