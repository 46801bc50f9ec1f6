// Icon values: an icon arrives as one integer, (set << 16) | index, where set 1 is the Material icons and
// set 2 the iOS-style icons, and index is the position of the icon's name in that set's fixed list (all
// names in byte order, aliases and style variants included). The glyphs come from the icon fonts shipped
// as Qt resources under ":/korvel/icons/".
//
//   coreIconData(65536)  -> Material "abc"          coreIconData(65539)  -> "abc_sharp"
//   coreIconData(131072) -> iOS-style "add"         coreIconData(196608) -> none (no set 3)
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "protocol/value.h"
#include "values/widget_state.h"

namespace korvel {

enum class IconSet : std::uint8_t { Material = 1, Cupertino = 2 };
// The font file that draws a glyph: the four Material styles and the iOS-style font.
enum class IconFont : std::uint8_t { Filled, Outlined, Round, Sharp, Cupertino };

// One glyph of an icon font.
struct IconData {
    IconSet set = IconSet::Material;
    std::uint16_t index = 0;
    IconFont font = IconFont::Filled;
    char32_t codepoint = 0;
    bool mirrorInRtl = false;  // flipped horizontally in right-to-left layouts

    std::int64_t code() const { return (std::int64_t(set) << 16) | index; }
    std::string_view name() const;
    QString fontFamily() const;
    // The glyph as text, for drawing with fontFamily().
    QString text() const { return QString::fromUcs4(&codepoint, 1); }
    bool operator==(const IconData&) const = default;
};

std::size_t iconCount(IconSet set);
// The family name of an icon font ("Material Icons", "Material Icons Outlined", "Material Icons Round",
// "Material Icons Sharp", "CupertinoIcons").
QString iconFontFamily(IconFont font);
// Resource path of an icon font (":/korvel/icons/material-icons.ttf" and so on).
QString iconFontResource(IconFont font);
// Registers the five icon fonts with the application's font database (once; needs a QGuiApplication).
// Gives false when a font could not be loaded.
bool registerIconFonts();

// The built-in sets' glyph for a code: none for another set or an index beyond the end of its list.
std::optional<IconData> coreIconData(std::int64_t code);
// The code of an icon name in a set (exact, case-sensitive), or none.
std::optional<std::int64_t> iconCode(IconSet set, std::string_view name);

// Asks one extension for a glyph; the session keeps the list, the application's extensions first and the
// core extension (coreIconData) last.
using IconDataResolver = std::function<std::optional<IconData>(std::int64_t code)>;

// The glyph of an icon code value: none for nil; otherwise the first answer of the resolvers, in order.
// Only integers are codes: any other kind gives none. With no resolvers the built-in sets answer.
std::optional<IconData> parseIconData(const Value& code, std::span<const IconDataResolver> resolvers = {});

// A state map of icon codes (switch thumbs): {"selected": 65540, "default": 65536} shows ac_unit while
// selected and abc otherwise; a plain code is the icon of every state. None for nil; an entry that is not a
// known code gives no icon for its state.
std::optional<WidgetStateValue<IconData>> parseWidgetStateIcon(const Value& value,
                                                               std::span<const IconDataResolver> resolvers = {});

}  // namespace korvel
