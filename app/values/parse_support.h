// Shared helpers of the value parsers: the error type for values that cannot be read, case-insensitive
// text matching without allocation, and the tables that enumerations are matched against.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/korvel_error.h"
#include "protocol/value.h"

namespace korvel {

// A property value the sender got wrong in a way that fails the build of the control that holds it (for
// example a gradient color that is not a color). The renderer catches it at its boundary and shows the
// control's error box with what() as the text; the rest of the page keeps working.
class ValueError : public KorvelError {
public:
    using KorvelError::KorvelError;
};

inline constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

// True when a and b are equal ignoring ASCII case.
inline constexpr bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string toLowerAscii(std::string_view s);
std::string_view trimmed(std::string_view s);

// The member of an enumeration whose name matches text without regard to case, in table order.
template <class E, std::size_t N>
std::optional<E> matchName(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view text) {
    for (const auto& [name, member] : table)
        if (equalsIgnoreCase(name, text)) return member;
    return std::nullopt;
}

// The same for a raw value: only texts can name a member.
template <class E, std::size_t N>
std::optional<E> matchName(const std::array<std::pair<std::string_view, E>, N>& table, const Value& value) {
    if (!value.isString()) return std::nullopt;
    return matchName(table, std::string_view(value.asString()));
}

// The table name of a member (for values sent back to Python); empty when it is not in the table.
template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::pair<std::string_view, E>, N>& table, E member) {
    for (const auto& [name, m] : table)
        if (m == member) return name;
    return {};
}

// A map value's entry, or nil when the value is not a map or lacks the key.
inline const Value& entry(const Value& map, std::string_view key) { return map[key]; }

}  // namespace korvel
