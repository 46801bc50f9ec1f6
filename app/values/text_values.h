// Text selections, locales and locale configurations.
//
//   parseTextSelection({"base_offset": -3, "extent_offset": 99}, 10) -> 0 .. 10
//   parseLocale({"language_code": "", "country_code": "US"})          -> und-US
//   parseLocaleConfiguration({"supported_locales": [...], "current_locale": {...}})
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

#include "protocol/value.h"
#include "values/enums.h"

namespace korvel {

struct TextSelection {
    std::int64_t baseOffset = 0, extentOffset = 0;
    TextAffinity affinity = TextAffinity::Downstream;
    bool directional = false;

    std::int64_t start() const { return std::min(baseOffset, extentOffset); }
    std::int64_t end() const { return std::max(baseOffset, extentOffset); }
    // The map sent back to Python: {"base_offset", "extent_offset", "affinity" (name), "directional"}.
    Value toValue() const;
    bool operator==(const TextSelection&) const = default;
};

// A map with "base_offset", "extent_offset" (each clamped to 0..textLength), "affinity", "directional".
std::optional<TextSelection> parseTextSelection(const Value& value, std::int64_t textLength);

struct Locale {
    QString languageCode = QStringLiteral("und");
    std::optional<QString> countryCode, scriptCode;

    QLocale toQLocale() const;
    // "en_US", "zh_Hans_CN", "und"
    QString toString() const;
    bool operator==(const Locale&) const = default;
};

// A map with "language_code" (absent or empty: "und"), "country_code", "script_code" (empty: absent).
std::optional<Locale> parseLocale(const Value& value);

struct LocaleConfiguration {
    std::vector<Locale> supportedLocales;  // never empty
    std::optional<Locale> currentLocale;   // none: the platform's locale
    bool operator==(const LocaleConfiguration&) const = default;
};

// Whether the application's localizations (material, basic widgets and iOS-style) cover the locale's
// language.
bool isSupportedLocale(const Locale& locale);

// Keeps the supported locales that the localizations cover; with none left (or no configuration) the
// list is English (United States) alone and the current locale none.
LocaleConfiguration parseLocaleConfiguration(const Value& value);

}  // namespace korvel
