// Theme maps to themes: the base theme, every top-level key, component themes over a parent, the iOS-style
// derivation, the small enumerations, and values of the wrong form.
#include "values/theme.h"

#include <gtest/gtest.h>

#include "values/color.h"
#include "values/parse_support.h"

namespace korvel {
namespace {

const AssetContext kAssets{};
// These are the colors expected for the names "green", "red" and "yellow" in the maps below.
const QColor kGreen = QColor::fromRgba(0xff4caf50);   // Material green 500
const QColor kRed = QColor::fromRgba(0xfff44336);     // Material red 500
const QColor kYellow = QColor::fromRgba(0xffffeb3b);  // Material yellow 500

// Shortens the calls below: light and without a parent unless a test says otherwise. The parent is
// passed by pointer because null has a meaning of its own, the default base theme.
Theme parse(const Value& v, Brightness b = Brightness::Light, const Theme* parent = nullptr) {
    return parseTheme(v, kAssets, b, parent);
}

TEST(Theme, SeedGivesTheWholeScheme) {
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        const Theme t = parse(map({{"color_scheme_seed", "green"}}), b);
        EXPECT_EQ(t.colorScheme, ColorScheme::fromSeed(kGreen, b));
        EXPECT_EQ(t.brightness, b);
        // The map names neither the page background nor a text color, so both must come from the
        // generated scheme.
        EXPECT_EQ(t.scaffoldBgcolor, t.colorScheme.surface);
        EXPECT_EQ(t.textStyle(TextThemeStyle::BodyLarge).color, t.colorScheme.onSurface);
    }
}

TEST(Theme, SchemeRolesOverrideTheSeed) {
    const Theme t = parse(map({{"color_scheme_seed", "green"}, {"color_scheme", map({{"primary", "red"}})}}));
    const ColorScheme green = ColorScheme::fromSeed(kGreen, Brightness::Light);
    EXPECT_EQ(t.colorScheme.primary, kRed);
    EXPECT_EQ(t.colorScheme.secondary, green.secondary);
    // Only the named role changes. onPrimary stays the one computed for green and is not derived
    // again from the red primary.
    EXPECT_EQ(t.colorScheme.onPrimary, green.onPrimary);
}

TEST(Theme, NoSeedOrBadSeedIsMaterialBlue) {
    const ColorScheme blue = ColorScheme::fromSeed(QColor::fromRgba(0xff2196f3), Brightness::Dark);
    EXPECT_EQ(parse(Value(), Brightness::Dark).colorScheme, blue);
    // An unknown name and a seed of the wrong type both fall back to blue without an error, unlike
    // the wrong forms in ValuesOfTheWrongFormFailTheBuild.
    EXPECT_EQ(parse(map({{"color_scheme_seed", "no such color"}}), Brightness::Dark).colorScheme, blue);
    EXPECT_EQ(parse(map({{"color_scheme_seed", 12}}), Brightness::Dark).colorScheme, blue);
}

TEST(Theme, OverParentKeepsEverythingElse) {
    Theme parent = parse(map({{"color_scheme_seed", "green"}, {"appbar_theme", map({{"elevation", 2}})}}));
    const Theme child = parse(map({{"color_scheme", map({{"primary", "yellow"}})}}), Brightness::Light, &parent);
    EXPECT_EQ(child.colorScheme.primary, kYellow);
    EXPECT_EQ(child.colorScheme.secondary, parent.colorScheme.secondary);
    // The child map has no appbar_theme, so the elevation of 2 can only come from the parent.
    EXPECT_EQ(*child.component(Component::AppBar).get<double>("elevation"), 2.0);
    // Seed, font and design generation only count without a parent.
    const Theme reseeded = parse(map({{"color_scheme_seed", "red"}}), Brightness::Light, &parent);
    EXPECT_EQ(reseeded.colorScheme, parent.colorScheme);
    // Without a parent (a control with "theme_mode"): the default blue-seed theme with a yellow primary.
    const Theme fresh = parse(map({{"color_scheme", map({{"primary", "yellow"}})}}));
    const ColorScheme blue = ColorScheme::fromSeed(QColor::fromRgba(0xff2196f3), Brightness::Light);
    EXPECT_EQ(fresh.colorScheme.primary, kYellow);
    EXPECT_EQ(fresh.colorScheme.secondary, blue.secondary);
}

TEST(Theme, ColorTextsInsideTheThemeUseTheBaseScheme) {
    const Theme base = parse(map({{"color_scheme_seed", "green"}}));
    // Color texts in the map may name roles. They are looked up in the scheme of the base theme,
    // optionally with an opacity after the comma, so "primary,0.5" is the green primary at half
    // opacity.
    const Theme t = parse(map({{"color_scheme", map({{"secondary", "primary,0.5"}, {"tertiary", "bogus"}})},
                               {"scaffold_bgcolor", "surfacecontainerhigh"},
                               {"appbar_theme", map({{"bgcolor", "primary,0.5"}})}}),
                          Brightness::Light, &base);
    QColor half = base.colorScheme.primary;
    half.setAlpha(128);  // 0.5 of 255, rounded
    EXPECT_EQ(t.colorScheme.secondary, half);
    EXPECT_EQ(t.colorScheme.tertiary, base.colorScheme.tertiary);  // unknown color: the base value stays
    EXPECT_EQ(t.scaffoldBgcolor, base.colorScheme.surfaceContainerHigh);
    // The same text inside a component theme gives the same color, so component fields resolve
    // roles in the same way.
    EXPECT_EQ(*t.component(Component::AppBar).get<QColor>("bgcolor"), half);
}

TEST(Theme, ShadowColorFollowsTheGivenScheme) {
    EXPECT_EQ(parse(map({{"color_scheme", map({{"shadow", "red"}})}})).shadowColor, kRed);
    // An empty color_scheme map is accepted and leaves the shadow at the black of the default
    // scheme.
    EXPECT_EQ(parse(map({{"color_scheme", map({})}})).shadowColor, QColor(Qt::black));
    Theme parent = parse(Value());
    // The field is set apart from the parent's scheme, whose shadow is still black. Green can
    // therefore only come from the inherited field, which is kept because the map has no
    // color_scheme.
    parent.shadowColor = kGreen;
    EXPECT_EQ(parse(map({{"font_family", "x"}}), Brightness::Light, &parent).shadowColor, kGreen);
}

TEST(Theme, ThemeColors) {
    const Theme t = parse(map({{"splash_color", "red"},
                               {"highlight_color", "green"},
                               {"hover_color", "#10ffffff"},
                               {"divider_color", "yellow"},
                               {"hint_color", "nothing"}}));
    EXPECT_EQ(t.splashColor, kRed);
    EXPECT_EQ(t.highlightColor, kGreen);
    // In an eight-digit color the alpha comes first: 0x10 of white.
    EXPECT_EQ(t.hoverColor, QColor::fromRgba(0x10ffffff));
    EXPECT_EQ(t.dividerColor, kYellow);
    // An unknown color name leaves the default in place. A value that is not a text fails instead,
    // as the empty map for splash_color does further below.
    EXPECT_EQ(t.hintColor, parse(Value()).hintColor);
}

TEST(Theme, FontFamilyAndDesignGeneration) {
    const Theme t = parse(map({{"font_family", "Roboto Slab"}, {"use_material3", false}}));
    EXPECT_EQ(t.fontFamily, QString("Roboto Slab"));
    // The family is also written into the styles of the type scale, so text that uses a style
    // needs no separate lookup.
    EXPECT_EQ(t.textStyle(TextThemeStyle::TitleLarge).fontFamily, QString("Roboto Slab"));
    EXPECT_FALSE(t.useMaterial3);
    EXPECT_TRUE(parse(Value()).useMaterial3);
    EXPECT_FALSE(parse(Value()).fontFamily.has_value());
}

TEST(Theme, TextThemeStylesMergeOverTheTypeScale) {
    const Theme t =
        parse(map({{"text_theme", map({{"body_large", map({{"color", "red"}})}, {"title_small", map({{"size", 30}})}})},
                   {"primary_text_theme", map({{"label_small", map({{"weight", "bold"}})}})}}));
    const TextStyle& body = t.textStyle(TextThemeStyle::BodyLarge);
    EXPECT_EQ(body.color, kRed);
    // The map gives only a color for this style; size 16 and weight 400 stay as the type scale has
    // them.
    EXPECT_EQ(body.size, 16.0);
    EXPECT_EQ(body.weight, 400);
    EXPECT_EQ(t.textStyle(TextThemeStyle::TitleSmall).size, 30.0);
    EXPECT_EQ(t.textStyle(TextThemeStyle::DisplayLarge).size, 57.0);
    // The primary text theme is a second set of styles, indexed by the same enumeration. "bold"
    // becomes weight 700, and the size of 11 remains.
    EXPECT_EQ(t.primaryTextTheme[std::size_t(TextThemeStyle::LabelSmall)].weight, 700);
    EXPECT_EQ(t.primaryTextTheme[std::size_t(TextThemeStyle::LabelSmall)].size, 11.0);
}

TEST(Theme, PageTransitions) {
    const Theme base = parse(Value());
    // Only two platforms are given, one of them with a capital letter, as names are matched
    // without regard to case. The others keep their defaults.
    const Theme t = parse(map({{"page_transitions", map({{"macos", "none"}, {"windows", "Cupertino"}})}}));
    EXPECT_EQ(t.pageTransitions.macos, PageTransition::None);
    EXPECT_EQ(t.pageTransitions.windows, PageTransition::Cupertino);
    EXPECT_EQ(t.pageTransitions.android, PageTransition::FadeUpwards);
    EXPECT_EQ(t.pageTransitions.ios, PageTransition::Cupertino);
    EXPECT_EQ(t.pageTransitions.linux, PageTransition::Zoom);
    // An unknown transition name gives Zoom and does not fail, whereas a text in place of the
    // whole map is an error.
    EXPECT_EQ(parse(map({{"page_transitions", map({{"macos", "slide"}})}})).pageTransitions.macos,
              PageTransition::Zoom);
    EXPECT_EQ(parse(map({{"font_family", "x"}})).pageTransitions, base.pageTransitions);
    // current() picks the entry of the platform the program runs on, so this expectation is tied
    // to Linux.
    EXPECT_EQ(t.pageTransitions.current(), t.pageTransitions.linux);
}

TEST(Theme, SmallEnumerations) {
    EXPECT_EQ(parseThemeMode(Value("system")), ThemeMode::System);
    EXPECT_EQ(parseThemeMode(Value("light")), ThemeMode::Light);
    EXPECT_EQ(parseThemeMode(Value("dark")), ThemeMode::Dark);
    // Without a second argument an unknown name gives an empty result; with one, as for
    // parseBrightness below, that argument is returned.
    EXPECT_FALSE(parseThemeMode(Value("dim")).has_value());
    EXPECT_FALSE(parseThemeMode(Value()).has_value());
    EXPECT_FALSE(parseThemeMode(Value(1)).has_value());
    EXPECT_EQ(parseBrightness(Value("dark")), Brightness::Dark);
    EXPECT_EQ(parseBrightness(Value("light"), Brightness::Dark), Brightness::Light);
    EXPECT_EQ(parseBrightness(Value("grey"), Brightness::Dark), Brightness::Dark);
    EXPECT_FALSE(parseBrightness(Value()).has_value());
    // Density names are matched without regard to case, as the all-capitals text on the next line
    // shows.
    EXPECT_EQ(parseVisualDensity(Value("Compact")), VisualDensity::Compact);
    EXPECT_EQ(parseVisualDensity(Value("ADAPTIVEPLATFORMDENSITY")), VisualDensity::AdaptivePlatformDensity);
    EXPECT_EQ(parseVisualDensity(Value("dense"), VisualDensity::Standard), VisualDensity::Standard);
    EXPECT_EQ(parse(map({{"visual_density", "Compact"}})).visualDensity, VisualDensity::Compact);
    // An unknown density in a theme map leaves the default, the same as when the key is absent.
    EXPECT_EQ(parse(map({{"visual_density", "comfy"}})).visualDensity, parse(Value()).visualDensity);
    EXPECT_EQ(visualDensityOffset(VisualDensity::Comfortable), -1.0);
}

TEST(Theme, SystemOverlayStyle) {
    // There is no overlay style unless the map asks for one, so callers must check before reading
    // it.
    EXPECT_FALSE(parse(Value()).systemOverlayStyle.has_value());
    const Theme dark = parse(map({{"system_overlay_style", map({{"status_bar_color", "red"}})}}), Brightness::Dark);
    ASSERT_TRUE(dark.systemOverlayStyle.has_value());
    EXPECT_EQ(dark.systemOverlayStyle->statusBarColor, kRed);
    // Fields left out follow the theme: the bar takes its brightness, and the icons take the
    // opposite one so that they stand out. A dark theme therefore gets light icons.
    EXPECT_EQ(dark.systemOverlayStyle->statusBarBrightness, Brightness::Dark);
    EXPECT_EQ(dark.systemOverlayStyle->statusBarIconBrightness, Brightness::Light);
    EXPECT_EQ(dark.systemOverlayStyle->systemNavigationBarIconBrightness, Brightness::Light);
    const Theme light = parse(map({{"system_overlay_style", map({{"status_bar_icon_brightness", "light"}})}}));
    EXPECT_EQ(light.systemOverlayStyle->statusBarIconBrightness, Brightness::Light);
    // Giving the status bar icons explicitly does not affect the navigation bar icons, which are
    // still derived and so dark in a light theme.
    EXPECT_EQ(light.systemOverlayStyle->systemNavigationBarIconBrightness, Brightness::Dark);
}

TEST(Theme, ComponentThemesReadTypedFields) {
    // Each field is converted to the type fixed for it, and get must be called with that type. The
    // map mixes plain values, nested maps, state maps and one unknown name to cover the different
    // conversions.
    const Theme t = parse(map({
        {"appbar_theme", map({{"bgcolor", "red"},
                              {"elevation", 3},
                              {"center_title", true},
                              {"shape", map({{"_type", "stadium"}})},
                              {"actions_padding", 8},
                              {"unknown_field", 1}})},
        {"card_theme", map({{"clip_behavior", "antiAlias"}, {"margin", map({{"left", 4}})}})},
        {"switch_theme", map({{"thumb_icon", map({{"selected", 65540}, {"default", 65536}})},
                              {"thumb_color", map({{"hovered", "red"}, {"", "green"}})}})},
        {"tooltip_theme", map({{"wait_duration", 500}, {"text_align", "center"}})},
        {"button_theme", map({{"style", map({{"bgcolor", "red"}})}})},
    }));
    const ComponentTheme& appBar = t.component(Component::AppBar);
    EXPECT_EQ(*appBar.get<QColor>("bgcolor"), kRed);
    EXPECT_EQ(*appBar.get<double>("elevation"), 3.0);
    EXPECT_TRUE(*appBar.get<bool>("center_title"));
    EXPECT_EQ(appBar.get<OutlinedShape>("shape")->type, OutlinedShapeType::Stadium);
    // A single number stands for all four sides; in a map, as for the card margin below, the sides
    // left out are 0.
    EXPECT_EQ(*appBar.get<QMarginsF>("actions_padding"), QMarginsF(8, 8, 8, 8));
    EXPECT_EQ(appBar.find("unknown_field"), nullptr);
    // Six keys were given, but the unknown one is dropped and not stored, which leaves five.
    EXPECT_EQ(appBar.size(), 5u);
    const ComponentTheme& card = t.component(Component::Card);
    EXPECT_EQ(card.enumValue<ClipBehavior>("clip_behavior"), ClipBehavior::AntiAlias);
    EXPECT_EQ(*card.get<QMarginsF>("margin"), QMarginsF(4, 0, 0, 0));
    // get returns a pointer into the theme, so it stays valid only as long as t does, and it is
    // null for a field that was not set.
    const auto* thumb = t.component(Component::Switch).get<WidgetStateValue<IconData>>("thumb_icon");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->resolve({WidgetState::Selected})->name(), "ac_unit");
    EXPECT_EQ(thumb->resolve({})->name(), "abc");
    const auto* thumbColor = t.component(Component::Switch).get<WidgetStateValue<QColor>>("thumb_color");
    EXPECT_EQ(thumbColor->resolve({WidgetState::Hovered}), kRed);
    // The empty key stands for the default, which applies when no state matches.
    EXPECT_EQ(thumbColor->resolve({}), kGreen);
    // The number is read as milliseconds and stored in microseconds: 500 becomes 500000.
    EXPECT_EQ(*t.component(Component::Tooltip).get<Micros>("wait_duration"), Micros(500000));
    EXPECT_EQ(t.component(Component::Tooltip).enumValue<TextAlign>("text_align"), TextAlign::Center);
    // The button style is kept as the raw value and is not parsed along with the theme.
    EXPECT_EQ(*t.component(Component::Button).get<Value>("style"), map({{"bgcolor", "red"}}));
    // Every component can be asked for; one the map does not mention is empty.
    EXPECT_TRUE(t.component(Component::Dialog).empty());
}

TEST(Theme, ComponentThemeStartsFromTheBase) {
    const Theme parent = parse(map({{"appbar_theme", map({{"bgcolor", "red"}, {"elevation", 3}})}}));
    const Theme child = parse(map({{"appbar_theme", map({{"elevation", 6}})}}), Brightness::Light, &parent);
    // Merging goes field by field: the child replaces the elevation and keeps the parent's color.
    EXPECT_EQ(*child.component(Component::AppBar).get<QColor>("bgcolor"), kRed);
    EXPECT_EQ(*child.component(Component::AppBar).get<double>("elevation"), 6.0);
    // A null value means that no component theme was given, so the result is empty. An empty map
    // does give one, which here has no fields because the parent has no card theme either.
    EXPECT_FALSE(parseAppBarTheme(Value(), parent).has_value());
    EXPECT_EQ(parseCardTheme(map({}), parent)->size(), 0u);
}

TEST(Theme, TabIndicatorDefaultsToPrimary) {
    const Theme t = parse(map({{"tab_bar_theme", map({{"divider_height", 2}})}}));
    // A tab bar theme that does not name an indicator color gets the primary color stored as a
    // real field, so a reader finds it like a given one.
    EXPECT_EQ(*t.component(Component::TabBar).get<QColor>("indicator_color"), t.colorScheme.primary);
    const Theme red = parse(map({{"tab_bar_theme", map({{"indicator_color", "red"}})}}));
    EXPECT_EQ(*red.component(Component::TabBar).get<QColor>("indicator_color"), kRed);
}

TEST(Theme, CupertinoThemeFollowsTheMaterialTheme) {
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        // The red background differs from the scheme's surface, so the checks can tell the page
        // background from the bar background, which takes the surface.
        const Value m = map({{"color_scheme_seed", "green"}, {"scaffold_bgcolor", "red"}});
        const Theme t = parse(m, b);
        const CupertinoTheme c = parseCupertinoTheme(m, kAssets, b);
        // Parsing the map directly must give the same result as the copy stored inside the full
        // theme.
        EXPECT_EQ(c, t.cupertinoOverride);
        EXPECT_EQ(c.brightness, b);
        EXPECT_EQ(c.primaryColor, t.colorScheme.primary);
        EXPECT_EQ(c.primaryContrastingColor, t.colorScheme.onPrimary);
        EXPECT_EQ(c.scaffoldBackgroundColor, kRed);
        EXPECT_EQ(c.barBackgroundColor, t.colorScheme.surface);
        EXPECT_EQ(c.navTitleTextStyle.color, t.colorScheme.onSurface);
        EXPECT_EQ(c.navTitleTextStyle.size, 17.0);
        EXPECT_TRUE(c.applyThemeToAll);
    }
}

TEST(Theme, ThemeIsAColorRoleSource) {
    const Theme t = parse(map({{"color_scheme_seed", "green"}}));
    EXPECT_EQ(parseColor(std::string_view("primary"), &t), t.colorScheme.primary);
    // Role names are found here in camelCase too, although the theme maps above write them in
    // lowercase.
    EXPECT_EQ(parseColor(std::string_view("onSurfaceVariant"), &t), t.colorScheme.onSurfaceVariant);
    // "red" is no role, so the lookup goes on to the named colors.
    EXPECT_EQ(parseColor(std::string_view("red"), &t), kRed);
}

TEST(Theme, ValuesOfTheWrongFormFailTheBuild) {
    // Each entry has a value of the wrong type, which fails the whole theme, whereas most unknown
    // names tested above just keep a default. The last one shows that a theme field is stricter
    // than parseWidgetStateIcon, which accepts the same text and resolves it to no icon.
    const Value bad[] = {
        Value("dark"),
        map({{"appbar_theme", 5}}),
        map({{"appbar_theme", map({{"bgcolor", 5}})}}),
        map({{"appbar_theme", map({{"shape", "stadium"}})}}),
        map({{"color_scheme", "red"}}),
        map({{"color_scheme", map({{"primary", list({"red"})}})}}),
        map({{"text_theme", map({{"body_large", "big"}})}}),
        map({{"page_transitions", "zoom"}}),
        map({{"system_overlay_style", 1}}),
        map({{"splash_color", map({})}}),
        map({{"switch_theme", map({{"thumb_icon", "abc"}})}}),
    };
    for (const Value& v : bad) {
        // Prints the offending map when it does not throw, as the loop reports one source line for
        // all of them.
        SCOPED_TRACE(v.toString());
        EXPECT_THROW(parse(v), ValueError);
    }
    try {
        // The loop above has already shown that this map throws, so only the message matters here.
        // It names the component key, the field and the value, which lets the writer of a large
        // theme find the mistake.
        parse(map({{"appbar_theme", map({{"bgcolor", 5}})}}));
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), "Invalid value of appbar_theme.bgcolor: 5");
    }
}

// Every field of every component, given values of every form: each either parses or fails with a
// ValueError, never anything else.
TEST(Theme, AnyFieldValueIsHandled) {
    const Value samples[] = {
        Value(1),       Value(2.5), Value("red"), Value(true), list({1, 2}), map({{"x", 1}}), map({{"hovered", "red"}}),
        Value("bogus"), list({})};
    const Theme base = parse(Value());
    int parsed = 0;
    for (std::size_t c = 0; c < kComponentCount; ++c) {
        const Component component = Component(c);
        for (std::string_view field : componentFieldNames(component)) {
            for (const Value& sample : samples) {
                // One field per map, so a failure of one field cannot hide the handling of
                // another.
                Map m;
                m.set(Value(field), sample);
                try {
                    parseComponentTheme(component, Value(std::move(m)), base, kAssets);
                    ++parsed;
                } catch (const ValueError&) {
                }
            }
        }
    }
    // Without this the test would also pass if every sample were refused or no component listed
    // any fields.
    EXPECT_GT(parsed, 0);
    EXPECT_EQ(componentKey(Component::Tooltip), "tooltip_theme");
    EXPECT_EQ(componentFieldNames(Component::Divider).size(), 5u);
}

}  // namespace
}  // namespace korvel
