/*
 * Checks how color text becomes a 0xAARRGGBB value. The tests first parse without a scheme, where
 * hex digits and palette names decide, then with a default, then against a small fake scheme whose
 * roles come before the palettes. The last test reads names that carry light and dark variants and
 * resolves them. Both tables share one row type, in which an empty expectation means that the text
 * must give no color.
 */
#include "values/color.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korvel {
namespace {

// A color scheme with a few roles set; unset roles answer none so the fallbacks show.
class FakeScheme : public ColorRoleSource {
public:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string. The map is public so that a test can change a role halfway through.
    std::map<std::string, QRgb, std::less<>> roles{
        {"primary", 0xFF112233},     {"onprimary", 0xFF445566}, {"secondary", 0xFF778899},
        {"onsecondary", 0xFFAABBCC}, {"error", 0xFFB00020},     {"onerror", 0xFFFFFFFE},
        {"surface", 0xFFFEFEFE},     {"onsurface", 0xFF010101}, {"tertiarycontainer", 0xFF0A0B0C}};
    std::optional<QColor> schemeColor(std::string_view role) const override {
        auto it = roles.find(role);
        if (it == roles.end()) return std::nullopt;
        // fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb would force it
        // to opaque.
        return QColor::fromRgba(it->second);
    }
};

// Turns an empty result into a marker that no expected value uses, so a missing color shows up as
// a failed comparison and an empty optional is never dereferenced.
QRgb rgba(const std::optional<QColor>& c) { return c ? c->rgba() : 0xDEADBEEF; }

struct ColorCase {
    const char* text;
    std::optional<QRgb> expected;
};

TEST(ColorText, FormsAndTables) {
    // An opacity after the comma replaces the alpha: 0.5 * 255 rounds to 128, so "red,0.5" gives
    // 0x80F44336, and "#80ff0000,1" becomes fully opaque. Hex longer than eight digits keeps its
    // low 32 bits. A shade that a palette lacks falls back to the base color, as "blue350" does,
    // while grey has its own 350 and 850.
    const ColorCase cases[] = {
        {"#ff0000", 0xFFFF0000},
        {"#80ff0000", 0x80FF0000},
        {"0xFF00FF00", 0xFF00FF00},
        {"#fff", 0x00000FFF},  // three digits: alpha 0
        {"#1234567890abcdef", 0x90ABCDEF},
        {"#ggg", std::nullopt},
        {"#", std::nullopt},
        {"0x", std::nullopt},
        {"red", 0xFFF44336},
        {"Red", 0xFFF44336},
        {"RED500", 0xFFF44336},
        {"red100", 0xFFFFCDD2},
        {"red50", 0xFFFFEBEE},
        {"red1000", 0xFFF44336},
        {"grey850", 0xFF303030},
        {"grey350", 0xFFD6D6D6},
        {"blue350", 0xFF2196F3},
        {"bluegrey900", 0xFF263238},
        {"redaccent", 0xFFFF5252},
        {"redaccent400", 0xFFFF1744},
        {"redAccent100", 0xFFFF8A80},
        {"redaccent500", 0xFFFF5252},
        {"white54", 0x8AFFFFFF},
        {"black87", 0xDD000000},
        {"transparent", 0x00000000},
        {"white", 0xFFFFFFFF},
        {"systemgrey", 0xFF8E8E93},
        {"systemgrey2", 0xFFAEAEB2},
        {"systemBlue", 0xFF007AFF},
        {"activeblue", 0xFF007AFF},
        {"destructivered", 0xFFFF3B30},
        {"inactivegray", 0xFF999999},
        {"label", 0xFF000000},
        {"secondarylabel", 0x993C3C43},
        {"systemfill", 0x33787880},
        {"separator", 0x493C3C43},
        {"link", 0xFF007AFF},
        {"lightbackgroundgray", 0xFFE5E5EA},
        {"red,0.5", 0x80F44336},
        {"#80ff0000,1", 0xFFFF0000},
        {"red,abc", 0xFFF44336},  // unreadable opacity counts as 1
        {"red,0.5,0.1", 0x80F44336},
        {"red,2", 0xFFF44336},
        {"blue grey", std::nullopt},
        {"red-100", std::nullopt},
        {"100", std::nullopt},
        {"primary", std::nullopt},  // no theme
        {"nosuchcolor", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = parseColor(std::string_view(c.text));
        // Presence is compared first and fatally, so the dereference of the expected value below
        // is reached only when both sides hold a color.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->rgba(), *c.expected) << std::hex << got->rgba();
        }
    }
}

// The default stands in for unknown text, empty text, null and values that are not text, even a
// list holding a valid name. It does not override text that parses.
TEST(ColorText, DefaultOnlyWhenNoColor) {
    const QColor def(0x12, 0x34, 0x56);
    EXPECT_EQ(rgba(parseColor(std::string_view("bogus"), nullptr, def)), def.rgba());
    EXPECT_EQ(rgba(parseColor(std::string_view(""), nullptr, def)), def.rgba());
    EXPECT_EQ(rgba(parseColor(Value(), nullptr, def)), def.rgba());
    EXPECT_EQ(rgba(parseColor(Value(5), nullptr, def)), def.rgba());
    EXPECT_EQ(rgba(parseColor(Value(list({"red"})), nullptr, def)), def.rgba());
    EXPECT_EQ(rgba(parseColor(Value("red"), nullptr, def)), 0xFFF44336u);
}

TEST(ColorText, ThemeRolesAndFallbacks) {
    FakeScheme theme;
    // Rows cover roles the scheme answers itself and roles it reaches through another: "tertiary"
    // is unset and takes secondary, 0xFF778899, while "tertiarycontainer" is set and keeps its own
    // value.
    const ColorCase cases[] = {
        {"primary", 0xFF112233},
        {"PRIMARY", 0xFF112233},
        {"primary50", 0xFF112233},  // shade ignored for roles
        {"primary,0.5", 0x80112233},
        {"primarycontainer", 0xFF112233},
        {"surfacetint", 0xFF112233},
        {"onprimaryfixedvariant", 0xFF445566},
        {"tertiary", 0xFF778899},
        {"ontertiary", 0xFFAABBCC},
        {"tertiarycontainer", 0xFF0A0B0C},
        {"errorcontainer", 0xFFB00020},
        {"onerrorcontainer", 0xFFFFFFFE},
        {"surfacecontainerhighest", 0xFFFEFEFE},
        {"outline", 0xFF010101},  // on-background, which this scheme answers through on-surface
        {"shadow", 0xFF000000},
        {"scrim", 0xFF000000},
        {"inversesurface", 0xFF010101},
        {"oninversesurface", 0xFFFEFEFE},
        {"inverseprimary", 0xFF445566},
        {"red", 0xFFF44336},  // not a role: palettes still apply
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The expectation is dereferenced unchecked, so each row of this table must name a color.
        EXPECT_EQ(rgba(parseColor(std::string_view(c.text), &theme)), *c.expected);
    }
    // A role the scheme leaves to its own fallback and does not answer: no color.
    EXPECT_FALSE(parseColor(std::string_view("ontertiarycontainer"), &theme));
    // A role wins over a palette color of the same name.
    theme.roles["surface"] = 0xFF00FF00;
    // "surfacedim" is unset and reads surface, so it follows the new green.
    EXPECT_EQ(rgba(parseColor(std::string_view("surfacedim"), &theme)), 0xFF00FF00u);
    theme.roles["shadow"] = 0xFF0000FF;
    // Black was the answer for "shadow" only while the scheme had none; a scheme value now
    // replaces it.
    EXPECT_EQ(rgba(parseColor(std::string_view("shadow"), &theme)), 0xFF0000FFu);
}

TEST(ColorText, DynamicVariants) {
    // The first argument of resolve selects the dark variant.
    auto blue = parseDynamicColor("systemblue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->resolve(false).rgba(), 0xFF007AFFu);
    EXPECT_EQ(blue->resolve(true).rgba(), 0xFF0A84FFu);
    auto red = parseDynamicColor("systemred,0.5");
    // The opacity carries over to the dark variant too: 0x80 over FF453A.
    EXPECT_EQ(red->resolve(true).rgba(), 0x80FF453Au);
    // Variants may differ in alpha as well as in color: "systemfill" is 0x33 in the light table
    // above and 0x5B here.
    const std::pair<const char*, QRgb> darkRows[] = {
        {"systemgrey6", 0xFF1C1C1E},    {"inactivegray", 0xFF757575},   {"label", 0xFFFFFFFF},
        {"secondarylabel", 0x99EBEBF5}, {"systemfill", 0x5B787880},     {"separator", 0x99545458},
        {"link", 0xFF0984FF},           {"cupertinowhite", 0xFFFFFFFF},
    };
    for (auto [name, dark] : darkRows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parseDynamicColor(name)->resolve(true).rgba(), dark);
    }
    // Plain colors resolve to themselves in every variant.
    EXPECT_EQ(parseDynamicColor("red")->resolve(true, true, true).rgba(), 0xFFF44336u);
}

}  // namespace
}  // namespace korvel
