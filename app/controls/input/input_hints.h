// Keyboard types and autofill hints of fields. The desktop has no on-screen keyboard layouts and no
// autofill service, so both are parsed and kept for the platforms that have them; what reaches Qt is
// the input-method hints that mean something here (a password is sensitive data, kept out of
// predictions and history).
#pragma once

#include <QStringList>
#include <array>
#include <optional>
#include <string_view>

#include "protocol/value.h"
#include "values/enums.h"

namespace korvel {

enum class KeyboardType {
    Datetime,
    Email,
    Multiline,
    Name,
    None,
    Number,
    Phone,
    StreetAddress,
    Text,
    Url,
    VisiblePassword,
    WebSearch,
    Twitter
};
template <>
struct EnumTraits<KeyboardType> {
    static constexpr std::array<std::pair<std::string_view, KeyboardType>, 13> names{{
        {"datetime", KeyboardType::Datetime},
        {"email", KeyboardType::Email},
        {"multiline", KeyboardType::Multiline},
        {"name", KeyboardType::Name},
        {"none", KeyboardType::None},
        {"number", KeyboardType::Number},
        {"phone", KeyboardType::Phone},
        {"streetaddress", KeyboardType::StreetAddress},
        {"text", KeyboardType::Text},
        {"url", KeyboardType::Url},
        {"visiblepassword", KeyboardType::VisiblePassword},
        {"websearch", KeyboardType::WebSearch},
        {"twitter", KeyboardType::Twitter},
    }};
    static constexpr std::optional<KeyboardType> standardDefault = KeyboardType::Text;
    static constexpr std::string_view standardKey = "keyboard_type";
};

// One hint or a list of hints; recognised names (any case) in order, in their canonical spelling.
QStringList parseAutofillHints(const Value& value);

// The Qt input-method hints (Qt::InputMethodHints as int) for a field.
int inputMethodHints(KeyboardType type, bool password, bool autocorrect, bool suggestions);

}  // namespace korvel
