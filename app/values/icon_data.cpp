/*
 * Turns icon codes and icon names into glyph records by looking them up in two generated tables,
 * one per icon set. A code carries the table number and the position in that table, so
 * coreIconData indexes directly while iconCode searches by name and builds the code from the
 * position found. Control values enter through parseIconData, which asks the given resolvers or
 * falls back to coreIconData. Glyphs name their font by enum, and that enum indexes the table of
 * families and resource paths.
 */
#include "values/icon_data.h"

#include <QFontDatabase>
#include <algorithm>
#include <array>
#include <cstddef>

namespace korvel {

namespace {

struct IconEntry {
    const char* name;
    char32_t codepoint;
    IconFont font;
    bool mirrored;
};

// kMaterialIcons and kCupertinoIcons, generated at build time from the name lists in icons/.
#include "icon_tables.inc"

// Codes hold table positions, so a table whose length changes stops the build here; a reordering
// with the same length does not.
static_assert(kMaterialIconCount == 8825 && kCupertinoIconCount == 1322);

std::span<const IconEntry> table(IconSet set) {
    switch (set) {
        case IconSet::Material: return kMaterialIcons;
        case IconSet::Cupertino: return kCupertinoIcons;
    }
    // A value outside the enumerators gets an empty table, so the size and bounds checks in the
    // callers treat it as having no icons.
    return {};
}

struct FontInfo {
    const char* family;
    const char* resource;
};

// Indexed by the numeric value of IconFont without a bounds check, so the rows must stay in the
// enumerators' order.
constexpr std::array<FontInfo, 5> kFonts = {{
    {"Material Icons", ":/korvel/icons/material-icons.ttf"},
    {"Material Icons Outlined", ":/korvel/icons/material-icons-outlined.ttf"},
    {"Material Icons Round", ":/korvel/icons/material-icons-round.ttf"},
    {"Material Icons Sharp", ":/korvel/icons/material-icons-sharp.ttf"},
    {"CupertinoIcons", ":/korvel/icons/CupertinoIcons.ttf"},
}};

}  // namespace

std::string_view IconData::name() const {
    const auto entries = table(set);
    return index < entries.size() ? std::string_view(entries[index].name) : std::string_view();
}

QString IconData::fontFamily() const { return iconFontFamily(font); }

std::size_t iconCount(IconSet set) { return table(set).size(); }

QString iconFontFamily(IconFont font) { return QString::fromLatin1(kFonts[std::size_t(font)].family); }

QString iconFontResource(IconFont font) { return QString::fromLatin1(kFonts[std::size_t(font)].resource); }

bool registerIconFonts() {
    // The static initializer runs on the first call only; later calls return the same result, and
    // a failed load is not tried again.
    static const bool loaded = [] {
        bool ok = true;
        // The load stands left of "&& ok" so that short-circuiting cannot skip the remaining fonts
        // after one fails; addApplicationFont gives -1 on failure.
        for (const auto& f : kFonts) ok = QFontDatabase::addApplicationFont(QString::fromLatin1(f.resource)) >= 0 && ok;
        return ok;
    }();
    return loaded;
}

std::optional<IconData> coreIconData(std::int64_t code) {
    if (code < 0) return std::nullopt;
    // For 131075 the shift gives set 2 and the low 16 bits give index 3.
    const auto setNumber = (code >> 16) & 0xff;
    const auto index = std::size_t(code & 0xffff);
    if (setNumber != 1 && setNumber != 2) return std::nullopt;
    const IconSet set = IconSet(setNumber);
    const auto entries = table(set);
    if (index >= entries.size()) return std::nullopt;
    const IconEntry& e = entries[index];
    return IconData{set, std::uint16_t(index), e.font, e.codepoint, e.mirrored};
}

std::optional<std::int64_t> iconCode(IconSet set, std::string_view name) {
    const auto entries = table(set);
    // The lists are in byte order, which is std::string_view's order.
    const auto it = std::lower_bound(entries.begin(), entries.end(), name, [](const IconEntry& e, std::string_view n) {
        return std::string_view(e.name) < n;
    });
    // lower_bound gives the first name not less than the one sought, which may be a different name
    // or the end, hence both tests.
    if (it == entries.end() || std::string_view(it->name) != name) return std::nullopt;
    return (std::int64_t(set) << 16) | std::int64_t(it - entries.begin());
}

std::optional<IconData> parseIconData(const Value& code, std::span<const IconDataResolver> resolvers) {
    if (!code.isInt()) return std::nullopt;
    if (resolvers.empty()) return coreIconData(code.asInt());
    for (const auto& resolve : resolvers) {
        // Calling an empty std::function would throw, so such entries are passed over.
        if (!resolve) continue;
        if (auto glyph = resolve(code.asInt())) return glyph;
    }
    return std::nullopt;
}

std::optional<WidgetStateValue<IconData>> parseWidgetStateIcon(const Value& value,
                                                               std::span<const IconDataResolver> resolvers) {
    return parseWidgetState<IconData>(value, [&](const Value& v) { return parseIconData(v, resolvers); });
}

}  // namespace korvel
