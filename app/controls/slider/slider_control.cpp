/*
 * Drives a slider view from the control's properties and turns user input back into values and
 * events. Input arrives by two paths, the box's callbacks and the view's own "pressed" and "moved"
 * signals; both end in started, userValue and ended, and the interaction mode keeps a press from
 * being reported by both. Track positions become values through the range read at the latest
 * apply, so that range must be read before a value is computed or shown.
 */
#include "controls/slider/slider_control.h"

#include <QCursor>
#include <algorithm>
#include <cmath>

#include "controls/slider/slider_box.h"
#include "protocol/korvel_error.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/page_context.h"
#include "rendering/render_context.h"
#include "values/enums.h"
#include "values/mouse_cursor.h"

namespace korvel {

SliderControl::SliderControl(ControlWidget& host, bool forceCupertino)
    : ValueControl(host), forceCupertino_(forceCupertino) {}

// One class serves both control names; the flag makes the second one iOS-style whatever the page's
// platform is.
void SliderControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer(
        "AdaptiveSliderControl", [](ControlWidget& host) { return std::make_unique<SliderControl>(host, false); });
    KorvelCoreExtension::registerRenderer(
        "CupertinoSliderControl", [](ControlWidget& host) { return std::make_unique<SliderControl>(host, true); });
}

bool SliderControl::cupertino() const {
    if (forceCupertino_) return true;
    const bool adaptive = control().adaptive().value_or(false);
    return pageDesignFor(normalizedPagePlatform(context().platform().toStdString()), adaptive) == PageDesign::Cupertino;
}

// NaN needs its own case because std::clamp would hand it back unchanged. The clamp itself
// requires min <= max, which readRange enforces.
double SliderControl::Range::clamp(double v) const { return std::isnan(v) ? min : std::clamp(v, min, max); }

double SliderControl::Range::valueAt(double position) const {
    position = std::clamp(position, 0.0, 1.0);
    if (!divisions) return min + position * (max - min);
    // The step index first, then the value from it: steps land on whole numbers when the range allows.
    const double step = std::round(position * double(*divisions));
    return clamp(min + step * (max - min) / double(*divisions));
}

SliderControl::Range SliderControl::readRange() const {
    const Props p = props();
    Range r;
    r.min = p.number("min", 0);
    r.max = p.number("max", 1);
    // Infinite or NaN ends are rejected together with reversed ones; equal ends pass, so later
    // code must cope with a span of 0.
    if (!std::isfinite(r.min) || !std::isfinite(r.max) || r.min > r.max)
        throw KorvelError("Slider min must not be greater than max");
    r.divisions = p.integer("divisions");
    if (r.divisions && *r.divisions <= 0) throw KorvelError("Slider divisions must be greater than 0");
    return r;
}

double SliderControl::currentValue() const { return range_.clamp(props().number("value", range_.min)); }

QString SliderControl::labelText(double v) const {
    const Props p = props();
    QString label = p.raw("label").isString() ? p.qtext("label") : QString();
    // "round" is the number of decimals, held to 0 to 15: with 2, the label "{value} m" shows
    // 3.14159 as "3.14 m".
    const int decimals = int(std::clamp<std::int64_t>(p.integer("round", 0), 0, 15));
    return label.replace(QStringLiteral("{value}"), QString::number(v, 'f', decimals));
}

void SliderControl::userValue(double v) {
    v = range_.clamp(v);
    // The view gets the value back after clamping and stepping, so it shows exactly what is
    // committed.
    view_.set("value", v);
    view_.set("valueText", labelText(v));
    commit("value", v, "change", cupertino() ? Value() : Value(v), Notify::Yes);
}

void SliderControl::started() {
    dragging_ = true;
    control().triggerEvent("change_start", currentValue());
}

void SliderControl::ended() {
    dragging_ = false;
    // Reads the control's property again, so it reports the value that userValue has committed by
    // then.
    control().triggerEvent("change_end", currentValue());
}

void SliderControl::apply() {
    const Props p = props();
    // A bad range throws here, before the assignment, so range_ keeps its last valid content.
    range_ = readRange();
    const bool ios = cupertino();
    const QString name = ios ? QStringLiteral("CupertinoSlider") : QStringLiteral("Slider");
    if (!box_) {
        box_ = new SliderBox();
        setRoot(box_);
        box_->setFillWidth(true);
        box_->onStart = [this] { started(); };
        box_->onMove = [this](double position) { userValue(range_.valueAt(position)); };
        box_->onEnd = [this] { ended(); };
    }
    // Switching between the two styles replaces the view but keeps the box, so the signal handlers
    // and focus tracking below have to be set up again for each new view.
    if (!view_ || view_.name() != name) {
        view_.create(context().engine(), name, themeObject(), box_);
        box_->setItem(view_.item());
        // The view's own pointer handling (tap and slide) and its keys.
        view_.onChanged<bool>("pressed", [this](bool pressed) {
            // In the other modes the box sets "pressed" itself and reports through onStart and
            // onEnd; without this test, starts and ends would be sent twice.
            if (box_->interaction() != SliderInteraction::TapAndSlide || !enabled()) return;
            if (pressed)
                started();
            else if (dragging_)
                ended();
        });
        view_.on<>("moved", [this] {
            if (!enabled()) return;
            // Uses the position, not the view's value, so that view and box input go through the
            // same step rounding.
            const double v = range_.valueAt(view_.get("position").toDouble());
            if (dragging_) return userValue(v);
            // A key press: one step, framed like a drag.
            started();
            userValue(v);
            ended();
        });
        trackFocus(view_.item());
    }
    view_.setTheme(themeObject());
    const double value = currentValue();
    // The ends go in before the value, so a view that bounds its value does so against the new
    // range.
    view_.set("from", range_.min);
    view_.set("to", range_.max);
    // Keys move by one step, or by a twentieth of the range when continuous.
    const double span = range_.max - range_.min;
    // For 0 to 10 in 4 divisions a key moves by 2.5; for a continuous 0 to 100 it moves by 5.
    view_.set("stepSize", range_.divisions ? span / double(*range_.divisions) : span / 20);
    view_.set("snapMode", range_.divisions ? 1 /* SnapAlways */ : 0 /* NoSnap */);
    view_.set("value", value);
    view_.set("enabled", enabled());
    // Runs on each apply and after setItem, because it also sets which mouse buttons the view
    // accepts, and a new view needs that too.
    box_->setInteraction(ios ? SliderInteraction::TapAndSlide
                             : p.enumeration("interaction", SliderInteraction::TapAndSlide));
    if (ios) {
        view_.override("activeColor", p.color("active_color"));
        view_.override("thumbColor", p.color("thumb_color"));
    } else {
        // 0 can stand for a continuous slider because readRange rejects it as a real count.
        view_.set("divisions", int(range_.divisions.value_or(0)));
        view_.set("year2023", p.flag("year_2023", true));
        view_.set("valueText", labelText(value));
        view_.set("showValueIndicator", p.raw("label").isString() && !p.text("label").empty());
        std::optional<double> secondary;
        // The view takes this as a fraction of the track: 35 in a range of 10 to 60 gives 0.5. An
        // empty span would divide by zero, so it counts as no secondary value, passed as -1.
        if (const auto s = p.number("secondary_track_value"); s && span > 0)
            secondary = (range_.clamp(*s) - range_.min) / span;
        view_.set("secondaryPosition", secondary.value_or(-1));
        view_.override("activeTrackColor", p.color("active_color"));
        view_.override("inactiveTrackColor", p.color("inactive_color"));
        view_.override("secondaryTrackColor", p.color("secondary_active_color"));
        view_.override("handleColor", p.color("thumb_color"));
        std::optional<double> padding;
        if (const auto insets = p.insets("padding")) padding = insets->left();
        view_.override("padding", padding);
    }
    if (const std::optional<MouseCursor> cursor = p.mouseCursor())
        view_.item()->setCursor(QCursor(Qt::CursorShape(qtCursorShape(*cursor))));
    // Autofocus is looked at in the first completed apply only; setting the property later does
    // not take the focus.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) requestFocus();
    }
}

}  // namespace korvel
