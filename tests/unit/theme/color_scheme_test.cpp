// The tonal-spot scheme from a seed color, against the published reference values of the Material
// dynamic-color algorithm (seed 0xff0000ff, standard contrast).
#include "values/color_scheme.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvel {
namespace {

// Expected colors of one role for both brightnesses, written as 0xAARRGGBB.
struct RoleCase {
    ColorRole role;
    QRgb light;
    QRgb dark;
};

TEST(ColorSchemeFromSeed, MatchesPublishedTonalSpotValues) {
    const ColorScheme light = ColorScheme::fromSeed(QColor(0xff0000ffu), Brightness::Light);
    const ColorScheme dark = ColorScheme::fromSeed(QColor(0xff0000ffu), Brightness::Dark);
    const RoleCase cases[] = {
        {ColorRole::primary, 0xff555992, 0xffbec2ff},
        {ColorRole::primaryContainer, 0xffe0e0ff, 0xff3e4278},
        {ColorRole::onPrimaryContainer, 0xff11144b, 0xffe0e0ff},
        {ColorRole::surface, 0xfffbf8ff, 0xff131318},
        {ColorRole::onSurface, 0xff1b1b21, 0xffe4e1e9},
        {ColorRole::onSecondary, 0xffffffff, 0xff2e2f42},
        {ColorRole::onTertiary, 0xffffffff, 0xff46263b},
        {ColorRole::onError, 0xffffffff, 0xff690005},
    };
    for (const auto& c : cases) {
        // Names the role in the failure message, since the loop reports the same source line for
        // all cases.
        SCOPED_TRACE(std::string(colorRoleKey(c.role)));
        EXPECT_EQ(light.role(c.role).rgba(), c.light);
        EXPECT_EQ(dark.role(c.role).rgba(), c.dark);
    }
    // These are read through the named members, while the loop above goes through role(), so both
    // ways of access are covered.
    EXPECT_EQ(dark.onTertiaryContainer.rgba(), 0xffffd8eeu);
    EXPECT_EQ(light.shadow.rgba(), 0xff000000u);
    EXPECT_EQ(light.scrim.rgba(), 0xff000000u);
    EXPECT_EQ(light.surfaceContainerLowest.rgba(), 0xffffffffu);
    EXPECT_EQ(light.brightness, Brightness::Light);
    EXPECT_EQ(dark.brightness, Brightness::Dark);
}

// Structural rules of the scheme that hold for any seed: fixed roles are the same in light and dark, and
// every "on" role reaches its contrast target against its own role.
TEST(ColorSchemeFromSeed, FixedRolesAndContrast) {
    // Black and white are the ends of the lightness range, where the seed gives the algorithm the
    // least color to work with.
    for (QRgb seed : {0xff4caf50u, 0xff6750a4u, 0xffff9800u, 0xff000000u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        const ColorScheme light = ColorScheme::fromSeed(QColor::fromRgba(seed), Brightness::Light);
        const ColorScheme dark = ColorScheme::fromSeed(QColor::fromRgba(seed), Brightness::Dark);
        EXPECT_EQ(light.primaryFixed, dark.primaryFixed);
        EXPECT_EQ(light.onTertiaryFixedVariant, dark.onTertiaryFixedVariant);
        EXPECT_EQ(light.surfaceTint, light.primary);
        // Holds in this direction: the inverse primary of the dark scheme is the primary of the
        // light one.
        EXPECT_EQ(dark.inversePrimary.rgba(), light.primary.rgba());
        // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted.
        // White gives 1.0 and black 0.0.
        auto lum = [](const QColor& c) {
            auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        };
        // The lighter color goes on top, so the order of the arguments does not matter. White
        // against black gives 1.05 / 0.05 = 21.
        auto ratio = [&](const QColor& a, const QColor& b) {
            const double la = lum(a), lb = lum(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        for (const ColorScheme* s : {&light, &dark}) {
            // Slightly below the usual 4.5, which leaves room for the rounding of both colors to
            // whole 8-bit channels.
            EXPECT_GE(ratio(s->primary, s->onPrimary), 4.4);
            EXPECT_GE(ratio(s->primaryContainer, s->onPrimaryContainer), 4.4);
            EXPECT_GE(ratio(s->surface, s->onSurface), 4.4);
            EXPECT_GE(ratio(s->errorContainer, s->onErrorContainer), 4.4);
        }
    }
}

TEST(ColorSchemeFromSeed, InvalidSeedUsesMaterialBlue) {
    EXPECT_EQ(ColorScheme::fromSeed(QColor(), Brightness::Light),
              ColorScheme::fromSeed(QColor(0xff2196f3u), Brightness::Light));
    // Alpha of the seed plays no part.
    EXPECT_EQ(ColorScheme::fromSeed(QColor::fromRgba(0x402196f3u), Brightness::Dark),
              ColorScheme::fromSeed(QColor(0xff2196f3u), Brightness::Dark));
}

TEST(ColorSchemeFromSeed, CachedAnswersEqualFreshOnes) {
    // The second round asks again for seeds already answered in the first. Each answer is compared
    // with computeFromSeed for the same seed, so an answer kept for one seed and returned for
    // another would fail.
    for (int round = 0; round < 2; ++round) {
        for (QRgb seed : {0xff112233u, 0xff445566u, 0xff778899u, 0xffaabbccu, 0xffddeeffu, 0xff102030u, 0xff405060u,
                          0xff708090u, 0xffa0b0c0u, 0xffd0e0f0u}) {
            EXPECT_EQ(ColorScheme::fromSeed(QColor::fromRgba(seed), Brightness::Dark),
                      ColorScheme::computeFromSeed(seed, Brightness::Dark));
        }
    }
    // The same seed and brightness with another third argument must give another scheme, so that
    // argument has to count when an earlier answer is reused.
    EXPECT_NE(ColorScheme::fromSeed(QColor(0xff112233u), Brightness::Dark, 1.0),
              ColorScheme::fromSeed(QColor(0xff112233u), Brightness::Dark, 0.0));
}

TEST(ColorScheme, RoleLookupByKeyAndName) {
    ColorScheme s = ColorScheme::fromSeed(QColor(Qt::green), Brightness::Light);
    // roleByKey takes the snake_case key and colorByName the joined lowercase name; each refuses
    // the spelling of the other. "background" and "red" name no role, so they give null and an
    // empty optional.
    ASSERT_NE(s.roleByKey("on_primary_fixed_variant"), nullptr);
    EXPECT_EQ(*s.roleByKey("on_primary_fixed_variant"), s.onPrimaryFixedVariant);
    EXPECT_EQ(s.roleByKey("onprimary"), nullptr);
    EXPECT_EQ(s.roleByKey("background"), nullptr);
    EXPECT_EQ(s.colorByName("surfacecontainerhighest"), s.surfaceContainerHighest);
    EXPECT_EQ(s.colorByName("oninversesurface"), s.onInverseSurface);
    EXPECT_FALSE(s.colorByName("on_primary").has_value());
    EXPECT_FALSE(s.colorByName("red").has_value());
    int count = 0;
    // Compares addresses, not colors: roleByKey must point to the very field that role() refers
    // to. Two roles can share a color, so equal values would not prove the mapping. Each match
    // adds 1, and one wrong key leaves the sum short of kColorRoleCount.
    for (int i = 0; i < kColorRoleCount; ++i) count += s.roleByKey(colorRoleKey(ColorRole(i))) == &s.role(ColorRole(i));
    EXPECT_EQ(count, kColorRoleCount);
}

}  // namespace
}  // namespace korvel
