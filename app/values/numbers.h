// Loosely typed numbers, integers and bools as the Python side sends them.
//
// - parseDouble: a double as is, an integer widened, the text "inf" (any case) is +infinity, any other text
//   is read as a decimal floating number (surrounding blanks ignored); otherwise the default.
// - parseInt: an integer as is, a text read as a decimal integer; a double gives the default even when
//   whole (its text form has a decimal point).
// - parseBool: a bool as is; any other value is true exactly when its text reads "true" in any case.
// Nil always gives the default.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

std::optional<double> parseDouble(const Value& value, std::optional<double> def = std::nullopt);
double parseDouble(const Value& value, double def);

std::optional<std::int64_t> parseInt(const Value& value, std::optional<std::int64_t> def = std::nullopt);
std::int64_t parseInt(const Value& value, std::int64_t def);

std::optional<bool> parseBool(const Value& value, std::optional<bool> def = std::nullopt);
bool parseBool(const Value& value, bool def);

// Text readers behind the above, exposed for other parsers (the color opacity suffix, for one).
std::optional<double> readDouble(std::string_view text);
std::optional<std::int64_t> readInt(std::string_view text);

// "expand": true is 1, false is 0, otherwise an integer (default when it is none).
std::optional<std::int64_t> parseExpand(const Value& value, std::optional<std::int64_t> def = std::nullopt);

}  // namespace korvel
