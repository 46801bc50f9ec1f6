// Text styles: {"size": 14, "weight": "bold", "italic": true, "font_family": "Roboto", "color": "red",
// "decoration": 5, "decoration_style": "wavy", "shadow": {...}, ...}. Every key is optional; an unset
// aspect is inherited from the surrounding style (inheritFrom / applyTo).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "values/color.h"
#include "values/enums.h"
#include "values/shadow.h"
#include "values/widget_state.h"

namespace korvel {

// Bits of the "decoration" value.
enum TextDecoration : int { kDecorationNone = 0, kUnderline = 1, kOverline = 2, kLineThrough = 4 };

struct FontVariation {
    QString axis;  // four-letter tag, e.g. "wght"
    double value = 0;
    bool operator==(const FontVariation&) const = default;
};

struct TextStyle {
    std::optional<double> size;
    std::optional<int> weight;   // 100..900
    std::optional<bool> italic;  // only ever true: false leaves the inherited slant
    std::optional<QString> fontFamily;
    std::optional<double> height;  // line height as a multiple of the font size
    std::optional<double> letterSpacing, wordSpacing;
    std::optional<QColor> color, bgcolor;
    std::optional<int> decoration;  // TextDecoration bits
    std::optional<TextDecorationStyle> decorationStyle;
    std::optional<QColor> decorationColor;
    std::optional<double> decorationThickness;
    std::optional<std::vector<BoxShadow>> shadows;
    Value foreground;  // a paint (read by the canvas paint parser); nil when unset
    std::optional<TextOverflow> overflow;
    std::optional<TextBaseline> textBaseline;
    std::vector<FontVariation> fontVariations;

    // This style with every unset aspect taken from parent.
    TextStyle inheritFrom(const TextStyle& parent) const;
    // The font with this style's family, size, weight, slant, spacing and decorations applied.
    QFont applyTo(QFont font) const;
    bool operator==(const TextStyle&) const = default;
};

// "normal" (400), "bold" (700), "w100".."w900" (any case); anything else none.
std::optional<int> parseFontWeight(std::string_view text);
// A weight text that starts with a lower-case "w" sets the "wght" axis to the number after it (0 when that is
// not a number): "w550" -> [wght 550]. Other texts give no variations.
std::vector<FontVariation> parseFontVariations(std::string_view text);
// An integer bit set (1 underline, 2 overline, 4 line-through); none for other values.
std::optional<int> parseTextDecorations(const Value& value);

std::optional<TextStyle> parseTextStyle(const Value& value, const ColorRoleSource* theme = nullptr,
                                        std::optional<TextStyle> def = std::nullopt);

std::optional<WidgetStateValue<TextStyle>> parseWidgetStateTextStyle(const Value& value,
                                                                     const ColorRoleSource* theme = nullptr);

// The fifteen styles of a theme's text theme.
enum class TextThemeStyle {
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
};
// A style name such as "titleLarge" (any case); other names or values give none.
std::optional<TextThemeStyle> parseTextThemeStyle(const Value& value);

}  // namespace korvel
