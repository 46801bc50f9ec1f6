// Text forms of the three extension kinds carried inside MessagePack extension values:
// type 1 date-time, type 2 time of day, type 3 duration. All texts are UTF-8 (ASCII in practice).
#pragma once

#include <string>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

enum MsgpackExtType : int {
    kExtUnknown = 0,
    kExtDateTime = 1,
    kExtTimeOfDay = 2,
    kExtDuration = 3,
};

// The instant in UTC as ISO 8601 extended form with milliseconds (and microseconds when not zero),
// ending in "+00:00": 2024-03-01T11:00:00.000+00:00. A local date-time is first converted to UTC through
// the local time zone.
std::string formatDateTimeUtc(const DateTime& value);

// Any ISO 8601 date-time text: with "Z" or an offset it is an instant (utc), without one a local time.
// Accepted: [+-]YYYY[YY]-MM-DD or YYYYMMDD, then optionally 'T', 't' or ' ' and HH[[:]MM[[:]SS[(.|,)fraction]]],
// then optionally [ ](Z|z|(+|-)HH[[:]MM]). Fractions beyond microseconds are cut off.
// Throws KorvelError("Invalid date format: " + text) for anything else.
DateTime parseDateTime(std::string_view text);

// Converts a wall-clock local time (DateTime.utc == false) to microseconds since the epoch in UTC.
std::int64_t localToUtcMicros(std::int64_t localMicros);

// "9:5" for 9 h 5 min (no zero padding).
std::string formatTimeOfDay(const TimeOfDay& value);
// Split on ':': first part hour, second part minute (decimal integers). Throws KorvelError.
TimeOfDay parseTimeOfDay(std::string_view text);

// The whole duration in microseconds as a decimal integer.
std::string formatDuration(const Duration& value);
// A decimal integer number of microseconds. Throws KorvelError.
Duration parseDuration(std::string_view text);

}  // namespace korvel
