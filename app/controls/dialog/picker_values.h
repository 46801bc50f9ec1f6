// Values the picker dialogs read and write.
//
// Dates: a date-time value is taken in local time (an instant is converted to the local zone; a local
// wall-clock value is read as it is), and a picked calendar date goes out as the UTC instant of its
// local midnight: under Asia/Tokyo, 2024-02-29 is sent as 2024-02-28T15:00:00Z.
// Locales: the "locale" map ("language_code", "country_code", "script_code"; empty counts as absent)
// names a locale the dialog uses when Qt knows its language; otherwise the page locale applies.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "protocol/value.h"

namespace korvel {

// The local calendar date of a date-time value (none for nil or another kind).
std::optional<QDate> localDateOf(const Value& value);
// The UTC instant of the local midnight that starts the date.
Value utcMidnightOf(const QDate& date);
// "yyyy-MM-dd", the form the picker views use.
QString isoDate(const QDate& date);
// The locale name for the views (as Qt.locale() takes it); empty: the page (system) locale.
QString pickerLocaleName(const Value& locale);

}  // namespace korvel
