// "RadioGroup": owns the value of the radios inside its `content`. A radio is selected when its `value`
// equals the group's; choosing a radio writes its value into the group with notification, reports it and
// sends "change" with the value (a disabled group ignores choices). Choosing the selected radio again
// clears the selection when that radio is `toggleable`. The group has no look of its own.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rendering/kit/value_control.h"

namespace korvel {

class ChildWidgets;
class PaddedBox;

class RadioGroupControl : public ValueControl {
public:
    explicit RadioGroupControl(ControlWidget& host);
    ~RadioGroupControl() override;
    static void registerRenderer();
    Wrappers wrappers() const override { return Wrappers::None; }

    // The selected value (none: nothing selected).
    std::optional<std::string> value() const;
    // A radio of this value was chosen by the user.
    void choose(const std::string& radioValue, bool toggleable);
    // A radio that shows this group's value; it is updated whenever the value changes.
    void attach(ControlWidget* radio);

    // The group nearest above a widget, through its logical parents; null when there is none.
    static RadioGroupControl* nearest(const ControlWidget& widget);

protected:
    void apply() override;

private:
    PaddedBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    std::vector<QPointer<ControlWidget>> radios_;
    std::optional<std::optional<std::string>> shown_;
};

}  // namespace korvel
