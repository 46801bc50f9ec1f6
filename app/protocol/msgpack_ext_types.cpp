/*
 * Converts date-times, times of day and durations to the text carried in extensions, and back. A
 * date-time is a count of microseconds from 1970: formatting moves a local time to UTC, splits the
 * count into days and time within the day, and turns the days into a calendar date. Parsing reads
 * the fields from left to right with one cursor and adds them up again. Text that cannot be parsed
 * raises a KorvelError that quotes it.
 */
#include "protocol/msgpack_ext_types.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "protocol/korvel_error.h"

namespace korvel {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
// The representable range of date-times: 100,000,000 days either side of the epoch.
constexpr std::int64_t kMaxMicros = 100'000'000LL * kMicrosPerDay;

// Plain division rounds toward zero, which would put times before 1970 on the wrong day. Rounding
// down gives second -1 the day -1, and floorMod gives it second 86399 of that day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    // Days since 1 March: the factor 153/5 reproduces the 31 and 30 day pattern of the months, so
    // April starts at (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves day 0 from 1 March of year 0 to 1970. For
    // 1970-01-01: era 4, year 369 of it, day 306, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of daysFromCivil, with the same March-based years.
Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = unsigned(z - era * 146097);
    // Takes out the leap days so far, so that dividing by 365 gives the year within the era, 0 to
    // 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March = 0, so 10 and 11 are January and February, which the next line moves
    // back to the following calendar year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

[[noreturn]] void invalidDate(std::string_view text) { throw KorvelError("Invalid date format: " + std::string(text)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly n digits at text[pos]; false if they are not all there.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t n, std::int64_t& out) {
    // pos must not be beyond the end of the text. pos and out change only on success, so a field
    // that is absent keeps its earlier value.
    if (text.size() - pos < n) return false;
    std::int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[pos + i];
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    pos += n;
    out = v;
    return true;
}

// A decimal integer with an optional sign and nothing else (surrounding spaces are tolerated).
bool parseInt64(std::string_view text, std::int64_t& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is removed by hand. Without the second
    // test "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both parts are needed: the first refuses numbers that do not fit 64 bits, the second refuses
    // trailing text such as "12x".
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

void appendPadded(std::string& out, std::int64_t v, int width) {
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    out.append(buf, std::size_t(n));
}

}  // namespace

std::int64_t localToUtcMicros(std::int64_t localMicros) {
    const std::int64_t secs = floorDiv(localMicros, kMicrosPerSecond);
    // mktime works in whole seconds, so the fraction is set aside here and added back at the end.
    // It is 0 to 999999 for times before 1970 too.
    const std::int64_t sub = floorMod(localMicros, kMicrosPerSecond);
    const Civil c = civilFromDays(floorDiv(secs, 86400));
    const std::int64_t secOfDay = floorMod(secs, 86400);
    std::tm tm{};
    tm.tm_year = int(c.year - 1900);
    tm.tm_mon = int(c.month) - 1;
    tm.tm_mday = int(c.day);
    tm.tm_hour = int(secOfDay / 3600);
    tm.tm_min = int(secOfDay / 60 % 60);
    tm.tm_sec = int(secOfDay % 60);
    // Lets the C library decide whether daylight saving time applies at that local time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31)) {
        return localMicros;  // outside what the C library can convert: take the wall time as UTC
    }
    return std::int64_t(t) * kMicrosPerSecond + sub;
}

std::string formatDateTimeUtc(const DateTime& value) {
    const std::int64_t micros = value.utc ? value.micros : localToUtcMicros(value.micros);
    const std::int64_t days = floorDiv(micros, kMicrosPerDay);
    const std::int64_t inDay = floorMod(micros, kMicrosPerDay);
    const Civil c = civilFromDays(days);
    std::string out;
    out.reserve(32);
    // Years of up to four digits are padded to four, larger ones get a sign and six digits: -5
    // gives -0005, 12345 gives +012345.
    if (c.year >= -9999 && c.year <= 9999) {
        if (c.year < 0) out += '-';
        appendPadded(out, c.year < 0 ? -c.year : c.year, 4);
    } else {
        out += c.year < 0 ? '-' : '+';
        appendPadded(out, c.year < 0 ? -c.year : c.year, 6);
    }
    const std::int64_t secOfDay = inDay / kMicrosPerSecond;
    const std::int64_t sub = inDay % kMicrosPerSecond;
    out += '-';
    appendPadded(out, c.month, 2);
    out += '-';
    appendPadded(out, c.day, 2);
    out += 'T';
    appendPadded(out, secOfDay / 3600, 2);
    out += ':';
    appendPadded(out, secOfDay / 60 % 60, 2);
    out += ':';
    appendPadded(out, secOfDay % 60, 2);
    out += '.';
    appendPadded(out, sub / 1000, 3);
    // The last three digits appear only when they are not zero: 2000 microseconds give .002, 1500
    // give .001500.
    if (sub % 1000 != 0) appendPadded(out, sub % 1000, 3);
    out += "+00:00";
    return out;
}

DateTime parseDateTime(std::string_view text) {
    std::size_t pos = 0;
    // Date: [+-]YYYY..YYYYYY, '-' optional between the parts.
    int sign = 1;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        sign = text[pos] == '-' ? -1 : 1;
        ++pos;
    }
    std::size_t yearDigits = 0;
    while (pos + yearDigits < text.size() && isDigit(text[pos + yearDigits]) && yearDigits < 8) ++yearDigits;
    // Without separators the year is followed by four digits of month and day.
    bool dashed = pos + yearDigits < text.size() && text[pos + yearDigits] == '-';
    // In 20240131 eight digits are counted and four stay for the year. Fewer than eight without a
    // dash give 0, which the next line refuses.
    if (!dashed) yearDigits = yearDigits >= 8 ? yearDigits - 4 : 0;
    if (yearDigits < 4 || yearDigits > 6) invalidDate(text);
    std::int64_t year = 0, month = 0, day = 0;
    if (!readDigits(text, pos, yearDigits, year)) invalidDate(text);
    if (pos < text.size() && text[pos] == '-') ++pos;
    if (!readDigits(text, pos, 2, month)) invalidDate(text);
    if (pos < text.size() && text[pos] == '-' && dashed) ++pos;
    if (!readDigits(text, pos, 2, day)) invalidDate(text);
    year *= sign;

    std::int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    bool hasOffset = false;
    std::int64_t offsetMinutes = 0;
    if (pos < text.size()) {
        char sep = text[pos];
        if (sep != 'T' && sep != 't' && sep != ' ') invalidDate(text);
        ++pos;
        if (!readDigits(text, pos, 2, hour)) invalidDate(text);
        // Reads two digits after an optional colon. On failure the cursor goes back before the
        // colon, so a dangling one as in "10:" is still there and is refused below.
        auto optionalColonDigits = [&](std::int64_t& out) {
            std::size_t save = pos;
            if (pos < text.size() && text[pos] == ':') ++pos;
            if (readDigits(text, pos, 2, out)) return true;
            pos = save;
            return false;
        };
        // The order matters: seconds are tried only after minutes, and a fraction only after
        // seconds.
        if (optionalColonDigits(minute) && optionalColonDigits(second) && pos < text.size() &&
            (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            std::size_t n = 0;
            while (pos < text.size() && isDigit(text[pos])) {
                // Digits after the sixth are dropped, not rounded, and shorter fractions are
                // filled up below: .5 becomes 500000.
                if (n < 6) fraction = fraction * 10 + (text[pos] - '0');
                ++n;
                ++pos;
            }
            if (n == 0) invalidDate(text);
            for (; n < 6; ++n) fraction *= 10;
        }
        // Text that ends here has no offset, so hasOffset stays false and the result is a local
        // time.
        if (pos < text.size()) {
            if (text[pos] == ' ') ++pos;
            if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
                ++pos;
                hasOffset = true;
            } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
                const int offsetSign = text[pos] == '-' ? -1 : 1;
                ++pos;
                std::int64_t oh = 0, om = 0;
                if (!readDigits(text, pos, 2, oh)) invalidDate(text);
                optionalColonDigits(om);
                offsetMinutes = offsetSign * (oh * 60 + om);
                hasOffset = true;
            } else {
                invalidDate(text);
            }
        }
        if (pos != text.size()) invalidDate(text);
    }
    // Out-of-range fields roll over into the next unit, as date arithmetic does.
    year += floorDiv(month - 1, 12);
    month = floorMod(month - 1, 12) + 1;
    // Keeps the microsecond arithmetic below within 64 bits; the exact range is tested on the
    // result.
    if (year < -280'000 || year > 280'000) invalidDate(text);
    // Counting from the first of the month lets the day run over: 2024-02-30 becomes 1 March, and
    // day 0 the last day of the month before.
    const std::int64_t days = daysFromCivil(year, unsigned(month), 1) + day - 1;
    // The offset is subtracted to reach UTC: 12:00+02:00 is 10:00.
    const std::int64_t seconds = ((hour * 60 + minute - offsetMinutes) * 60) + second;
    const std::int64_t micros = days * kMicrosPerDay + seconds * kMicrosPerSecond + fraction;
    if (micros < -kMaxMicros || micros > kMaxMicros) invalidDate(text);
    return DateTime{micros, hasOffset};
}

// Nothing is padded: five past nine is "9:5", which parseTimeOfDay reads back.
std::string formatTimeOfDay(const TimeOfDay& value) {
    return std::to_string(value.hour) + ":" + std::to_string(value.minute);
}

TimeOfDay parseTimeOfDay(std::string_view text) {
    const auto colon = text.find(':');
    std::int64_t hour = 0, minute = 0;
    if (colon == std::string_view::npos) throw KorvelError("Invalid time of day: " + std::string(text));
    std::string_view rest = text.substr(colon + 1);
    // Drops a second colon and what follows, so "10:30:15" gives 10 and 30. The values need only
    // fit an int; hour 25 is accepted.
    rest = rest.substr(0, rest.find(':'));
    if (!parseInt64(text.substr(0, colon), hour) || !parseInt64(rest, minute) || hour < INT32_MIN || hour > INT32_MAX ||
        minute < INT32_MIN || minute > INT32_MAX) {
        throw KorvelError("Invalid time of day: " + std::string(text));
    }
    return TimeOfDay{int(hour), int(minute)};
}

std::string formatDuration(const Duration& value) { return std::to_string(value.micros); }

Duration parseDuration(std::string_view text) {
    std::int64_t micros = 0;
    if (!parseInt64(text, micros)) throw KorvelError("Invalid duration: " + std::string(text));
    return Duration{micros};
}

}  // namespace korvel
