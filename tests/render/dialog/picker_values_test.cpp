// Picker values under TZ=Asia/Tokyo: a date-time read as a local date (instants converted, wall-clock
// values as they stand) and a local midnight written as its UTC instant; and the button style's state
// maps resolved in the order they were sent, with the control's defaults for the states not covered.
#include "controls/dialog/picker_values.h"

#include <gtest/gtest.h>

#include "controls/button/button_style.h"
#include "values/theme.h"

using namespace korvel;

TEST(PickerValues, LocalDatesAndUtcMidnights) {
    struct Case {
        const char* name;
        DateTime in;
        QDate local;
    };
    const Case cases[] = {
        {"instant before local midnight", {1'709'132'399'000'000, true}, QDate(2024, 2, 28)},  // 14:59:59Z
        {"instant at local midnight", {1'709'132'400'000'000, true}, QDate(2024, 2, 29)},      // 15:00Z
        {"wall clock", {1'709'164'800'000'000, false}, QDate(2024, 2, 29)},                    // 2024-02-29T00:00
        {"before 1970", {-86'400'000'000 - 1, true}, QDate(1969, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(localDateOf(Value(c.in)), c.local);
    }
    EXPECT_FALSE(localDateOf(Value("2024-02-29")).has_value());
    EXPECT_EQ(utcMidnightOf(QDate(2024, 2, 29)), Value(DateTime{1'709'132'400'000'000, true}));
}

TEST(PickerValues, LocaleNames) {
    EXPECT_EQ(pickerLocaleName(Value(Map{{"language_code", "de"}, {"country_code", "AT"}})), "de_AT");
    EXPECT_EQ(pickerLocaleName(Value(Map{{"language_code", ""}, {"country_code", "AT"}})), "");
    EXPECT_EQ(pickerLocaleName(Value(Map{{"language_code", "und"}})), "");
    EXPECT_EQ(pickerLocaleName(Value(Map{{"language_code", "xx-nonsense"}})), "");
    EXPECT_EQ(pickerLocaleName(Value()), "");
}

TEST(ButtonStyle, StateMapsResolveInTheOrderSent) {
    const Theme theme = Theme::fromSeed(QColor("#6750A4"), Brightness::Light);
    const ButtonStyleDefaults defaults = materialButtonStyleDefaults(theme, std::nullopt, QColor("blue"), 1);
    const Value map(Map{{"bgcolor", Map{{"pressed", "#00ff00"}, {"hovered", "#ff0000"}}},
                        {"elevation", Map{{"hovered", 4}, {"default", 2}}},
                        {"side", Map{{"width", 2}}},
                        {"padding", 5}});
    const std::optional<ButtonStyle> style = parseButtonStyle(map, theme, defaults);
    ASSERT_TRUE(style);
    EXPECT_TRUE(style->dependsOnState());
    struct Case {
        const char* name;
        WidgetStates states;
        QColor bgcolor;
        double elevation;
    };
    const Case cases[] = {
        {"none", {}, QColor("blue"), 2},
        {"hovered", {WidgetState::Hovered}, QColor("#ff0000"), 4},
        {"hovered and pressed", {WidgetState::Hovered, WidgetState::Pressed}, QColor("#00ff00"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResolvedButtonStyle r = style->resolve(c.states);
        EXPECT_EQ(r.bgcolor, c.bgcolor);
        EXPECT_EQ(r.elevation, c.elevation);
        // Fields the style does not give stay with the kind's look.
        EXPECT_FALSE(r.color.has_value());
        ASSERT_TRUE(r.side);
        EXPECT_EQ(r.side->width, 2);
        EXPECT_EQ(r.side->color, theme.colorScheme.outline);  // a side without color
        EXPECT_EQ(r.padding, QMarginsF(5, 5, 5, 5));
    }
    // The control's style over the theme's: fields the control gives win, the rest come from below.
    const auto themed = parseButtonStyle(Value(Map{{"color", "#ffff00"}, {"bgcolor", "#000000"}}), theme);
    const ButtonStyle merged = style->merge(*themed);
    EXPECT_EQ(merged.resolve({}).color, QColor("#ffff00"));
    EXPECT_EQ(merged.resolve({}).bgcolor, QColor("blue"));
    EXPECT_FALSE(parseButtonStyle(Value("red"), theme).has_value());
}
