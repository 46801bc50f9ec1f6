/*
 * Converts protocol date-times to local calendar dates and back, and a locale map to a name Qt
 * accepts, keeping no state; a value of the wrong kind gives an empty result.
 */
#include "controls/dialog/picker_values.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "protocol/qt_text.h"

namespace korvel {

std::optional<QDate> localDateOf(const Value& value) {
    if (!value.isDateTime()) return std::nullopt;
    const DateTime& d = value.asDateTime();
    // Rounds down, since division truncates toward zero: -1 microsecond becomes -1 ms and stays on
    // the day before the epoch.
    const qint64 ms = d.micros / 1000 - (d.micros % 1000 < 0 ? 1 : 0);
    if (d.utc) return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toLocalTime().date();
    // A wall-clock value: its fields are the local date as they stand.
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).date();
}

Value utcMidnightOf(const QDate& date) {
    // startOfDay() gives the day's first valid moment, even where a clock change skips midnight.
    const QDateTime local = date.startOfDay();
    return Value(DateTime{local.toMSecsSinceEpoch() * 1000, true});
}

QString isoDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString pickerLocaleName(const Value& locale) {
    if (!locale.isMap()) return {};
    auto part = [&](const char* key) {
        const Value& v = locale[key];
        return v.isString() ? toQString(v.asString()) : QString();
    };
    const QString language = part("language_code");
    if (language.isEmpty() || language == u"und") return {};
    QString name = language;
    // The script must precede the country, as in zh_Hant_TW.
    if (const QString script = part("script_code"); !script.isEmpty()) name += u'_' + script;
    if (const QString country = part("country_code"); !country.isEmpty()) name += u'_' + country;
    const QLocale l(name);
    // QLocale falls back to C for names it can't match.
    if (l.language() == QLocale::C || l.language() == QLocale::AnyLanguage) return {};
    return l.name() == u"C" ? QString() : name;
}

}  // namespace korvel
