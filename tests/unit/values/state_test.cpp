/*
 * Checks the readers for durations, animations and curves, for values that depend on widget state
 * or window width, and for cursors and enumerations. State maps and responsive numbers work in two
 * steps: a parser stores the entries, then a lookup picks one for the current states or width,
 * with a default where nothing matches. How strictly keys and names are matched differs between
 * readers, and the tests pin those differences down.
 */
#include <gtest/gtest.h>

#include "values/animation.h"
#include "values/border.h"
#include "values/color.h"
#include "values/enums.h"
#include "values/mouse_cursor.h"
#include "values/responsive.h"
#include "values/widget_state.h"

namespace korvel {
namespace {

using std::chrono::milliseconds;

// A bare integer counts milliseconds unless another unit is passed. A double reads as zero, even a
// whole one such as 250.0.
TEST(Durations, IntegersMapsAndUnits) {
    EXPECT_EQ(parseDuration(Value(250)), milliseconds(250));
    EXPECT_EQ(parseDuration(Value(250.5)), Micros(0));
    EXPECT_EQ(parseDuration(Value(250.0)), Micros(0));
    // Parts of a map are added up: 1 s + 500 ms = 1500 ms, and below 1 day + 1 hour = 25 hours.
    EXPECT_EQ(parseDuration(map({{"seconds", 1}, {"milliseconds", 500}})), milliseconds(1500));
    EXPECT_EQ(parseDuration(map({{"days", 1}, {"hours", 1}, {"minutes", 1}, {"microseconds", 7}})),
              std::chrono::hours(25) + std::chrono::minutes(1) + Micros(7));
    EXPECT_EQ(parseDuration(Value(3), std::nullopt, DurationUnit::Seconds), std::chrono::seconds(3));
    // A Duration value already carries microseconds, so the millisecond unit for bare integers
    // does not apply.
    EXPECT_EQ(parseDuration(Value(Duration{42})), Micros(42));
    // Text gives no duration at all, unlike a double, which gives zero.
    EXPECT_FALSE(parseDuration(Value("250")));
    EXPECT_EQ(parseDuration(Value(), milliseconds(9)), milliseconds(9));
}

TEST(Animations, FormsAndCurves) {
    // True means one second on a linear curve, while false means no animation.
    auto a = parseAnimation(Value(true));
    EXPECT_EQ(a->duration, std::chrono::seconds(1));
    EXPECT_EQ(a->curve.type(), QEasingCurve::Linear);
    EXPECT_EQ(parseAnimation(Value(300))->milliseconds(), 300);
    EXPECT_FALSE(parseAnimation(Value(false)));
    auto m = parseAnimation(map({{"duration", 500}, {"curve", "easeOut"}}));
    EXPECT_EQ(m->milliseconds(), 500);
    EXPECT_EQ(m->curve, *curveByName("easeout"));
    // An empty map is still an animation, one of zero length, and differs from none.
    EXPECT_EQ(parseAnimation(map({}))->milliseconds(), 0);

    // A style keeps unset fields empty and does not fill in zero or linear, so a caller can tell
    // what was given.
    auto style = parseAnimationStyle(map({{"curve", "ease"}, {"reverse_duration", 100}}));
    EXPECT_TRUE(style->curve);
    EXPECT_FALSE(style->reverseCurve);
    EXPECT_FALSE(style->duration);
    EXPECT_EQ(style->reverseDuration, milliseconds(100));

    // Names that curveByName must know, in lower case; other spellings are covered after the loop.
    const char* names[] = {"bouncein",
                           "bounceinout",
                           "bounceout",
                           "decelerate",
                           "ease",
                           "easein",
                           "easeinback",
                           "easeincirc",
                           "easeincubic",
                           "easeinexpo",
                           "easeinout",
                           "easeinoutback",
                           "easeinoutcirc",
                           "easeinoutcubic",
                           "easeinoutcubicemphasized",
                           "easeinoutexpo",
                           "easeinoutquad",
                           "easeinoutquart",
                           "easeinoutquint",
                           "easeinoutsine",
                           "easeinquad",
                           "easeinquart",
                           "easeinquint",
                           "easeinsine",
                           "easeintolinear",
                           "easeout",
                           "easeoutback",
                           "easeoutcirc",
                           "easeoutcubic",
                           "easeoutexpo",
                           "easeoutquad",
                           "easeoutquart",
                           "easeoutquint",
                           "easeoutsine",
                           "elasticin",
                           "elasticinout",
                           "elasticout",
                           "fastlineartosloweasein",
                           "fastoutslowin",
                           "lineartoeaseout",
                           "slowmiddle"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        auto c = curveByName(n);
        // Fatal, because the curve is dereferenced next.
        ASSERT_TRUE(c);
        // Every curve starts at 0 and ends at 1.
        EXPECT_NEAR(c->valueForProgress(0), 0, 1e-3);
        // The ends are compared with a tolerance because the curves are evaluated in floating
        // point.
        EXPECT_NEAR(c->valueForProgress(1), 1, 1e-3);
    }
    EXPECT_EQ(*curveByName("easeInOut"), *curveByName("EASEINOUT"));
    // "linear" is not among the known names, so a lookup finds nothing for it.
    EXPECT_FALSE(curveByName("linear"));
    // An unknown name yields the curve passed as default.
    EXPECT_EQ(parseCurve(Value("nope"), QEasingCurve(QEasingCurve::OutQuad))->type(), QEasingCurve::OutQuad);

    // fastOutSlowIn is the cubic (0.4, 0, 0.2, 1): at x = 0.5 the curve has reached about 0.77.
    EXPECT_NEAR(curveByName("fastoutslowin")->valueForProgress(0.5), 0.7745, 0.01);
    // The emphasized curve passes its midpoint (0.166666, 0.4).
    EXPECT_NEAR(curveByName("easeinoutcubicemphasized")->valueForProgress(0.166666), 0.4, 0.01);
    EXPECT_GT(curveByName("easeoutback")->valueForProgress(0.6), 1.0);  // overshoots
}

TEST(StateMaps, ResolutionOrderAndWholeValues) {
    auto colors = parseWidgetStateColor(map({{"hovered", "red"}, {"default", "blue"}}), nullptr);
    ASSERT_TRUE(colors);
    // A matching state picks its own entry, and with no current state the "default" entry answers.
    EXPECT_EQ(colors->resolve({WidgetState::Hovered})->rgba(), 0xFFF44336u);
    EXPECT_EQ(colors->resolve({})->rgba(), 0xFF2196F3u);
    // For colors an empty key works like "default". Pressed has no entry here, so it ends up at
    // blue.
    auto emptyKey = parseWidgetStateColor(map({{"hovered", "red"}, {"", "blue"}}), nullptr);
    EXPECT_EQ(emptyKey->resolve({WidgetState::Pressed})->rgba(), 0xFF2196F3u);

    // The first entry sent that names a current state wins.
    auto ordered = parseWidgetStateColor(map({{"pressed", "green"}, {"hovered", "red"}}), nullptr);
    // The order of the map decides, not the order of the states passed: pressed was sent first, so
    // green wins although Hovered is listed first here.
    EXPECT_EQ(ordered->resolve({WidgetState::Hovered, WidgetState::Pressed})->rgba(), 0xFF4CAF50u);
    // No match and no "default": the parser's default.
    auto fallback = parseWidgetStateColor(map({{"pressed", "green"}}), nullptr, QColor(Qt::white));
    EXPECT_EQ(fallback->resolve({}), QColor(Qt::white));
    // A bad color gives none for its state.
    auto bad = parseWidgetStateColor(map({{"hovered", "nocolor"}, {"default", "blue"}}), nullptr);
    // The hovered entry still matches and ends the search, so its missing color does not fall
    // through to the blue default.
    EXPECT_FALSE(bad->resolve({WidgetState::Hovered}));
    EXPECT_TRUE(bad->resolve({}));

    auto scrolled = parseWidgetStateColor(map({{"scrolledUnder", "red"}}), nullptr);
    EXPECT_TRUE(scrolled->resolve({WidgetState::ScrolledUnder}));
    EXPECT_FALSE(scrolled->resolve({WidgetState::Hovered}));

    // A plain value is the value of every state.
    auto plain = parseWidgetStateDouble(Value(4));
    EXPECT_EQ(plain->resolve({WidgetState::Disabled}), 4);
    // Null gives no state value at all, as opposed to one that resolves to nothing.
    EXPECT_FALSE(parseWidgetStateDouble(Value()));

    // A map with keys that are not states is one value for all states.
    auto insets = parseWidgetStateEdgeInsets(map({{"left", 3}}));
    EXPECT_EQ(insets->resolve({WidgetState::Hovered}), QMarginsF(3, 0, 0, 0));
    auto shape = parseWidgetStateOutlinedBorder(map({{"_type", "stadium"}}), nullptr);
    EXPECT_EQ(shape->resolve({})->type, OutlinedShapeType::Stadium);
    // State keys for colors are matched with their letter case, so "Hovered" is not a state and
    // the map is read as one plain value.
    auto misspelt = parseWidgetStateColor(map({{"Hovered", "red"}}), nullptr);
    EXPECT_TRUE(misspelt->entries.empty());  // whole-map value: a map is not a color text
    EXPECT_FALSE(misspelt->resolve({WidgetState::Hovered}));
}

TEST(StateMaps, BorderSides) {
    // The key "width" belongs to a side and not to a state, so the map is a single side used for
    // every state.
    auto single = parseWidgetStateBorderSide(map({{"width", 2}}), nullptr);
    EXPECT_EQ(single->resolve({WidgetState::Pressed})->width, 2);
    // Unlike the color maps, border side maps trim their keys and ignore letter case.
    auto states = parseWidgetStateBorderSide(
        map({{" Selected ", map({{"width", 3}})}, {"DEFAULT", map({{"width", 1}})}}), nullptr);
    EXPECT_EQ(states->resolve({WidgetState::Selected})->width, 3);
    EXPECT_EQ(states->resolve({})->width, 1);
    auto noDefault = parseWidgetStateBorderSide(map({{"pressed", map({{"width", 3}})}, {"", map({})}}), nullptr);
    EXPECT_FALSE(noDefault->resolve({WidgetState::Hovered}));  // no empty-key synonym here
}

TEST(ResponsiveNumbers, Breakpoints) {
    // The widest breakpoint reached by the width supplies the number: 500 is still below md and
    // uses xs, while 800 has reached md.
    auto r = parseResponsiveNumber(map({{"xs", 6}, {"md", 4}}), 12);
    EXPECT_EQ(getBreakpointNumber(r, 500), 6);
    EXPECT_EQ(getBreakpointNumber(r, 800), 4);
    // A plain number holds at any width, from 0 upwards.
    auto plain = parseResponsiveNumber(Value(3), 12);
    EXPECT_EQ(getBreakpointNumber(plain, 0), 3);
    EXPECT_EQ(getBreakpointNumber(plain, 5000), 3);
    // Unknown keys are ignored. Below the smallest breakpoint given, the parser's default answers:
    // 12 at width 500, then 2 once lg applies at 1000.
    auto onlyLarge = parseResponsiveNumber(map({{"lg", 2}, {"bogus", 9}}), 12);
    EXPECT_EQ(getBreakpointNumber(onlyLarge, 500), 12);
    EXPECT_EQ(getBreakpointNumber(onlyLarge, 1000), 2);
    auto later = parseResponsiveNumber(map({{"sm", 1}, {"sm", 2}}), 12);  // a map keeps one "sm"
    EXPECT_EQ(getBreakpointNumber(later, 600), 2);
    // An unreadable number is stored as 0, and the default of 1 does not replace it.
    EXPECT_EQ(getBreakpointNumber(parseResponsiveNumber(map({{"md", "x"}}), 1), 800), 0);
    // With no default and no breakpoint reached, the lookup throws. The message prints both the
    // width and the stored number as doubles, hence 100.0 and 4.0 for integer input.
    try {
        getBreakpointNumber(parseResponsiveNumber(map({{"md", 4}})), 100);
        FAIL() << "expected an error";
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), "Responsive number not found for width=100.0: {md: 4.0}");
    }
}

TEST(Cursors, NamesAnyCase) {
    EXPECT_EQ(parseMouseCursor(Value("resizeLeftRight")), MouseCursor::ResizeLeftRight);
    EXPECT_EQ(parseMouseCursor(Value("resizeleftright")), MouseCursor::ResizeLeftRight);
    EXPECT_FALSE(parseMouseCursor(Value("pointer")));
    EXPECT_FALSE(parseMouseCursor(Value()));
    // The shapes are compared as integers, so the Qt enumerators are cast.
    EXPECT_EQ(qtCursorShape(MouseCursor::Click), int(Qt::PointingHandCursor));
    EXPECT_EQ(qtCursorShape(MouseCursor::None), int(Qt::BlankCursor));
}

TEST(Enumerations, MatchingAndDefaults) {
    // Names match in any letter case, while an unknown name or a value that is not text gives
    // none.
    EXPECT_EQ(parseEnum<BoxFit>(Value("FITWIDTH")), BoxFit::FitWidth);
    EXPECT_EQ(parseEnum<BlendMode>(Value("srcATop")), BlendMode::SrcATop);
    EXPECT_EQ(parseEnum<BlendMode>(Value("color")), BlendMode::Color);
    EXPECT_FALSE(parseEnum<BoxFit>(Value("stretch")));
    EXPECT_FALSE(parseEnum<BoxFit>(Value(1)));
    // The default also fixes the enumeration type, so no template argument is needed, and the
    // result is a plain member.
    EXPECT_EQ(parseEnum(Value("bogus"), ImageRepeat::NoRepeat), ImageRepeat::NoRepeat);
    // Output uses the camel case spelling, whatever case the input may have.
    EXPECT_EQ(enumName(MainAxisAlignment::SpaceBetween), "spaceBetween");
    // The traits record the usual property key and the default that goes with it. Not every
    // enumeration has a default: TextOverflow leaves it empty, so code using the traits must allow
    // for that.
    EXPECT_EQ(EnumTraits<ScrollMode>::standardKey, "scroll");
    EXPECT_EQ(EnumTraits<ScrollMode>::standardDefault, ScrollMode::None);
    EXPECT_EQ(EnumTraits<CupertinoDatePickerMode>::standardDefault, CupertinoDatePickerMode::DateAndTime);
    EXPECT_EQ(EnumTraits<TextAlign>::standardDefault, TextAlign::Start);
    EXPECT_FALSE(EnumTraits<TextOverflow>::standardDefault);
    // Every member round-trips through its name.
    for (const auto& [name, member] : EnumTraits<BlendMode>::names)
        EXPECT_EQ(parseEnum<BlendMode>(Value(name)), member);
}

}  // namespace
}  // namespace korvel
