// "RangeSlider": two values, `start_value` and `end_value`, between `min` and `max`. It keeps no value
// of its own: a user's change writes both values into the control with notification, reports them and
// sends "change" without data, framed by "change_start" and "change_end" (no data). Each handle shows
// `label` with its own value for "{value}" while pressed.
#pragma once

#include <optional>

#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class ImplicitSizeBox;

class RangeSliderControl : public ValueControl {
public:
    explicit RangeSliderControl(ControlWidget& host);
    static void registerRenderer();

protected:
    void apply() override;

private:
    double snap(double v) const;
    void userChange();
    QString labelText(double v) const;
    void pressChanged();

    ImplicitSizeBox* box_ = nullptr;
    StyleView view_;
    double min_ = 0, max_ = 1;
    std::optional<std::int64_t> divisions_;
    bool dragging_ = false;
};

}  // namespace korvel
