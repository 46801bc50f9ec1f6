/*
 * Turns a color text into a color by splitting it at the first comma: lookup() reads the front
 * part as hex or as a name, opacityAlpha() the part behind it. The text parsers share these two
 * steps and differ in what they keep, a single QRgb or the full set of iOS variants. A name is
 * tried against the theme roles and then the palette tables in a fixed order, and the first hit
 * wins. Failure travels up as an empty optional until the parser answers with the caller's
 * default.
 */
#include "color.h"

#include <cmath>
#include <cstdint>

#include "color_tables.h"
#include "numbers.h"
#include "parse_support.h"

namespace korvel {

namespace {

struct RoleFallback {
    std::string_view role;
    std::string_view fallback;  // empty: none beyond the scheme's own value
};

// Theme color roles and the role an unset one falls back to. "black" is the color itself.
constexpr RoleFallback kRoles[] = {
    {"primary", ""},
    {"onprimary", ""},
    {"secondary", ""},
    {"onsecondary", ""},
    {"error", ""},
    {"onerror", ""},
    {"surface", ""},
    {"onsurface", ""},
    {"primarycontainer", "primary"},
    {"primaryfixed", "primary"},
    {"primaryfixeddim", "primary"},
    {"surfacetint", "primary"},
    {"onprimarycontainer", "onprimary"},
    {"onprimaryfixed", "onprimary"},
    {"onprimaryfixedvariant", "onprimary"},
    {"secondarycontainer", "secondary"},
    {"secondaryfixed", "secondary"},
    {"secondaryfixeddim", "secondary"},
    {"tertiary", "secondary"},
    {"onsecondarycontainer", "onsecondary"},
    {"onsecondaryfixed", "onsecondary"},
    {"onsecondaryfixedvariant", "onsecondary"},
    {"ontertiary", "onsecondary"},
    {"tertiarycontainer", ""},
    {"ontertiarycontainer", ""},
    {"tertiaryfixed", ""},
    {"tertiaryfixeddim", ""},
    {"ontertiaryfixed", ""},
    {"ontertiaryfixedvariant", ""},
    {"errorcontainer", "error"},
    {"onerrorcontainer", "onerror"},
    {"surfacebright", "surface"},
    {"surfacedim", "surface"},
    {"surfacecontainer", "surface"},
    {"surfacecontainerhigh", "surface"},
    {"surfacecontainerlow", "surface"},
    {"surfacecontainerlowest", "surface"},
    {"surfacecontainerhighest", "surface"},
    {"outline", "onbackground"},
    {"outlinevariant", "onbackground"},
    {"shadow", "black"},
    {"scrim", "black"},
    {"onsurfacevariant", "onsurface"},
    {"inversesurface", "onsurface"},
    {"oninversesurface", "surface"},
    {"inverseprimary", "onprimary"},
};

constexpr std::size_t kMaxNameLength = 64;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only a six-digit text gets full alpha added, so ff0000 becomes 0xFFFF0000; other lengths are
// taken as written, which lets eight digits carry their own alpha. Sixteen digits are the most
// that fit the 64-bit accumulator, and of more than eight only the last eight survive the final
// mask.
std::optional<QRgb> readHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = (v << 4) | std::uint64_t(d);
    }
    if (digits.size() == 6) v |= 0xFF000000u;
    return QRgb(v & 0xFFFFFFFFu);
}

// The pointer is set only for an iOS color and points into its table; rgb then holds the light
// standard variant, which is what parseColor() returns.
struct Found {
    QRgb rgb = 0;
    const DynamicColor* dynamic = nullptr;
};

// Splits a name into letters and a numeric shade: "Red100" gives base "red", shade 100 and whole
// "red100". A digit before the first letter, or anything but digits after the letters, means no
// color.
std::optional<Found> lookupName(std::string_view name, const ColorRoleSource* theme) {
    if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
    char buf[kMaxNameLength];
    std::size_t letters = 0;
    while (letters < name.size()) {
        char c = asciiLower(name[letters]);
        if (c < 'a' || c > 'z') break;
        buf[letters++] = c;
    }
    if (letters == 0) return std::nullopt;
    int shade = 0;
    for (std::size_t i = letters; i < name.size(); ++i) {
        char c = name[i];
        if (c < '0' || c > '9') return std::nullopt;
        buf[i] = c;
        // Stops growing at six digits, so a long run of digits cannot overflow the int.
        if (shade < 100000) shade = shade * 10 + (c - '0');  // larger shades exist nowhere
    }
    const std::string_view base(buf, letters);
    const std::string_view whole(buf, name.size());

    // The theme is asked first so that its roles win over a table color of the same name. Only the
    // letters count here, so digits after a role name are ignored; a role the theme cannot answer
    // falls through to the tables.
    if (theme) {
        if (auto c = themeColorRole(*theme, base)) return Found{c->rgba()};
    }
    if (const QRgb* c = color_tables::plain(whole)) return Found{*c};
    // Any shade is accepted once the base matches, so a base found here never reaches the accent
    // lookup below.
    if (auto c = materialColor(base, shade)) return Found{*c};
    if (const DynamicColor* d = color_tables::cupertino(whole)) return Found{d->color, d};
    if (auto c = materialAccentColor(base, shade)) return Found{*c};
    return std::nullopt;
}

std::optional<Found> lookup(std::string_view first, const ColorRoleSource* theme) {
    if (first.size() >= 1 && first[0] == '#') {
        if (auto c = readHex(first.substr(1))) return Found{*c};
        return std::nullopt;
    }
    if (first.size() >= 2 && first[0] == '0' && first[1] == 'x') {
        if (auto c = readHex(first.substr(2))) return Found{*c};
        return std::nullopt;
    }
    return lookupName(first, theme);
}

// The opacity part of a color text as an 8-bit alpha; none when there is no such part.
std::optional<int> opacityAlpha(std::string_view text, std::size_t comma) {
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view part = text.substr(comma + 1);
    part = part.substr(0, part.find(','));
    double opacity = readDouble(part).value_or(1.0);
    // std::clamp passes NaN through and std::lround has no defined result for it, so NaN counts as
    // opaque, like an unreadable number.
    if (std::isnan(opacity)) opacity = 1.0;
    opacity = std::clamp(opacity, 0.0, 1.0);
    // Rounded to the nearest step: 0.5 gives 127.5 and so 128.
    return int(std::lround(opacity * 255.0));
}

QRgb withAlpha(QRgb c, int alpha) { return qRgba(qRed(c), qGreen(c), qBlue(c), alpha); }

}  // namespace

QColor DynamicColor::resolve(bool isDark, bool isHighContrast, bool isElevated) const {
    QRgb c;
    if (isElevated) {
        c = isHighContrast ? (isDark ? darkHighContrastElevated : highContrastElevated)
                           : (isDark ? darkElevated : elevated);
    } else {
        c = isHighContrast ? (isDark ? darkHighContrast : highContrast) : (isDark ? dark : color);
    }
    return QColor::fromRgba(c);
}

std::optional<QColor> themeColorRole(const ColorRoleSource& theme, std::string_view lowerName) {
    for (const auto& r : kRoles) {
        if (r.role != lowerName) continue;
        if (auto c = theme.schemeColor(r.role)) return c;
        if (r.fallback.empty()) return std::nullopt;
        if (r.fallback == "black") return QColor::fromRgba(0xFF000000);
        if (auto c = theme.schemeColor(r.fallback)) return c;
        // The only second step: an unset outline tries onbackground and then onsurface, while
        // other roles stop after one fallback.
        if (r.fallback == "onbackground") return theme.schemeColor("onsurface");
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QRgb> plainColor(std::string_view lowerName) {
    const QRgb* c = color_tables::plain(lowerName);
    return c ? std::optional<QRgb>(*c) : std::nullopt;
}

// Index 0 is shade 50 and index n is shade n * 100, so 300 reads shades[3]. A shade outside the
// cases, such as 123, or a 350 or 850 this swatch lacks, ends at shades[5], which is 500.
std::optional<QRgb> materialColor(std::string_view lowerBase, int shade) {
    const auto* s = color_tables::material(lowerBase);
    if (!s) return std::nullopt;
    switch (shade) {
        case 50: return s->shades[0];
        case 100:
        case 200:
        case 300:
        case 400:
        case 500:
        case 600:
        case 700:
        case 800:
        case 900: return s->shades[shade / 100];
        case 350:
            if (s->shade350) return s->shade350;
            break;
        case 850:
            if (s->shade850) return s->shade850;
            break;
        default: break;
    }
    return s->shades[5];
}

std::optional<QRgb> materialAccentColor(std::string_view lowerBase, int shade) {
    const auto* s = color_tables::accent(lowerBase);
    if (!s) return std::nullopt;
    switch (shade) {
        case 100: return s->shades[0];
        case 200: return s->shades[1];
        case 400: return s->shades[2];
        case 700: return s->shades[3];
        default: return s->shades[1];
    }
}

std::optional<DynamicColor> cupertinoColor(std::string_view lowerName) {
    const DynamicColor* d = color_tables::cupertino(lowerName);
    return d ? std::optional<DynamicColor>(*d) : std::nullopt;
}

std::optional<QColor> parseColor(std::string_view text, const ColorRoleSource* theme, std::optional<QColor> def) {
    if (text.empty()) return def;
    const std::size_t comma = text.find(',');
    auto found = lookup(text.substr(0, comma), theme);
    // Only an unreadable color gives the default, which is returned without the opacity applied;
    // an unreadable opacity merely counts as 1.
    if (!found) return def;
    QRgb rgb = found->rgb;
    if (auto alpha = opacityAlpha(text, comma)) rgb = withAlpha(rgb, *alpha);
    return QColor::fromRgba(rgb);
}

std::optional<QColor> parseColor(const Value& value, const ColorRoleSource* theme, std::optional<QColor> def) {
    if (!value.isString()) return def;
    return parseColor(std::string_view(value.asString()), theme, def);
}

std::optional<DynamicColor> parseDynamicColor(std::string_view text, const ColorRoleSource* theme,
                                              std::optional<DynamicColor> def) {
    if (text.empty()) return def;
    const std::size_t comma = text.find(',');
    auto found = lookup(text.substr(0, comma), theme);
    if (!found) return def;
    // A copy, so the opacity below changes this value and not the shared table entry.
    DynamicColor d = found->dynamic ? *found->dynamic : DynamicColor::uniform(found->rgb);
    if (auto alpha = opacityAlpha(text, comma)) {
        for (QRgb* c : {&d.color, &d.dark, &d.highContrast, &d.darkHighContrast, &d.elevated, &d.darkElevated,
                        &d.highContrastElevated, &d.darkHighContrastElevated})
            *c = withAlpha(*c, *alpha);
    }
    return d;
}

}  // namespace korvel
