/*
 * Keeps a two-handled slider view and the control's "start_value" and "end_value" in step. apply()
 * checks the range, builds the view on its first run and pushes the properties into it. In the
 * other direction, the handles' "moved" and "pressed" signals lead to userChange() and
 * pressChanged(), which share dragging_ so that changes are framed by "change_start" and
 * "change_end". Values in both directions pass through snap(), which relies on the range apply()
 * stored last.
 */
#include "controls/slider/range_slider_control.h"

#include <QCursor>
#include <algorithm>
#include <cmath>

#include "protocol/korvel_error.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/mouse_cursor.h"

namespace korvel {

RangeSliderControl::RangeSliderControl(ControlWidget& host) : ValueControl(host) {}

void RangeSliderControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<RangeSliderControl>("RangeSliderControl");
}

double RangeSliderControl::snap(double v) const {
    // NaN would pass through clamp unchanged, so it is replaced by the minimum first.
    v = std::isnan(v) ? min_ : std::clamp(v, min_, max_);
    if (!divisions_ || max_ <= min_) return v;
    // Rounds to the nearest division: for 0 to 10 with 4 divisions, 6 gives 2.4, then step 2, so
    // the result is 5. An empty range has returned above, as it would divide by zero.
    const double step = std::round((v - min_) / (max_ - min_) * double(*divisions_));
    return std::clamp(min_ + step * (max_ - min_) / double(*divisions_), min_, max_);
}

QString RangeSliderControl::labelText(double v) const {
    const Props p = props();
    QString label = p.raw("label").isString() ? p.qtext("label") : QString();
    // "round" fixes the number of decimals, so with 2 a value of 0.5 shows as "0.50".
    const int decimals = int(std::clamp<std::int64_t>(p.integer("round", 0), 0, 15));
    return label.replace(QStringLiteral("{value}"), QString::number(v, 'f', decimals));
}

void RangeSliderControl::userChange() {
    QObject* first = view_.get("first").value<QObject*>();
    QObject* second = view_.get("second").value<QObject*>();
    if (!first || !second || !enabled()) return;
    const double start = snap(first->property("value").toDouble());
    const double end = snap(second->property("value").toDouble());
    // A move without a pressed handle, as from the keyboard, has no press to frame it, so the
    // start and end events are sent here.
    const bool keyboard = !dragging_;
    if (keyboard) control().triggerEvent("change_start");
    Map values;
    values.set("start_value", start);
    values.set("end_value", end);
    commit(values, "change", Value(), Notify::Yes);
    if (keyboard) control().triggerEvent("change_end");
}

void RangeSliderControl::pressChanged() {
    QObject* first = view_.get("first").value<QObject*>();
    QObject* second = view_.get("second").value<QObject*>();
    if (!first || !second || !enabled()) return;
    const bool pressed = first->property("pressed").toBool() || second->property("pressed").toBool();
    // Both handles report here, and only a change of their combined state sends an event.
    if (pressed == dragging_) return;
    dragging_ = pressed;
    control().triggerEvent(pressed ? "change_start" : "change_end");
}

void RangeSliderControl::apply() {
    const Props p = props();
    min_ = p.number("min", 0);
    max_ = p.number("max", 1);
    if (!std::isfinite(min_) || !std::isfinite(max_) || min_ > max_)
        throw KorvelError("RangeSlider min must not be greater than max");
    divisions_ = p.integer("divisions");
    if (divisions_ && *divisions_ <= 0) throw KorvelError("RangeSlider divisions must be greater than 0");
    if (!box_) {
        box_ = new ImplicitSizeBox();
        box_->setFillWidth(true);
        setRoot(box_);
        view_.create(context().engine(), QStringLiteral("RangeSlider"), themeObject(), box_);
        box_->setItem(view_.item());
        for (const char* node : {"first", "second"}) {
            QObject* n = view_.get(node).value<QObject*>();
            onViewSignal<>(n, "moved", [this] { userChange(); });
            connectViewNotify(n, "pressed", [this] { pressChanged(); });
        }
    }
    view_.setTheme(themeObject());
    const double start = snap(p.number("start_value", 0));
    // The end is never below the start: 0.7 and 0.3 in the default range become 0.7 and 0.7.
    const double end = std::max(start, snap(p.number("end_value", 0)));
    const double span = max_ - min_;
    view_.set("from", min_);
    view_.set("to", max_);
    // Without divisions the step is a twentieth of the span, such as 5 for 0 to 100.
    view_.set("stepSize", divisions_ ? span / double(*divisions_) : span / 20);
    view_.set("snapMode", divisions_ ? 1 : 0);
    view_.set("divisions", int(divisions_.value_or(0)));
    // setValues() avoids the first handle being held back by the second's old value.
    QMetaObject::invokeMethod(view_.object(), "setValues", Q_ARG(qreal, start), Q_ARG(qreal, end));
    view_.set("firstValueText", labelText(start));
    view_.set("secondValueText", labelText(end));
    view_.set("enabled", enabled());
    view_.override("activeTrackColor", p.color("active_color"));
    view_.override("inactiveTrackColor", p.color("inactive_color"));
    // A cursor for every state; a state map is not followed.
    if (p.raw("mouse_cursor").isString())
        if (const auto c = p.mouseCursor()) view_.item()->setCursor(QCursor(Qt::CursorShape(qtCursorShape(*c))));
}

}  // namespace korvel
