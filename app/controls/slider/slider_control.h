// "Slider" (material, or iOS-style when adaptive on Apple platforms) and "CupertinoSlider": a value
// between `min` and `max`, continuous or in `divisions` steps. The value shown is `value` clamped into
// the range (a value outside it is shown at the end and nothing is sent). A user's change writes the
// value into the control with notification, reports it and sends "change"; a drag (or a tap, or a key
// press) is framed by "change_start" and "change_end" with the value at those moments. The iOS-style
// slider sends "change" without data. `min` above `max` or `divisions` below 1 show the error box.
#pragma once

#include <optional>

#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class SliderBox;

class SliderControl : public ValueControl {
public:
    SliderControl(ControlWidget& host, bool forceCupertino);
    static void registerRenderer();

protected:
    void apply() override;

private:
    bool cupertino() const;
    // The range and steps read at the last apply.
    struct Range {
        double min = 0, max = 1;
        std::optional<std::int64_t> divisions;
        // A position on the track (0 to 1) as a value, on a step when the slider is discrete.
        double valueAt(double position) const;
        double clamp(double v) const;
    };
    Range readRange() const;
    double currentValue() const;
    void userValue(double v);
    void started();
    void ended();
    QString labelText(double v) const;

    SliderBox* box_ = nullptr;
    StyleView view_;
    bool forceCupertino_;
    Range range_;
    bool autofocusDone_ = false;
    bool dragging_ = false;
};

}  // namespace korvel
