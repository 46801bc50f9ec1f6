// Texts of values as Qt strings (a value's text is UTF-8).
#pragma once

#include <QString>
#include <string_view>

namespace korvel {

inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace korvel
