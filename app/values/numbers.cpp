/*
 * Turns loosely typed values and texts into numbers and bools. The parse functions switch on the
 * kind of the value and pass texts to readDouble or readInt, which accept a text only when all of
 * it, apart from surrounding blanks, is a number. A failed read comes back as an empty optional,
 * which the parse functions replace with the caller's default. The overloads with a plain default
 * wrap it in an optional and unwrap the result.
 */
#include "numbers.h"

#include <charconv>
#include <limits>

#include "parse_support.h"

namespace korvel {

// std::from_chars does the reading, so the result does not depend on the locale. It skips no
// blanks and takes no leading plus, hence the preparation before the call.
std::optional<double> readDouble(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    if (equalsIgnoreCase(text, "inf")) return std::numeric_limits<double>::infinity();
    std::string_view body = text;
    if (body.front() == '+') {
        body.remove_prefix(1);  // a leading plus is allowed, a second sign is not
        // Without this test "+-5" would read as -5, since from_chars accepts the minus that is
        // left.
        if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
    }
    double out = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), out);
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as an infinity, underflow as zero, as a decimal reader does.
        bool negative = body.front() == '-';
        bool tiny = body.find_first_of("eE") != std::string_view::npos &&
                    body.find('-', body.find_first_of("eE")) != std::string_view::npos;
        // The end check is needed here too: "1e999" becomes infinity, but "1e999x" is not a
        // number.
        if (ptr != body.data() + body.size()) return std::nullopt;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // from_chars stops at the first character it cannot use and still reports success, so "12px"
    // is caught only by comparing ptr with the end.
    if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
    return out;
}

// "+7" reads as 7 and "+-7" as nothing. A text beyond the 64-bit range is refused, not clamped,
// and "12.5" fails because reading stops at the point.
std::optional<std::int64_t> readInt(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t out = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 10);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<double> parseDouble(const Value& value, std::optional<double> def) {
    switch (value.kind()) {
        case Value::Kind::Double: return value.asDouble();
        case Value::Kind::Int: return double(value.asInt());
        case Value::Kind::String: {
            auto r = readDouble(value.asString());
            return r ? r : def;
        }
        default: return def;  // nil, and text forms of other kinds never read as a number
    }
}

// The dereference always finds a value, because each path of the other overload returns a number
// or def, and def is set here.
double parseDouble(const Value& value, double def) { return *parseDouble(value, std::optional<double>(def)); }

std::optional<std::int64_t> parseInt(const Value& value, std::optional<std::int64_t> def) {
    switch (value.kind()) {
        case Value::Kind::Int: return value.asInt();
        case Value::Kind::String: {
            auto r = readInt(value.asString());
            return r ? r : def;
        }
        default: return def;
    }
}

std::int64_t parseInt(const Value& value, std::int64_t def) {
    return *parseInt(value, std::optional<std::int64_t>(def));
}

// Only nil yields the default. Any other value that is not a bool or the text "true" is false, so
// the integer 1 and the text "1" are both false even when def is true.
std::optional<bool> parseBool(const Value& value, std::optional<bool> def) {
    switch (value.kind()) {
        case Value::Kind::Nil: return def;
        case Value::Kind::Bool: return value.asBool();
        case Value::Kind::String: return equalsIgnoreCase(value.asString(), "true");
        default: return false;
    }
}

bool parseBool(const Value& value, bool def) { return *parseBool(value, std::optional<bool>(def)); }

std::optional<std::int64_t> parseExpand(const Value& value, std::optional<std::int64_t> def) {
    // Bools must be handled first, because parseInt answers def for them.
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return parseInt(value, def);
}

}  // namespace korvel
