// Base of the renderers whose control holds a value the user changes (fields, toggles, sliders, pickers,
// tabs, dropdowns…).
//
// update() runs the renderer's apply() with an echo guard: while it writes the control's values into the
// view, the view's change signals are Python's own value coming back and commit() ignores them. A user's
// change goes through commit(): the value is written into the control (its listeners notified or not, as
// the control's Part says), sent to the Python program as a property update, and only then is the event
// sent, in that order. The control's inherited `disabled` and the focus and blur events are handled here
// too, the same way for every such control.
#pragma once

#include <QQuickItem>
#include <optional>
#include <string>
#include <string_view>

#include "rendering/control_renderer.h"
#include "rendering/kit/focus_reporter.h"

namespace korvel {

class ValueControl : public ControlRenderer {
public:
    explicit ValueControl(ControlWidget& host);
    ~ValueControl() override;

    void update() final;

protected:
    // Whether a committed value also notifies the control's own listeners (which rebuild this renderer).
    enum class Notify { No, Yes };

    // Brings the view in line with the control's properties (the renderer's update).
    virtual void apply() = 0;

    // True while apply() runs: view signals seen then echo the control's own value.
    bool applying() const { return applying_; }
    // The control can be used: neither it nor an ancestor is disabled.
    bool enabled() const;

    // Sends a value the user changed. Gives false (and sends nothing) while applying, or when the control
    // already holds that value. The event is sent only when `event` is not empty.
    bool commit(std::string_view key, const Value& value, std::string_view event = "change",
                const Value& eventData = Value(), Notify notify = Notify::No);
    // The same for several properties changed by one user action.
    bool commit(const Map& values, std::string_view event, const Value& eventData = Value(),
                Notify notify = Notify::No);

    // Sends "focus" and "blur" when the item gains or loses active focus (see FocusReporter).
    void trackFocus(QQuickItem* item) { focus_.track(item); }
    // Gives the tracked item keyboard focus: the "focus" method of such controls.
    void requestFocus() { focus_.focus(); }

private:
    bool applying_ = false;
    FocusReporter focus_{[this]() -> Control& { return control(); }};
};

}  // namespace korvel
