/*
 * Maps a value of true, false or none onto the checkbox view and moves it on when the user
 * toggles. Both apply() and userToggle() read the state through value(), from the control and not
 * from the view, so what is shown and what comes next have one source.
 */
#include "controls/toggle/checkbox_control.h"

#include "protocol/korvel_error.h"
#include "rendering/korvel_core_extension.h"
#include "values/widget_state.h"

namespace korvel {

CheckboxControl::CheckboxControl(ControlWidget& host, ToggleLook look) : ToggleControl(host, look) {}

void CheckboxControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer("AdaptiveCheckboxControl", [](ControlWidget& host) {
        return std::make_unique<CheckboxControl>(host, ToggleLook::Adaptive);
    });
    KorvelCoreExtension::registerRenderer("CupertinoCheckboxControl", [](ControlWidget& host) {
        return std::make_unique<CheckboxControl>(host, ToggleLook::Cupertino);
    });
}

// A none value means mixed only with tristate, and otherwise counts as false. Other kinds, such as
// 1 or "true", throw.
std::optional<bool> CheckboxControl::value() const {
    const Value& v = control().property("value");
    if (v.isNil()) return props().flag("tristate") ? std::nullopt : std::optional<bool>(false);
    if (!v.isBool()) throw KorvelError("Checkbox value must be true, false or none");
    return v.asBool();
}

// The next state is worked out before anything is written. With no value and no tristate, value()
// gives false, so the first toggle commits true.
void CheckboxControl::userToggle() {
    const std::optional<bool> current = value();
    std::optional<bool> next;
    if (!props().flag("tristate"))
        next = !current.value_or(false);
    else if (!current)
        next = false;
    else if (*current)
        next = std::nullopt;
    else
        next = true;
    // An empty Value stands for none, both in the property and as the data of "change".
    const Value v = next ? Value(*next) : Value();
    commit("value", v, "change", v, Notify::Yes);
}

void CheckboxControl::apply() {
    const Props p = props();
    const bool ios = cupertino();
    ensureView(ios ? QStringLiteral("CupertinoCheckbox") : QStringLiteral("Checkbox"));
    const std::optional<bool> v = value();
    view_.set("tristate", p.flag("tristate"));
    view_.set("checkState", int(!v ? Qt::PartiallyChecked : *v ? Qt::Checked : Qt::Unchecked));
    applyLabel("label_style", true);

    // Colors: the state colors for the current state, then the plain ones, then the theme.
    WidgetStates states;
    // Mixed counts as selected, so a fill_color entry for the selected state also colors a mixed
    // box.
    states.set(WidgetState::Selected, v.value_or(true));
    states.set(WidgetState::Disabled, !enabled());
    if (!ios) states.set(WidgetState::Error, p.flag("error"));
    std::optional<QColor> fill;
    // Stays none when the state color has no entry for the current state; active_color then takes
    // over below.
    if (const auto f = p.stateColor("fill_color")) fill = f->resolve(states);
    const std::optional<BorderSide> border = p.borderSide("border_side");
    std::optional<double> radius;
    // One radius serves the whole box: a shape with 4 at the top left and 8 elsewhere gives 4.
    if (const std::optional<OutlinedShape> shape = p.shape("shape")) radius = shape->radius.topLeft;
    view_.override("boxRadius", radius);
    view_.override("outlineColor", border ? std::optional<QColor>(border->color) : std::nullopt);
    view_.override("outlineWidth", border ? std::optional<double>(border->width) : std::nullopt);
    if (ios) {
        view_.override("activeColor", fill ? fill : p.color("active_color"));
        view_.override("checkColor", p.color("check_color"));
        view_.set("spacing", p.number("spacing", 10));
    } else {
        view_.set("isError", p.flag("error"));
        view_.override("checkedColor", fill ? fill : p.color("active_color"));
        view_.override("markColor", p.color("check_color"));
    }
    finishApply();
}

}  // namespace korvel
