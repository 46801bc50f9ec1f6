/*
 * Shows date, date range and time pickers as dialogs on an overlay route and turns the user's pick
 * into property values. The shared base hands the overlay its callbacks: check() validates the
 * properties before opening, makeBox() builds and fills a view, place() positions it, and
 * complete() translates the closing value. The view reports back through signals, and both
 * accepting and cancelling end in close(), with a nil value meaning cancel. Properties are read
 * into the view only when it is built, so an open picker does not follow later changes to them,
 * apart from the theme.
 */
#include "controls/dialog/picker_controls.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <array>

#include "controls/dialog/overlay_placeholder.h"
#include "controls/dialog/picker_values.h"
#include "protocol/korvel_error.h"
#include "protocol/qt_text.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/theme.h"

namespace korvel {

namespace {

// Limits used when `first_date` or `last_date` gives no date. Both check() and fillView() fall
// back to them, so what is validated is also what the view shows.
const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(2050, 1, 1);

// The entry mode as the view names it, or none for a name that is not one of `names` (any case).
template <std::size_t N>
std::optional<QString> entryModeName(const Value& value, const std::array<const char*, N>& names, const char* type) {
    // An unset mode takes the first entry, so the order of the name tables decides the default.
    if (value.isNil()) return QString::fromLatin1(names[0]);
    if (value.isString())
        for (const char* name : names)
            if (toQString(value.asString()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(name);
    // Everything else ends here, including values that are not strings. A return therefore always
    // carries a name, which is why fillView() dereferences the result without testing it.
    throw KorvelError(std::string(type) + ".entry_mode must be one of " + [&] {
        std::string all;
        for (const char* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        return all;
    }() + ", not " + value.toString());
}

// The spelling here is what the view receives: "CALENDARONLY" from the program is passed on as
// "calendarOnly".
constexpr std::array<const char*, 4> kDateModes{"calendar", "input", "calendarOnly", "inputOnly"};
constexpr std::array<const char*, 4> kTimeModes{"dial", "input", "dialOnly", "inputOnly"};

// Sets a text only when the program supplied one; otherwise the view's property is left as it is.
void setText(StyleView& view, const Props& p, const char* key, const char* property) {
    if (auto text = p.optionalText(key)) view.set(property, QString::fromStdString(*text));
}

// Glyph text and font family are set together, and neither is touched when the property holds no
// usable icon.
void setGlyph(StyleView& view, const Props& p, const RenderContext& context, const char* key, const char* property) {
    if (auto icon = parseIconData(p.raw(key), context.iconResolvers())) {
        view.set(property, icon->text());
        view.set("glyphFamily", icon->fontFamily());
    }
}

QDate dateOr(const Value& value, const QDate& fallback) { return localDateOf(value).value_or(fallback); }

}  // namespace

// ---- PickerControl ----

PickerControl::PickerControl(ControlWidget& host, QString viewName)
    : ControlRenderer(host), overlay_(host), viewName_(std::move(viewName)) {
    overlay_.notOpenedLog.clear();
    // The callbacks are only stored here and run later, once the derived object exists, so they
    // can reach the derived class's check(), fillView() and complete().
    overlay_.content = [this] { return makeBox(); };
    overlay_.layout = [this](QSizeF area) { place(area); };
    // An invalid property is reported by the exception from check(); the callback never returns
    // false.
    overlay_.canOpen = [this] {
        check();
        return true;
    };
    overlay_.onResult = [this](const Value& result) { return complete(result); };
}

// The view was created with the box as its parent, so it is released before the box. Without an
// opening the box is null, which delete accepts.
PickerControl::~PickerControl() {
    view_.reset();
    delete box_.data();
}

// Called by the overlay for its content. The box is kept between openings and only its view is
// replaced.
QQuickItem* PickerControl::makeBox() {
    if (!box_) box_ = new ImplicitSizeBox();
    // A fresh view for each opening: it starts from the control's values, not from the last pick.
    view_.create(context().engine(), viewName_, themeObject(), box_);
    box_->setItem(view_.item());
    // The nil value matches no pick in complete(), so the control keeps its previous value.
    view_.on<>("cancelled", [this] { close(Value()); });
    view_.on<QString>("entryModeToggled", [this](const QString& mode) { onEntryModeToggled(mode); });
    connectView(view_);
    fillView(view_);
    return box_;
}

// Records the mode the user switched to, so the next opening starts in it, since fillView() reads
// `entry_mode`. The name must be one from the mode tables, or the next check() throws. The
// property is stored before the event is sent.
void PickerControl::onEntryModeToggled(const QString& mode) {
    Control& c = control();
    c.updateProperties(Map{{"entry_mode", mode.toStdString()}}, /*python=*/true, /*notify=*/false);
    Map data{{"entry_mode", mode.toStdString()}};
    c.triggerEvent("entry_mode_change", Value(std::move(data)));
}

// Centres the dialog in the area left by the insets. With the default insets, a 400 x 800 area
// leaves 368 x 752, and a 328 x 512 dialog lands at x = 16 + 20 = 36, y = 24 + 120 = 144.
void PickerControl::place(QSizeF area) {
    if (!box_) return;
    // fillView() turns this on for the range picker, which then covers the whole area and ignores
    // `inset_padding`.
    if (view_.get("fullScreen").toBool()) {
        box_->layout(LayoutConstraints::tight(area));
        box_->setPosition({0, 0});
        return;
    }
    const QMarginsF insets = props().insets("inset_padding", QMarginsF(16, 24, 16, 24));
    // An area smaller than its insets gives zero rather than a negative size: width 20 with insets
    // of 16 + 16 becomes 0, not -12.
    const QSizeF inner(std::max(0.0, area.width() - insets.left() - insets.right()),
                       std::max(0.0, area.height() - insets.top() - insets.bottom()));
    const QSizeF s = box_->layout(LayoutConstraints::loose(inner));
    box_->setPosition(
        {insets.left() + (inner.width() - s.width()) / 2, insets.top() + (inner.height() - s.height()) / 2});
}

void PickerControl::update() {
    if (!root()) setRoot(new OverlayPlaceholder());
    const Props p = props();
    overlay_.options.dismissible = !p.flag("modal");
    // The default is black at 138 / 255, about 54 % opacity.
    overlay_.options.barrierColor = p.color("barrier_color", QColor(0, 0, 0, 138));
    // Only the theme reaches a view that is already open; refilling it here would overwrite what
    // the user has picked so far.
    if (overlay_.isOpen() && view_) view_.setTheme(themeObject());
    // Comes last so that the overlay acts on the options set above.
    overlay_.sync();
}

// ---- DatePickerControl ----

DatePickerControl::DatePickerControl(ControlWidget& host, bool range)
    : PickerControl(host, QStringLiteral("DatePickerDialog")), range_(range) {}

void DatePickerControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<DatePickerControl>("DatePickerControl");
}

void DateRangePickerControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<DateRangePickerControl>("DateRangePickerControl");
}

// Throws on the first property that cannot be shown. Limits are inclusive, and `first_date` may
// equal `last_date`.
void DatePickerControl::check() {
    const Props p = props();
    const char* type = range_ ? "DateRangePicker" : "DatePicker";
    // Called only for its exception; fillView() looks the name up again.
    entryModeName(p.raw("entry_mode"), kDateModes, type);
    const QDate first = dateOr(p.raw("first_date"), kFirstDate);
    const QDate last = dateOr(p.raw("last_date"), kLastDate);
    if (first > last) throw KorvelError(std::string(type) + ".last_date must not be before first_date");
    const QDate today = dateOr(p.raw("current_date"), QDate::currentDate());
    if (range_) {
        // A missing end stands in as today for the order test.
        const QDate start = dateOr(p.raw("start_value"), today);
        const QDate end = dateOr(p.raw("end_value"), today);
        if (end < start) throw KorvelError("DateRangePicker.end_value must not be before start_value");
        // Only a value the program set must lie within the limits. Today may fall outside them,
        // because fillView() clamps it.
        if (p.has("start_value") && (start < first || start > last))
            throw KorvelError("DateRangePicker.start_value must be between first_date and last_date");
        if (p.has("end_value") && (end < first || end > last))
            throw KorvelError("DateRangePicker.end_value must be between first_date and last_date");
    } else {
        const QDate initial = dateOr(p.raw("value"), today);
        if (p.has("value") && (initial < first || initial > last))
            throw KorvelError("DatePicker.value must be between first_date and last_date");
    }
}

void DatePickerControl::fillView(StyleView& view) {
    const Props p = props();
    const QDate today = dateOr(p.raw("current_date"), QDate::currentDate());
    const QDate first = dateOr(p.raw("first_date"), kFirstDate);
    const QDate last = dateOr(p.raw("last_date"), kLastDate);
    view.set("localeName", pickerLocaleName(p.raw("locale")));
    view.set("range", range_);
    view.set("fullScreen", range_);
    view.set("firstDate", isoDate(first));
    view.set("lastDate", isoDate(last));
    view.set("currentDate", isoDate(today));
    // The starting date for unset values must be selectable: with the default limits, a
    // `current_date` of 15 June 2055 starts the picker at 1 January 2050. std::clamp requires
    // first not to be after last, which check() enforces.
    const QDate clampedToday = std::clamp(today, first, last);
    if (range_) {
        view.set("initialDate", isoDate(dateOr(p.raw("start_value"), clampedToday)));
        view.set("initialEnd", isoDate(dateOr(p.raw("end_value"), clampedToday)));
    } else {
        view.set("initialDate", isoDate(dateOr(p.raw("value"), clampedToday)));
    }
    view.set("entryMode", *entryModeName(p.raw("entry_mode"), kDateModes, range_ ? "DateRangePicker" : "DatePicker"));
    // Any text other than "year" means day.
    if (!range_)
        view.set("pickerMode",
                 p.text("date_picker_mode", "day") == "year" ? QStringLiteral("year") : QStringLiteral("day"));
    setText(view, p, "help_text", "helpText");
    setText(view, p, "cancel_text", "cancelText");
    setText(view, p, "confirm_text", "confirmText");
    setText(view, p, "save_text", "saveText");
    setText(view, p, "error_format_text", "errorFormatText");
    setText(view, p, "error_invalid_text", "errorInvalidText");
    setText(view, p, "error_invalid_range_text", "errorInvalidRangeText");
    setText(view, p, "field_hint_text", "fieldHintText");
    setText(view, p, "field_label_text", "fieldLabelText");
    setText(view, p, "field_start_label_text", "fieldStartLabelText");
    setText(view, p, "field_end_label_text", "fieldEndLabelText");
    setGlyph(view, p, context(), "switch_to_calendar_icon", "switchToCalendarGlyph");
    setGlyph(view, p, context(), "switch_to_input_icon", "switchToInputGlyph");
}

// One signal serves both forms: the range picker closes with a list of two date strings, the
// single picker with the first string alone. complete() tells them apart by `range_` and parses
// them as yyyy-MM-dd.
void DatePickerControl::connectView(StyleView& view) {
    view.on<QString, QString>("accepted", [this](const QString& start, const QString& end) {
        if (range_)
            close(Value(List{Value(start.toStdString()), Value(end.toStdString())}));
        else
            close(Value(start.toStdString()));
    });
}

// Maps the closing value to the properties to store and the events to send. A picked day is stored
// as midnight UTC; without a pick the current property is written back unchanged.
RouteOverlay::Completion DatePickerControl::complete(const Value& result) {
    RouteOverlay::Completion done;
    const Control& c = control();
    auto pickedDate = [](const Value& v) -> std::optional<QDate> {
        // Catches the nil value of a cancel. Text that is not a real day, such as "2024-02-30",
        // also counts as no pick.
        if (!v.isString()) return std::nullopt;
        const QDate d = QDate::fromString(toQString(v.asString()), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    };
    if (range_) {
        const bool picked = result.isList() && result.asList()->size() == 2;
        const std::optional<QDate> start = picked ? pickedDate((*result.asList())[0]) : std::nullopt;
        const std::optional<QDate> end = picked ? pickedDate((*result.asList())[1]) : std::nullopt;
        done.values.set(Value("start_value"), start ? utcMidnightOf(*start) : c.property("start_value"));
        done.values.set(Value("end_value"), end ? utcMidnightOf(*end) : c.property("end_value"));
        // A change needs both ends; otherwise the result is reported as a dismissal without a
        // pick.
        done.sendChange = start && end;
        done.dismissData = !done.sendChange;
        return done;
    }
    const std::optional<QDate> date = pickedDate(result);
    const Value value = date ? utcMidnightOf(*date) : c.property("value");
    done.values.set(Value("value"), value);
    done.sendChange = date.has_value();
    done.changeData = value;
    done.dismissData = !date;
    return done;
}

// ---- TimePickerControl ----

TimePickerControl::TimePickerControl(ControlWidget& host) : PickerControl(host, QStringLiteral("TimePickerDialog")) {}

void TimePickerControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<TimePickerControl>("TimePickerControl");
}

void TimePickerControl::check() { entryModeName(props().raw("entry_mode"), kTimeModes, "TimePicker"); }

void TimePickerControl::fillView(StyleView& view) {
    const Props p = props();
    const Value& value = p.raw("value");
    // Read once, so that hour and minute belong to the same moment even when the hour turns
    // between the two lines below.
    const QTime now = QTime::currentTime();
    view.set("hour", value.isTimeOfDay() ? value.asTimeOfDay().hour : now.hour());
    view.set("minute", value.isTimeOfDay() ? value.asTimeOfDay().minute : now.minute());
    const QString localeName = pickerLocaleName(p.raw("locale"));
    view.set("localeName", localeName);
    const std::string format = p.text("hour_format");
    // Qt time formats mark AM/PM with the letter a in either case, so "h:mm AP" means a 12-hour
    // clock and "HH:mm" a 24-hour one. Without a locale name the default locale decides.
    bool use24h =
        !QLocale(localeName.isEmpty() ? QLocale().name() : localeName).timeFormat().contains(u'a', Qt::CaseInsensitive);
    // An explicit `hour_format` overrides the locale; any other text keeps the locale's answer.
    if (format == "h12") use24h = false;
    if (format == "h24") use24h = true;
    view.set("use24h", use24h);
    view.set("entryMode", *entryModeName(p.raw("entry_mode"), kTimeModes, "TimePicker"));
    setText(view, p, "help_text", "helpText");
    setText(view, p, "cancel_text", "cancelText");
    setText(view, p, "confirm_text", "confirmText");
    setText(view, p, "hour_label_text", "hourLabelText");
    setText(view, p, "minute_label_text", "minuteLabelText");
    setText(view, p, "error_invalid_text", "errorInvalidText");
    setGlyph(view, p, context(), "switch_to_timer_icon", "switchToTimerGlyph");
    setGlyph(view, p, context(), "switch_to_input_icon", "switchToInputGlyph");
}

void TimePickerControl::connectView(StyleView& view) {
    view.on<int, int>("accepted", [this](int hour, int minute) { close(Value(TimeOfDay{hour, minute})); });
}

// Only a time of day counts as a pick, so the nil value of a cancel sends no change and sets the
// dismissal flag.
RouteOverlay::Completion TimePickerControl::complete(const Value& result) {
    RouteOverlay::Completion done;
    // A cancel keeps the user's previous time.
    const Value value = result.isTimeOfDay() ? result : control().property("value");
    done.values.set(Value("value"), value);
    done.sendChange = result.isTimeOfDay();
    done.changeData = value;
    done.dismissData = !result.isTimeOfDay();
    return done;
}

}  // namespace korvel
