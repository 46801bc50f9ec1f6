// The "Switch" (material, or iOS-style when adaptive on Apple platforms) and "CupertinoSwitch": on or
// off, with an optional text label before or after it. A click (or Space while focused), a drag of the
// thumb or a click on the enclosing list tile flips `value`; the new value is written into the control,
// reported to the Python program, then sent as "change" (with the value; the iOS-style switch sends it
// without data). Colors not given follow the theme: a state color (`thumb_color`, `track_color`…) is
// resolved for the switch's current state — selected, hovered, focused, pressed, disabled — and wins over
// the plain on/off colors.
//
// This renderer is the model of a value control on the renderer kit: a ValueControl (here through the
// toggles' common base) whose apply() writes the control into one StyleView, and whose view signal
// commits the user's value.
#pragma once

#include <QColor>
#include <QPointer>
#include <optional>

#include "controls/toggle/switch_face.h"
#include "controls/toggle/toggle_control.h"
#include "rendering/kit/props.h"
#include "values/theme_object.h"
#include "values/widget_state.h"

namespace korvel {

class SwitchControl : public ToggleControl {
public:
    SwitchControl(ControlWidget& host, ToggleLook look);
    ~SwitchControl() override;
    static void registerRenderer();

protected:
    void apply() override;
    void userToggle() override;
    // The view flips itself (click or thumb drag) and then reports "toggled".
    const char* viewSignal() const override { return "toggled"; }
    void viewChanged() override;

private:
    struct StateColors {
        std::optional<QColor> thumb, track, outline, overlay;
        std::optional<double> outlineWidth;
    };
    // Until it is first hovered, pressed or focused, a plain material switch is drawn by a SwitchFace
    // (much cheaper to make than the view); the view is made when the face wakes.
    bool restingFaceFits(const Props& p) const;
    void applyFace();
    SwitchFace::Look restingLook(const Props& p) const;
    WidgetStates restingStates(const Props& p) const;
    StateColors stateColors(const Props& p, const WidgetStates& s) const;
    void send(bool on);
    // The state colors for the view's current state (called again when hover, press or focus change).
    void applyStateColors();
    WidgetStates states() const;

    QPointer<SwitchFace> face_;
    QPointer<ThemeObject> faceTheme_;
    QMetaObject::Connection faceThemeConnection_;
};

}  // namespace korvel
