// Icon codes to glyphs: the telling rows of both lists, codes that name nothing, resolver order, and that
// every glyph of both lists is really in its shipped font.
#include "values/icon_data.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QRawFont>

#include "gui_application.h"

// Fontconfig keeps its caches until the process ends; the font test below loads fonts through it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace korvel {
namespace {

// Each row is checked in both directions, from code to icon and from set and name back to code.
TEST(IconData, TellingRows) {
    struct Row {
        std::int64_t code;
        IconSet set;
        std::string_view name;
        IconFont font;
    };
    // A code is the set's number shifted left by 16 bits plus the icon's index in that set. So
    // 74360 is 65536 + 8824, the last of the 8825 Material icons, and 132393 is 131072 + 1321, the
    // last of the 1322 Cupertino ones.
    const Row rows[] = {
        {65536, IconSet::Material, "abc", IconFont::Filled},
        {65537, IconSet::Material, "abc_outlined", IconFont::Outlined},
        {65538, IconSet::Material, "abc_rounded", IconFont::Round},
        {65539, IconSet::Material, "abc_sharp", IconFont::Sharp},
        {65540, IconSet::Material, "ac_unit", IconFont::Filled},
        {74360, IconSet::Material, "zoom_out_sharp", IconFont::Sharp},
        {131072, IconSet::Cupertino, "add", IconFont::Cupertino},
        {131075, IconSet::Cupertino, "airplane", IconFont::Cupertino},
        {131076, IconSet::Cupertino, "alarm", IconFont::Cupertino},
        {132393, IconSet::Cupertino, "zzz", IconFont::Cupertino},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const auto icon = coreIconData(r.code);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->set, r.set);
        EXPECT_EQ(icon->name(), r.name);
        EXPECT_EQ(icon->font, r.font);
        EXPECT_EQ(icon->code(), r.code);
        EXPECT_EQ(iconCode(r.set, r.name), r.code);
    }
    EXPECT_EQ(iconCount(IconSet::Material), 8825u);
    EXPECT_EQ(iconCount(IconSet::Cupertino), 1322u);
    // The styles of one glyph share the codepoint and differ by font.
    EXPECT_EQ(coreIconData(65536)->codepoint, 0xeb94u);
    EXPECT_EQ(coreIconData(65539)->codepoint, 0xeb94u);
    EXPECT_EQ(coreIconData(65539)->fontFamily(), "Material Icons Sharp");
    EXPECT_EQ(coreIconData(131072)->fontFamily(), "CupertinoIcons");
}

// An alias keeps its own code and name (131072 reads back as "add" above), so only the codepoints
// are compared, not the whole icons.
TEST(IconData, AliasesShowTheirTargetsGlyph) {
    // "add" is an alias of "plus"; "copy" of "content_copy".
    EXPECT_EQ(coreIconData(*iconCode(IconSet::Cupertino, "add"))->codepoint,
              coreIconData(*iconCode(IconSet::Cupertino, "plus"))->codepoint);
    EXPECT_EQ(coreIconData(*iconCode(IconSet::Material, "copy"))->codepoint,
              coreIconData(*iconCode(IconSet::Material, "content_copy"))->codepoint);
}

TEST(IconData, CodesThatNameNothing) {
    // 196608 is 3 << 16, a set that does not exist; 0 and 65535 have set byte 0. The two sums are
    // one past the last index of each list. In -1 and the largest integer the set byte is 0xff.
    for (std::int64_t code : {std::int64_t(196608), std::int64_t(0), std::int64_t(65535), std::int64_t(65536 + 8825),
                              std::int64_t(131072 + 1322), std::int64_t(-1), std::int64_t(0x7fffffffffffffff)}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(coreIconData(code).has_value());
    }
    // Bits above the set byte are not part of the code's meaning.
    EXPECT_EQ(coreIconData((std::int64_t(1) << 24) | 65536)->name(), "abc");
    // Names match by exact case and in full: "zzzz" only extends the last Cupertino name, "zzz".
    EXPECT_FALSE(iconCode(IconSet::Material, "ABC").has_value());
    EXPECT_FALSE(iconCode(IconSet::Material, "").has_value());
    EXPECT_FALSE(iconCode(IconSet::Cupertino, "zzzz").has_value());
}

TEST(IconData, ParseIconDataTakesOnlyIntegers) {
    EXPECT_EQ(parseIconData(Value(65540))->name(), "ac_unit");
    EXPECT_FALSE(parseIconData(Value()).has_value());
    EXPECT_FALSE(parseIconData(Value("abc")).has_value());
    // 65536 would be a valid code as an integer; the same number as a double is refused, not
    // converted.
    EXPECT_FALSE(parseIconData(Value(65536.0)).has_value());
    EXPECT_FALSE(parseIconData(Value(true)).has_value());
    EXPECT_FALSE(parseIconData(Value(196608)).has_value());
}

TEST(IconData, ResolversAreAskedInOrder) {
    const IconData custom{IconSet::Material, 7, IconFont::Round, 0xe000, false};
    int asked = 0;
    const IconDataResolver appExtension = [&](std::int64_t code) -> std::optional<IconData> {
        ++asked;
        // The core has no icon for 5 but has one for 65536, so the two codes tell a plain
        // extension from an override.
        return code == 5 || code == 65536 ? std::optional(custom) : std::nullopt;
    };
    const IconDataResolver none;  // an empty slot is skipped
    const IconDataResolver resolvers[] = {appExtension, none, coreIconData};
    EXPECT_EQ(parseIconData(Value(5), resolvers), custom);
    EXPECT_EQ(parseIconData(Value(65536), resolvers), custom);  // the app's answer wins over the core's
    EXPECT_EQ(parseIconData(Value(131072), resolvers)->name(), "add");
    EXPECT_FALSE(parseIconData(Value(196608), resolvers).has_value());
    // One call for each of the four lookups, including those it answers with nullopt before the
    // core is asked.
    EXPECT_EQ(asked, 4);
}

TEST(IconData, StateIcons) {
    const auto thumb = parseWidgetStateIcon(map({{"selected", 65540}, {"default", 65536}}));
    ASSERT_TRUE(thumb.has_value());
    EXPECT_EQ(thumb->resolve({WidgetState::Selected})->name(), "ac_unit");
    // Hovered has no entry of its own, so it does not keep Selected from matching.
    EXPECT_EQ(thumb->resolve({WidgetState::Selected, WidgetState::Hovered})->name(), "ac_unit");
    EXPECT_EQ(thumb->resolve({})->name(), "abc");
    EXPECT_EQ(thumb->resolve({WidgetState::Hovered})->name(), "abc");
    // One code for every state; the empty key means "default"; unknown codes give no icon for their state.
    EXPECT_EQ(parseWidgetStateIcon(Value(131072))->resolve({WidgetState::Disabled})->name(), "add");
    const auto partial = parseWidgetStateIcon(map({{"", 65537}, {"disabled", 196608}}));
    EXPECT_EQ(partial->resolve({})->name(), "abc_outlined");
    // The entry for Disabled still matches although its code names no icon: the result is empty
    // and does not fall back to the default's "abc_outlined".
    EXPECT_FALSE(partial->resolve({WidgetState::Disabled}).has_value());
    EXPECT_FALSE(parseWidgetStateIcon(Value()).has_value());
    // A null value gives no property at all, while a value of the wrong type gives a property that
    // resolves to nothing.
    EXPECT_FALSE(parseWidgetStateIcon(Value("abc"))->resolve({}).has_value());
}

TEST(IconFonts, EveryGlyphIsInItsFont) {
    // Qt's font classes need a GUI application, so this comes before any font is loaded.
    ensureGuiApplication();
    ASSERT_TRUE(registerIconFonts());
    QRawFont fonts[5];
    // The array is indexed by the numeric value of IconFont, which the glyph loop below relies on.
    for (int f = 0; f < 5; ++f) {
        fonts[f] = QRawFont(iconFontResource(IconFont(f)), 24);
        ASSERT_TRUE(fonts[f].isValid());
        QFont font(iconFontFamily(IconFont(f)));
        // QFontInfo reports the family Qt really matched, so a silent substitute for an
        // unregistered font shows up here.
        EXPECT_EQ(QFontInfo(font).family(), iconFontFamily(IconFont(f)));
    }
    for (IconSet set : {IconSet::Material, IconSet::Cupertino}) {
        int missing = 0;
        for (std::size_t i = 0; i < iconCount(set); ++i) {
            const auto icon = coreIconData((std::int64_t(set) << 16) | std::int64_t(i));
            ASSERT_TRUE(icon.has_value());
            if (!fonts[int(icon->font)].supportsCharacter(uint(icon->codepoint))) {
                ADD_FAILURE() << "no glyph for " << icon->name();
                // Stops the whole test at the sixth missing glyph of a set, so a wrong font file
                // does not print thousands of failures.
                if (++missing > 5) return;
            }
        }
    }
}

}  // namespace
}  // namespace korvel
