// The text style of labels: composed from a theme style, a style map and the control's own keys.
#pragma once

#include <QColor>
#include <QFont>
#include <optional>
#include <string>

#include "protocol/value.h"

namespace korvel {

struct LabelStyle {
    std::optional<double> size;
    std::optional<int> weight;  // 100..900
    std::optional<bool> italic;
    std::optional<QString> family;
    std::optional<QColor> color;
    std::optional<QColor> bgcolor;
    std::optional<bool> underline, lineThrough, overline;
    std::optional<double> letterSpacing;

    // Values of `over` win.
    LabelStyle mergedWith(const LabelStyle& over) const;
    QFont font(const QFont& base) const;
};

// The baseline type scale by name ("bodyMedium", "titleLarge", ...), none for an unknown name.
std::optional<LabelStyle> themeTextStyle(std::string_view name);
// A style map: "size", "weight", "italic", "font_family", "color", "bgcolor", "decoration",
// "letter_spacing".
LabelStyle parseLabelStyle(const Value& value);
// "normal", "bold", "w100" ... "w900".
std::optional<int> parseFontWeight(const Value& value);

}  // namespace korvel
