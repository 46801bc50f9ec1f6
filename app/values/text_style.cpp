/*
 * Reads styles out of sent values and carries them to Qt. parseTextStyle fills a TextStyle in
 * which missing aspects stay unset, inheritFrom closes those gaps from a surrounding style, and
 * applyTo writes the font-related aspects onto a QFont, leaving the font's own setting where an
 * aspect is unset. No error is raised here: an unknown key is skipped, and a value that cannot be
 * read leaves its aspect unset.
 */
#include "text_style.h"

#include <array>
#include <cmath>

#include "numbers.h"
#include "parse_support.h"
#include "protocol/qt_text.h"

namespace korvel {

namespace {

// Lower-case names for matchName. The size in the type must equal the number of rows: with fewer
// rows the array would end in entries with an empty name and weight 0.
constexpr std::array<std::pair<std::string_view, int>, 11> kWeights{{
    {"normal", 400},
    {"bold", 700},
    {"w100", 100},
    {"w200", 200},
    {"w300", 300},
    {"w400", 400},
    {"w500", 500},
    {"w600", 600},
    {"w700", 700},
    {"w800", 800},
    {"w900", 900},
}};

constexpr std::array<std::pair<std::string_view, TextThemeStyle>, 15> kThemeStyles{{
    {"displaylarge", TextThemeStyle::DisplayLarge},
    {"displaymedium", TextThemeStyle::DisplayMedium},
    {"displaysmall", TextThemeStyle::DisplaySmall},
    {"headlinelarge", TextThemeStyle::HeadlineLarge},
    {"headlinemedium", TextThemeStyle::HeadlineMedium},
    {"headlinesmall", TextThemeStyle::HeadlineSmall},
    {"titlelarge", TextThemeStyle::TitleLarge},
    {"titlemedium", TextThemeStyle::TitleMedium},
    {"titlesmall", TextThemeStyle::TitleSmall},
    {"labellarge", TextThemeStyle::LabelLarge},
    {"labelmedium", TextThemeStyle::LabelMedium},
    {"labelsmall", TextThemeStyle::LabelSmall},
    {"bodylarge", TextThemeStyle::BodyLarge},
    {"bodymedium", TextThemeStyle::BodyMedium},
    {"bodysmall", TextThemeStyle::BodySmall},
}};

// A set value wins even when it is false or 0, because the test is for presence; with both unset
// the aspect stays unset.
template <class T>
void inherit(std::optional<T>& own, const std::optional<T>& parent) {
    if (!own) own = parent;
}

}  // namespace

std::optional<int> parseFontWeight(std::string_view text) { return matchName(kWeights, text); }

std::vector<FontVariation> parseFontVariations(std::string_view text) {
    // The check is case-sensitive, so "W600" gives a weight through parseFontWeight but no
    // variation here.
    if (text.empty() || text.front() != 'w') return {};
    return {FontVariation{QStringLiteral("wght"), readDouble(text.substr(1)).value_or(0.0)}};
}

std::optional<int> parseTextDecorations(const Value& value) {
    auto bits = parseInt(value);
    if (!bits) return std::nullopt;
    // Drops bits outside the three known lines: 13 (8 + 4 + 1) becomes 5, underline and
    // line-through. A result of 0 is still a set value and overrides an inherited decoration.
    return int(*bits & (kUnderline | kOverline | kLineThrough));
}

std::optional<TextStyle> parseTextStyle(const Value& value, const ColorRoleSource* theme,
                                        std::optional<TextStyle> def) {
    // def replaces a value that is not a map; it is not merged into a map, so {} gives a style
    // with nothing set.
    if (!value.isMap()) return def;
    TextStyle s;
    // One pass over the map's entries instead of a look-up per key: styles are parsed in bulk.
    for (const auto& [k, v] : *value.asMap()) {
        if (!k.isString() || v.isNil()) continue;
        const std::string_view key = k.asString();
        // The first letter narrows the comparisons to a few keys, so a new key has to go under its
        // own letter. The zero character stands in for an empty key, whose key[0] must not be
        // read, and lands in the default case.
        switch (key.empty() ? '\0' : key[0]) {
            case 'b':
                if (key == "bgcolor") s.bgcolor = parseColor(v, theme);
                break;
            case 'c':
                if (key == "color") s.color = parseColor(v, theme);
                break;
            case 'd':
                if (key == "decoration")
                    s.decoration = parseTextDecorations(v);
                else if (key == "decoration_style")
                    s.decorationStyle = parseEnum<TextDecorationStyle>(v);
                else if (key == "decoration_color")
                    s.decorationColor = parseColor(v, theme);
                else if (key == "decoration_thickness")
                    s.decorationThickness = parseDouble(v);
                break;
            case 'f':
                if (key == "font_family") {
                    if (v.isString()) s.fontFamily = toQString(v.asString());
                } else if (key == "foreground") {
                    s.foreground = v;
                }
                break;
            case 'h':
                if (key == "height") s.height = parseDouble(v);
                break;
            case 'i':
                if (key == "italic" && parseBool(v, false)) s.italic = true;
                break;
            case 'l':
                if (key == "letter_spacing") s.letterSpacing = parseDouble(v);
                break;
            case 'o':
                if (key == "overflow") s.overflow = parseEnum<TextOverflow>(v);
                break;
            case 's':
                if (key == "size")
                    s.size = parseDouble(v);
                else if (key == "shadow")
                    s.shadows = parseBoxShadows(v, theme);
                break;
            case 't':
                if (key == "text_baseline") s.textBaseline = parseEnum<TextBaseline>(v);
                break;
            case 'w':
                if (key == "weight" && v.isString()) {
                    // The two readers complement each other: "bold" gives weight 700 and no
                    // variation, "w550" gives no weight but wght 550, and "w600" gives both.
                    s.weight = parseFontWeight(v.asString());
                    s.fontVariations = parseFontVariations(v.asString());
                } else if (key == "word_spacing") {
                    s.wordSpacing = parseDouble(v);
                }
                break;
            default: break;
        }
    }
    return s;
}

TextStyle TextStyle::inheritFrom(const TextStyle& parent) const {
    TextStyle s = *this;
    inherit(s.size, parent.size);
    inherit(s.weight, parent.weight);
    inherit(s.italic, parent.italic);
    inherit(s.fontFamily, parent.fontFamily);
    inherit(s.height, parent.height);
    inherit(s.letterSpacing, parent.letterSpacing);
    inherit(s.wordSpacing, parent.wordSpacing);
    inherit(s.color, parent.color);
    inherit(s.bgcolor, parent.bgcolor);
    inherit(s.decoration, parent.decoration);
    inherit(s.decorationStyle, parent.decorationStyle);
    inherit(s.decorationColor, parent.decorationColor);
    inherit(s.decorationThickness, parent.decorationThickness);
    inherit(s.shadows, parent.shadows);
    // foreground and fontVariations have no optional around them, so nil and empty serve as unset.
    if (s.foreground.isNil()) s.foreground = parent.foreground;
    inherit(s.overflow, parent.overflow);
    inherit(s.textBaseline, parent.textBaseline);
    if (s.fontVariations.empty()) s.fontVariations = parent.fontVariations;
    return s;
}

QFont TextStyle::applyTo(QFont font) const {
    if (fontFamily) font.setFamilies({*fontFamily});
    // Rounds to whole pixels, at least 1: 14.5 becomes 15 and 0.3 becomes 1. Sizes of 0 or less
    // are skipped, as QFont needs a positive pixel size.
    if (size && *size > 0) font.setPixelSize(std::max(1, int(std::lround(*size))));
    if (weight) font.setWeight(QFont::Weight(*weight));
    if (italic && *italic) font.setItalic(true);
    if (letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    if (wordSpacing) font.setWordSpacing(*wordSpacing);
    // A set decoration decides all three lines, so 0 clears what the font already had, and 5 turns
    // underline and strike-out on and overline off.
    if (decoration) {
        font.setUnderline(*decoration & kUnderline);
        font.setOverline(*decoration & kOverline);
        font.setStrikeOut(*decoration & kLineThrough);
    }
    return font;
}

std::optional<WidgetStateValue<TextStyle>> parseWidgetStateTextStyle(const Value& value, const ColorRoleSource* theme) {
    return parseWidgetState<TextStyle>(value, [theme](const Value& v) { return parseTextStyle(v, theme); });
}

std::optional<TextThemeStyle> parseTextThemeStyle(const Value& value) { return matchName(kThemeStyles, value); }

}  // namespace korvel
