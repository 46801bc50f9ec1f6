// Color texts: "#rrggbb", "#aarrggbb", "0xaarrggbb", names from five tables (theme color roles, plain
// colors, the Material palette with shades, iOS system colors, Material accents), each optionally
// followed by ",<opacity>" (a number from 0 to 1 that replaces the alpha).
//
//   parseColor("red")            -> Material red 500      parseColor("red100") -> red shade 100
//   parseColor("white54")        -> white at 54 %         parseColor("#80ff0000,1") -> opaque red
//   parseColor("primary", theme) -> the theme's primary (no color without a theme)
//
// Names are matched without regard to case and must be letters followed by optional digits (the shade).
// Anything unreadable gives the default (none unless given). Parsing allocates nothing.
#pragma once

#include <QColor>
#include <optional>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

// What a color text needs from the theme in force: the roles of its color scheme. The theme object
// implements this. A role is named in lower case without separators ("primary", "onprimarycontainer",
// "surfacecontainerhigh", plus "onbackground"); the answer is the scheme's own value for the role, or none
// when the scheme leaves it unset. The fallbacks of unset roles ("primarycontainer" -> "primary", ...) are
// applied here, by themeColorRole().
class ColorRoleSource {
public:
    virtual ~ColorRoleSource() = default;
    virtual std::optional<QColor> schemeColor(std::string_view role) const = 0;
};

// An iOS dynamic color: variants for dark appearance, high contrast and elevated surfaces. Colors that are
// not iOS system colors have the same value in every variant.
struct DynamicColor {
    QRgb color = 0, dark = 0, highContrast = 0, darkHighContrast = 0;
    QRgb elevated = 0, darkElevated = 0, highContrastElevated = 0, darkHighContrastElevated = 0;

    static DynamicColor uniform(QRgb c) { return {c, c, c, c, c, c, c, c}; }
    QColor resolve(bool isDark, bool isHighContrast = false, bool isElevated = false) const;
    QColor light() const { return QColor::fromRgba(color); }
    bool operator==(const DynamicColor&) const = default;
};

std::optional<QColor> parseColor(std::string_view text, const ColorRoleSource* theme = nullptr,
                                 std::optional<QColor> def = std::nullopt);
// A raw property value: only texts can be colors; nil and every other kind give the default.
std::optional<QColor> parseColor(const Value& value, const ColorRoleSource* theme = nullptr,
                                 std::optional<QColor> def = std::nullopt);
// The same, keeping the variants of iOS dynamic colors (the opacity suffix applies to every variant).
std::optional<DynamicColor> parseDynamicColor(std::string_view text, const ColorRoleSource* theme = nullptr,
                                              std::optional<DynamicColor> def = std::nullopt);

// The theme color role of a lower-case name, with the fallbacks for unset roles; none for other names.
std::optional<QColor> themeColorRole(const ColorRoleSource& theme, std::string_view lowerName);

// Table look-ups by lower-case name (for tests and for code that names palette colors).
std::optional<QRgb> plainColor(std::string_view lowerName);
// Material swatch shade (50..900, grey also 350 and 850); shade 0 or a missing shade gives shade 500.
std::optional<QRgb> materialColor(std::string_view lowerBase, int shade = 0);
// Material accent shade (100, 200, 400, 700); shade 0 or a missing shade gives shade 200.
std::optional<QRgb> materialAccentColor(std::string_view lowerBase, int shade = 0);
std::optional<DynamicColor> cupertinoColor(std::string_view lowerName);

}  // namespace korvel
