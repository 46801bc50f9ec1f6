/*
 * Reads text selections, locales and locale configurations from sent maps. Input that is not a map
 * yields none, except for a configuration, which then holds its default list. Single missing
 * fields fall back to defaults without an error. A configuration is built from parseLocale,
 * filtered by isSupportedLocale.
 */
#include "text_values.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "numbers.h"
#include "protocol/qt_text.h"

namespace korvel {

namespace {

// Languages with translations in all three localization sets, sorted.
constexpr std::string_view kSupportedLanguages[] = {
    "af", "am", "ar", "as", "az", "be",  "bg", "bn", "bs", "ca",  "cs", "cy", "da", "de", "el", "en",
    "es", "et", "eu", "fa", "fi", "fil", "fr", "ga", "gl", "gsw", "gu", "he", "hi", "hr", "hu", "hy",
    "id", "is", "it", "ja", "ka", "kk",  "km", "kn", "ko", "ky",  "lo", "lt", "lv", "mk", "ml", "mn",
    "mr", "ms", "my", "nb", "ne", "nl",  "no", "or", "pa", "pl",  "ps", "pt", "ro", "ru", "si", "sk",
    "sl", "sq", "sr", "sv", "sw", "ta",  "te", "th", "tl", "tr",  "uk", "ur", "uz", "vi", "zh", "zu"};

// Treats an empty text like a missing one, which is how "" as language_code keeps the "und" that
// Locale starts with.
std::optional<QString> optionalText(const Value& v) {
    if (!v.isString() || v.asString().empty()) return std::nullopt;
    return toQString(v.asString());
}

}  // namespace

Value TextSelection::toValue() const {
    return map({{"base_offset", baseOffset},
                {"extent_offset", extentOffset},
                {"affinity", std::string(enumName(affinity))},
                {"directional", directional}});
}

std::optional<TextSelection> parseTextSelection(const Value& value, std::int64_t textLength) {
    if (!value.isMap()) return std::nullopt;
    // A negative length would put clamp's upper bound under its lower one, which is undefined
    // behavior.
    const std::int64_t len = std::max<std::int64_t>(0, textLength);
    TextSelection s;
    s.baseOffset = std::clamp<std::int64_t>(parseInt(value["base_offset"], std::int64_t(0)), 0, len);
    s.extentOffset = std::clamp<std::int64_t>(parseInt(value["extent_offset"], std::int64_t(0)), 0, len);
    s.affinity = parseEnum(value["affinity"], TextAffinity::Downstream);
    s.directional = parseBool(value["directional"], false);
    return s;
}

QLocale Locale::toQLocale() const { return QLocale(toString()); }

QString Locale::toString() const {
    // Script before country, the order QLocale parses: zh, Hans and CN give zh_Hans_CN.
    QString s = languageCode;
    if (scriptCode) s += QLatin1Char('_') + *scriptCode;
    if (countryCode) s += QLatin1Char('_') + *countryCode;
    return s;
}

std::optional<Locale> parseLocale(const Value& value) {
    if (!value.isMap()) return std::nullopt;
    Locale l;
    if (auto lang = optionalText(value["language_code"])) l.languageCode = *lang;
    l.countryCode = optionalText(value["country_code"]);
    l.scriptCode = optionalText(value["script_code"]);
    return l;
}

// Script and country do not count, and "und" is not in the list, so a locale without a language is
// dropped from a configuration.
bool isSupportedLocale(const Locale& locale) {
    const QByteArray lang = locale.languageCode.toLower().toLatin1();
    // A view into lang, which has to outlive it.
    const std::string_view l(lang.constData(), std::size_t(lang.size()));
    return std::find(std::begin(kSupportedLanguages), std::end(kSupportedLanguages), l) !=
           std::end(kSupportedLanguages);
}

LocaleConfiguration parseLocaleConfiguration(const Value& value) {
    LocaleConfiguration c;
    if (value.isMap()) {
        if (const Value& list = value["supported_locales"]; list.isList())
            for (const Value& e : *list.asList())
                if (auto l = parseLocale(e); l && isSupportedLocale(*l)) c.supportedLocales.push_back(*l);
        // Taken as sent, without a check against the supported list, and read just when some entry
        // survived.
        if (!c.supportedLocales.empty()) c.currentLocale = parseLocale(value["current_locale"]);
    }
    if (c.supportedLocales.empty())
        c.supportedLocales.push_back(Locale{QStringLiteral("en"), QStringLiteral("US"), {}});
    return c;
}

}  // namespace korvel
