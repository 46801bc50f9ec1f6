/*
 * Keeps one selected value for the radios below it. Radios find the group by walking up the
 * logical parents, register through attach() and report a choice through choose(). That commits
 * the new value, and apply() then schedules an update of the registered radios when the value
 * differs from the last one shown.
 */
#include "controls/toggle/radio_group_control.h"

#include <algorithm>

#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/padded_box.h"

namespace korvel {

RadioGroupControl::RadioGroupControl(ControlWidget& host)
    : ValueControl(host), content_(std::make_unique<ChildWidgets>(host)) {}

RadioGroupControl::~RadioGroupControl() = default;

void RadioGroupControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<RadioGroupControl>("RadioGroupControl");
}

RadioGroupControl* RadioGroupControl::nearest(const ControlWidget& widget) {
    // The walk starts at the parent, so the widget itself is not considered, and the innermost
    // group wins when groups are nested.
    for (ControlWidget* w = widget.logicalParent(); w; w = w->logicalParent())
        if (auto* group = dynamic_cast<RadioGroupControl*>(w->renderer())) return group;
    return nullptr;
}

std::optional<std::string> RadioGroupControl::value() const {
    const Value& v = control().property("value");
    if (v.isString()) return std::string(v.asString());
    // Numbers and booleans are compared in text form; choose() writes a string back.
    if (v.isNumber() || v.isBool()) return v.toString();
    return std::nullopt;
}

void RadioGroupControl::choose(const std::string& radioValue, bool toggleable) {
    if (control().disabled()) return;
    const std::optional<std::string> current = value();
    if (current == radioValue && !toggleable) return;
    // With "a" selected, choosing "b" gives "b"; choosing "a" again gives none, and gets this far
    // only when toggleable.
    const Value next = current == radioValue ? Value() : Value(radioValue);
    commit("value", next, "change", next, Notify::Yes);
}

void RadioGroupControl::attach(ControlWidget* radio) {
    // Destroyed radios leave null pointers, which are removed here; the search then keeps a radio
    // that attaches repeatedly from being listed twice.
    std::erase_if(radios_, [](const QPointer<ControlWidget>& w) { return w.isNull(); });
    if (std::find(radios_.begin(), radios_.end(), radio) == radios_.end()) radios_.emplace_back(radio);
}

void RadioGroupControl::apply() {
    if (!box_) {
        box_ = new PaddedBox();
        setRoot(box_);
    }
    ControlWidget* child = content_->buildWidget(control(), "content", box_);
    if (!child) throw KorvelError("RadioGroup.content must be provided and visible");
    box_->setLayoutChildren({child});
    // The radios show the group's value: they follow each change of it.
    const std::optional<std::string> v = value();
    // The outer optional is empty until the first update, which therefore schedules nothing; an
    // empty inner one means no selection, so going from none to "a" counts as a change.
    if (shown_ && *shown_ != v)
        for (const auto& radio : radios_)
            if (radio) radio->scheduleUpdate();
    shown_ = v;
}

}  // namespace korvel
