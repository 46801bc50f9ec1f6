/*
 * Holds a label style whose fields may each be unset, and brings it from property values or a
 * named type scale entry to a QFont. Unset means "leave to the layer beneath": the parsers leave
 * missing or unusable input unset, merging skips it and the font step keeps the base font's
 * setting. Colours travel in the style only, as a QFont has no place for them.
 */
#include "controls/text/text_style.h"

#include <array>

#include "values/color.h"
#include "values/numbers.h"
#include "values/parse_support.h"

namespace korvel {

// The argument wins where it is set: size 14 and weight 400 merged with a style holding only
// weight 700 give 14 and 700.
LabelStyle LabelStyle::mergedWith(const LabelStyle& o) const {
    LabelStyle r = *this;
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(r.size, o.size);
    take(r.weight, o.weight);
    take(r.italic, o.italic);
    take(r.family, o.family);
    take(r.color, o.color);
    take(r.bgcolor, o.bgcolor);
    take(r.underline, o.underline);
    take(r.lineThrough, o.lineThrough);
    take(r.overline, o.overline);
    take(r.letterSpacing, o.letterSpacing);
    return r;
}

QFont LabelStyle::font(const QFont& base) const {
    QFont f = base;
    if (family) f.setFamilies({*family, QStringLiteral("Roboto")});
    // Zero and negative sizes keep the base size. Others are rounded, 14.5 to 15, and held to at
    // least 1, because Qt does not accept a pixel size of 0, which 0.3 would round to.
    if (size && *size > 0) f.setPixelSize(std::max(1, int(std::lround(*size))));
    if (weight) f.setWeight(QFont::Weight(*weight));
    if (italic) f.setItalic(*italic);
    if (underline) f.setUnderline(*underline);
    if (lineThrough) f.setStrikeOut(*lineThrough);
    if (overline) f.setOverline(*overline);
    if (letterSpacing) f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return f;
}

std::optional<LabelStyle> themeTextStyle(std::string_view name) {
    struct Entry {
        std::string_view name;
        double size;
        int weight;
        double spacing;
    };
    // The Material 3 baseline type scale.
    static constexpr std::array<Entry, 15> scale = {{
        {"displayLarge", 57, 400, -0.25},
        {"displayMedium", 45, 400, 0},
        {"displaySmall", 36, 400, 0},
        {"headlineLarge", 32, 400, 0},
        {"headlineMedium", 28, 400, 0},
        {"headlineSmall", 24, 400, 0},
        {"titleLarge", 22, 400, 0},
        {"titleMedium", 16, 500, 0.15},
        {"titleSmall", 14, 500, 0.1},
        {"labelLarge", 14, 500, 0.1},
        {"labelMedium", 12, 500, 0.5},
        {"labelSmall", 11, 500, 0.5},
        {"bodyLarge", 16, 400, 0.5},
        {"bodyMedium", 14, 400, 0.25},
        {"bodySmall", 12, 400, 0.4},
    }};
    // Names match in any letter case. The result sets size, weight and letter spacing only, so
    // family and colour stay open for other layers; an unknown name gives no style.
    for (const Entry& e : scale)
        if (equalsIgnoreCase(e.name, name)) {
            LabelStyle s;
            s.size = e.size;
            s.weight = e.weight;
            s.letterSpacing = e.spacing;
            return s;
        }
    return std::nullopt;
}

std::optional<int> parseFontWeight(const Value& value) {
    if (!value.isString()) return std::nullopt;
    const std::string w = toLowerAscii(value.asString());
    if (w == "normal") return 400;
    if (w == "bold") return 700;
    // Accepts "w100" to "w900" in whole hundreds: "w600" gives 600, while "w650" and "w000" give
    // nothing.
    if (w.size() == 4 && w[0] == 'w' && w[2] == '0' && w[3] == '0' && w[1] >= '1' && w[1] <= '9')
        return (w[1] - '0') * 100;
    return std::nullopt;
}

LabelStyle parseLabelStyle(const Value& v) {
    LabelStyle s;
    if (!v.isMap()) return s;
    s.size = parseDouble(v["size"]);
    s.weight = parseFontWeight(v["weight"]);
    s.italic = parseBool(v["italic"]);
    if (v["font_family"].isString()) s.family = QString::fromStdString(v["font_family"].asString());
    s.color = parseColor(v["color"]);
    s.bgcolor = parseColor(v["bgcolor"]);
    s.letterSpacing = parseDouble(v["letter_spacing"]);
    const Value& d = v["decoration"];
    // Takes a single name or a list of names; list entries that are not strings are passed over.
    auto hasDecoration = [&](std::string_view name) {
        if (d.isString()) return equalsIgnoreCase(d.asString(), name);
        if (d.isList())
            for (const Value& e : *d.asList())
                if (e.isString() && equalsIgnoreCase(e.asString(), name)) return true;
        return false;
    };
    // A decoration that is present decides all three lines: "underline" alone also sets the other
    // two to false, which switches them off in a merge. Without one they stay unset and the style
    // beneath keeps its lines.
    if (!d.isNil()) {
        s.underline = hasDecoration("underline");
        s.lineThrough = hasDecoration("lineThrough");
        s.overline = hasDecoration("overline");
    }
    return s;
}

}  // namespace korvel
