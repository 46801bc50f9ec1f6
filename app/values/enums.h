// Every enumerated property value: the members of each enumeration, matched by name without regard to
// case and in table order; a name that matches nothing (or a value that is not a text) gives the default.
//
//   parseEnum<BoxFit>(Value("fitWidth"))        -> BoxFit::FitWidth
//   parseEnum<ImageRepeat>(Value("bogus"), ImageRepeat::NoRepeat) -> ImageRepeat::NoRepeat
//   enumName(BlendMode::SrcOver)                -> "srcOver" (the wire name, for values sent back)
//
// EnumTraits<E>::standardDefault and ::standardKey are the default and the property key of the standard
// getter (getEnum<E>(control)), where the enumeration fixes them.
// Keep the member order: it is the matching order.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "protocol/value.h"
#include "values/parse_support.h"

namespace korvel {

// Declared but not defined, so using an enumeration without a specialization below stops the build
// instead of failing at run time.
template <class E>
struct EnumTraits;  // names, standardDefault, standardKey

// With no default given, a missing value, a non-text value and an unknown name all come back as
// nullopt, and the caller cannot tell them apart. The standardDefault of the traits is not
// consulted: parseEnum<BoxShape> on an unknown name gives nullopt, so parseBoxDecoration passes
// Rectangle itself.
template <class E>
std::optional<E> parseEnum(const Value& value, std::optional<E> def = std::nullopt) {
    auto m = matchName(EnumTraits<E>::names, value);
    return m ? m : def;
}

// Chosen when the default is a plain member; E is then deduced from it, as in parseEnum(value,
// BoxShape::Rectangle), and the result needs no check.
template <class E>
E parseEnum(const Value& value, E def) {
    // The explicit wrap selects the optional overload; passing def as it is would pick this
    // function again and recurse without end. value() cannot throw, since the default is set.
    return parseEnum<E>(value, std::optional<E>(def)).value();
}

// For a name already at hand as text, with the same matching and fallback as parseEnum. There is
// no overload that returns a plain member, so the result stays optional even with a default.
template <class E>
std::optional<E> parseEnumText(std::string_view text, std::optional<E> def = std::nullopt) {
    auto m = matchName(EnumTraits<E>::names, text);
    return m ? m : def;
}

// The way back from parseEnum through the same table, so the spelling is that of the table
// whatever the case of the input: SRCOVER parses to SrcOver and is named srcOver.
template <class E>
std::string_view enumName(E member) {
    // Finds a name only for members listed in the table; a member added to an enumeration but not
    // to its names has none to give.
    return nameOf(EnumTraits<E>::names, member);
}

// Main-axis alignment.
enum class MainAxisAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
// Shows the pattern the specializations share: a name table, an optional default and a property
// key. They have the same form throughout, so templates can read them without knowing which
// enumeration they have.
template <>
struct EnumTraits<MainAxisAlignment> {
    // A new member needs an entry here and a higher count. A count that is too low does not
    // compile; one that is too high leaves a last entry with an empty name and the member Start,
    // the enumeration's zero value.
    static constexpr std::array<std::pair<std::string_view, MainAxisAlignment>, 6> names{{
        {"start", MainAxisAlignment::Start},
        {"end", MainAxisAlignment::End},
        {"center", MainAxisAlignment::Center},
        {"spaceBetween", MainAxisAlignment::SpaceBetween},
        {"spaceAround", MainAxisAlignment::SpaceAround},
        {"spaceEvenly", MainAxisAlignment::SpaceEvenly},
    }};
    // An empty optional states that there is no default to fall back on, which is not the same as
    // naming Start.
    static constexpr std::optional<MainAxisAlignment> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Cross-axis alignment.
enum class CrossAxisAlignment { Start, End, Center, Stretch, Baseline };
// Start, end and center are also names of the main-axis enumeration, but the types are separate:
// spaceBetween is no match here, and stretch and baseline are no match there.
template <>
struct EnumTraits<CrossAxisAlignment> {
    static constexpr std::array<std::pair<std::string_view, CrossAxisAlignment>, 5> names{{
        {"start", CrossAxisAlignment::Start},
        {"end", CrossAxisAlignment::End},
        {"center", CrossAxisAlignment::Center},
        {"stretch", CrossAxisAlignment::Stretch},
        {"baseline", CrossAxisAlignment::Baseline},
    }};
    static constexpr std::optional<CrossAxisAlignment> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Wrap alignment.
enum class WrapAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
// Has the same six names as MainAxisAlignment. What differs is the type, the property key and the
// default, which is Start here and unset there.
template <>
struct EnumTraits<WrapAlignment> {
    static constexpr std::array<std::pair<std::string_view, WrapAlignment>, 6> names{{
        {"start", WrapAlignment::Start},
        {"end", WrapAlignment::End},
        {"center", WrapAlignment::Center},
        {"spaceBetween", WrapAlignment::SpaceBetween},
        {"spaceAround", WrapAlignment::SpaceAround},
        {"spaceEvenly", WrapAlignment::SpaceEvenly},
    }};
    static constexpr std::optional<WrapAlignment> standardDefault = WrapAlignment::Start;
    static constexpr std::string_view standardKey = "alignment";
};

// Wrap cross alignment.
enum class WrapCrossAlignment { Start, End, Center };
// A shorter set than CrossAxisAlignment: stretch and baseline do not match here and give the
// caller's default.
template <>
struct EnumTraits<WrapCrossAlignment> {
    static constexpr std::array<std::pair<std::string_view, WrapCrossAlignment>, 3> names{{
        {"start", WrapCrossAlignment::Start},
        {"end", WrapCrossAlignment::End},
        {"center", WrapCrossAlignment::Center},
    }};
    static constexpr std::optional<WrapCrossAlignment> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "vertical_alignment";
};

// Tab alignment.
enum class TabAlignment { Start, StartOffset, Fill, Center };
// The name startOffset begins with start, so the two rely on whole-name comparison; matching by
// prefix would take Start, which is listed first.
template <>
struct EnumTraits<TabAlignment> {
    static constexpr std::array<std::pair<std::string_view, TabAlignment>, 4> names{{
        {"start", TabAlignment::Start},
        {"startOffset", TabAlignment::StartOffset},
        {"fill", TabAlignment::Fill},
        {"center", TabAlignment::Center},
    }};
    static constexpr std::optional<TabAlignment> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "tab_alignment";
};

// Clip.
enum class ClipBehavior { None, HardEdge, AntiAlias, AntiAliasWithSaveLayer };
// None is a real choice and not the same as an unset value: the text none parses to
// ClipBehavior::None, while an unknown text gives nullopt unless a default is passed.
template <>
struct EnumTraits<ClipBehavior> {
    static constexpr std::array<std::pair<std::string_view, ClipBehavior>, 4> names{{
        {"none", ClipBehavior::None},
        {"hardEdge", ClipBehavior::HardEdge},
        {"antiAlias", ClipBehavior::AntiAlias},
        {"antiAliasWithSaveLayer", ClipBehavior::AntiAliasWithSaveLayer},
    }};
    static constexpr std::optional<ClipBehavior> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "clip_behavior";
};

// Box shape.
enum class BoxShape { Rectangle, Circle };
// parseBoxDecoration reads this before border_radius, since Circle drops the radii.
// BoxDecoration::path tests only for Circle and treats the rest as a rectangle, so a third shape
// would need a branch there.
template <>
struct EnumTraits<BoxShape> {
    static constexpr std::array<std::pair<std::string_view, BoxShape>, 2> names{{
        {"rectangle", BoxShape::Rectangle},
        {"circle", BoxShape::Circle},
    }};
    static constexpr std::optional<BoxShape> standardDefault = BoxShape::Rectangle;
    static constexpr std::string_view standardKey = "shape";
};

// Blur style.
enum class BlurStyle { Normal, Solid, Outer, Inner };
template <>
struct EnumTraits<BlurStyle> {
    static constexpr std::array<std::pair<std::string_view, BlurStyle>, 4> names{{
        {"normal", BlurStyle::Normal},
        {"solid", BlurStyle::Solid},
        {"outer", BlurStyle::Outer},
        {"inner", BlurStyle::Inner},
    }};
    static constexpr std::optional<BlurStyle> standardDefault = BlurStyle::Normal;
    static constexpr std::string_view standardKey = "";
};

// Stroke cap.
enum class StrokeCap { Butt, Round, Square };
template <>
struct EnumTraits<StrokeCap> {
    static constexpr std::array<std::pair<std::string_view, StrokeCap>, 3> names{{
        {"butt", StrokeCap::Butt},
        {"round", StrokeCap::Round},
        {"square", StrokeCap::Square},
    }};
    static constexpr std::optional<StrokeCap> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "stroke_cap";
};

// Stroke join.
enum class StrokeJoin { Miter, Round, Bevel };
// Unlike StrokeCap it has a fixed default, Miter. paintBoxDecoration sets Qt's miter join directly
// and does not go through this type.
template <>
struct EnumTraits<StrokeJoin> {
    static constexpr std::array<std::pair<std::string_view, StrokeJoin>, 3> names{{
        {"miter", StrokeJoin::Miter},
        {"round", StrokeJoin::Round},
        {"bevel", StrokeJoin::Bevel},
    }};
    static constexpr std::optional<StrokeJoin> standardDefault = StrokeJoin::Miter;
    static constexpr std::string_view standardKey = "";
};

// Border style.
enum class BorderStyle { None, Solid };
// Solid is the default though None is the zero value, so code that value-initializes a BorderStyle
// gets None and not the default.
template <>
struct EnumTraits<BorderStyle> {
    static constexpr std::array<std::pair<std::string_view, BorderStyle>, 2> names{{
        {"none", BorderStyle::None},
        {"solid", BorderStyle::Solid},
    }};
    static constexpr std::optional<BorderStyle> standardDefault = BorderStyle::Solid;
    static constexpr std::string_view standardKey = "";
};

// Tile mode.
enum class TileMode { Clamp, Repeated, Mirror, Decal };
// parseBlur stores the result without a default, so a blur map with no tile_mode keeps an empty
// tileMode. The number and list forms of a blur leave it empty too.
template <>
struct EnumTraits<TileMode> {
    static constexpr std::array<std::pair<std::string_view, TileMode>, 4> names{{
        {"clamp", TileMode::Clamp},
        {"repeated", TileMode::Repeated},
        {"mirror", TileMode::Mirror},
        {"decal", TileMode::Decal},
    }};
    static constexpr std::optional<TileMode> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Blend mode.
enum class BlendMode {
    Clear,
    Src,
    Dst,
    // The usual painting mode, source on top of what is there. With source alpha 0.25 the result
    // is a quarter source and three quarters of an opaque destination.
    SrcOver,
    DstOver,
    // The In modes keep one side scaled by the alpha of the other, the Out modes by one minus that
    // alpha: with destination alpha 0.25, SrcIn keeps a quarter of the source and SrcOut three
    // quarters.
    SrcIn,
    DstIn,
    SrcOut,
    DstOut,
    // The result has the destination's alpha, so the source shows only where something is already
    // painted; DstATop is the same with the roles swapped.
    SrcATop,
    DstATop,
    Xor,
    // Adds the channels and stops at full: 200 + 100 gives 255.
    Plus,
    // Kept apart from Multiply in name, but compositionMode paints both with Qt's multiply mode.
    Modulate,
    // Multiplies the inverses, so it never darkens: 0.5 on 0.5 gives 1 - 0.5 * 0.5 = 0.75.
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    HardLight,
    SoftLight,
    Difference,
    Exclusion,
    Multiply,
    // From here to Luminosity the modes have no counterpart in Qt, and compositionMode draws them
    // as source-over.
    Hue,
    Saturation,
    Color,
    Luminosity
};
template <>
struct EnumTraits<BlendMode> {
    // The array holds 29 entries, one per member. A missing entry would make a mode unreachable
    // from the wire even though compositionMode could paint it.
    static constexpr std::array<std::pair<std::string_view, BlendMode>, 29> names{{
        {"clear", BlendMode::Clear},
        {"src", BlendMode::Src},
        {"dst", BlendMode::Dst},
        {"srcOver", BlendMode::SrcOver},
        {"dstOver", BlendMode::DstOver},
        {"srcIn", BlendMode::SrcIn},
        {"dstIn", BlendMode::DstIn},
        {"srcOut", BlendMode::SrcOut},
        {"dstOut", BlendMode::DstOut},
        {"srcATop", BlendMode::SrcATop},
        {"dstATop", BlendMode::DstATop},
        {"xor", BlendMode::Xor},
        {"plus", BlendMode::Plus},
        {"modulate", BlendMode::Modulate},
        {"screen", BlendMode::Screen},
        {"overlay", BlendMode::Overlay},
        {"darken", BlendMode::Darken},
        {"lighten", BlendMode::Lighten},
        {"colorDodge", BlendMode::ColorDodge},
        {"colorBurn", BlendMode::ColorBurn},
        {"hardLight", BlendMode::HardLight},
        {"softLight", BlendMode::SoftLight},
        {"difference", BlendMode::Difference},
        {"exclusion", BlendMode::Exclusion},
        {"multiply", BlendMode::Multiply},
        {"hue", BlendMode::Hue},
        {"saturation", BlendMode::Saturation},
        {"color", BlendMode::Color},
        {"luminosity", BlendMode::Luminosity},
    }};
    // No default, and that decides results: parseColorFilter gives up the whole filter for its own
    // default when blend_mode is missing or unknown, and parseBoxDecoration leaves blendMode
    // empty, so the fill is painted without a mode of its own.
    static constexpr std::optional<BlendMode> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Filter quality (images default to medium).
enum class FilterQuality { None, Low, Medium, High };
// The medium default for images is not set here but passed by parseDecorationImage, so another
// caller of parseEnum<FilterQuality> gets nullopt unless it passes one too.
template <>
struct EnumTraits<FilterQuality> {
    static constexpr std::array<std::pair<std::string_view, FilterQuality>, 4> names{{
        {"none", FilterQuality::None},
        {"low", FilterQuality::Low},
        {"medium", FilterQuality::Medium},
        {"high", FilterQuality::High},
    }};
    static constexpr std::optional<FilterQuality> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "filter_quality";
};

// Box fit.
enum class BoxFit { Fill, Contain, Cover, FitWidth, FitHeight, None, ScaleDown };
// None is one of the seven fits, while DecorationImage holds an optional BoxFit that is empty when
// no valid fit was given. Code that reads the field has to keep the two apart.
template <>
struct EnumTraits<BoxFit> {
    static constexpr std::array<std::pair<std::string_view, BoxFit>, 7> names{{
        {"fill", BoxFit::Fill},
        {"contain", BoxFit::Contain},
        {"cover", BoxFit::Cover},
        {"fitWidth", BoxFit::FitWidth},
        {"fitHeight", BoxFit::FitHeight},
        {"none", BoxFit::None},
        {"scaleDown", BoxFit::ScaleDown},
    }};
    static constexpr std::optional<BoxFit> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Image repeat.
enum class ImageRepeat { Repeat, RepeatX, RepeatY, NoRepeat };
// NoRepeat is listed last, so the zero value is Repeat. Struct fields therefore need an explicit
// initializer, as DecorationImage::repeat has.
template <>
struct EnumTraits<ImageRepeat> {
    static constexpr std::array<std::pair<std::string_view, ImageRepeat>, 4> names{{
        {"repeat", ImageRepeat::Repeat},
        {"repeatX", ImageRepeat::RepeatX},
        {"repeatY", ImageRepeat::RepeatY},
        {"noRepeat", ImageRepeat::NoRepeat},
    }};
    // The same default is also written in the DecorationImage initializer and in
    // parseDecorationImage, which does not read it from here; change all three together.
    static constexpr std::optional<ImageRepeat> standardDefault = ImageRepeat::NoRepeat;
    static constexpr std::string_view standardKey = "repeat";
};

// Stack fit.
enum class StackFit { Loose, Expand, Passthrough };
// The member is spelled with one capital, Passthrough, but since case is ignored the text
// passThrough matches as well.
template <>
struct EnumTraits<StackFit> {
    static constexpr std::array<std::pair<std::string_view, StackFit>, 3> names{{
        {"loose", StackFit::Loose},
        {"expand", StackFit::Expand},
        {"passthrough", StackFit::Passthrough},
    }};
    static constexpr std::optional<StackFit> standardDefault = StackFit::Loose;
    static constexpr std::string_view standardKey = "fit";
};

// Axis.
enum class Axis { Horizontal, Vertical };
template <>
struct EnumTraits<Axis> {
    static constexpr std::array<std::pair<std::string_view, Axis>, 2> names{{
        {"horizontal", Axis::Horizontal},
        {"vertical", Axis::Vertical},
    }};
    static constexpr std::optional<Axis> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Orientation.
enum class Orientation { Portrait, Landscape };
template <>
struct EnumTraits<Orientation> {
    static constexpr std::array<std::pair<std::string_view, Orientation>, 2> names{{
        {"portrait", Orientation::Portrait},
        {"landscape", Orientation::Landscape},
    }};
    static constexpr std::optional<Orientation> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "orientation";
};

// Scroll mode.
enum class ScrollMode { None, Auto, Adaptive, Always, Hidden };
// None is both a parsed value and the default, so a None from the standard getter does not tell
// whether the property was set to none, left out or misspelt.
template <>
struct EnumTraits<ScrollMode> {
    static constexpr std::array<std::pair<std::string_view, ScrollMode>, 5> names{{
        {"none", ScrollMode::None},
        {"auto", ScrollMode::Auto},
        {"adaptive", ScrollMode::Adaptive},
        {"always", ScrollMode::Always},
        {"hidden", ScrollMode::Hidden},
    }};
    static constexpr std::optional<ScrollMode> standardDefault = ScrollMode::None;
    static constexpr std::string_view standardKey = "scroll";
};

// Label position.
enum class LabelPosition { Right, Left };
template <>
struct EnumTraits<LabelPosition> {
    static constexpr std::array<std::pair<std::string_view, LabelPosition>, 2> names{{
        {"right", LabelPosition::Right},
        {"left", LabelPosition::Left},
    }};
    static constexpr std::optional<LabelPosition> standardDefault = LabelPosition::Right;
    static constexpr std::string_view standardKey = "label_position";
};

// Card variant.
enum class CardVariant { Elevated, Filled, Outlined };
// An unknown name ends up as Elevated in the standard getter, so a misspelt outlined looks the
// same as a card with no variant set.
template <>
struct EnumTraits<CardVariant> {
    static constexpr std::array<std::pair<std::string_view, CardVariant>, 3> names{{
        {"elevated", CardVariant::Elevated},
        {"filled", CardVariant::Filled},
        {"outlined", CardVariant::Outlined},
    }};
    static constexpr std::optional<CardVariant> standardDefault = CardVariant::Elevated;
    static constexpr std::string_view standardKey = "variant";
};

// List tile style.
enum class ListTileStyle { List, Drawer };
template <>
struct EnumTraits<ListTileStyle> {
    static constexpr std::array<std::pair<std::string_view, ListTileStyle>, 2> names{{
        {"list", ListTileStyle::List},
        {"drawer", ListTileStyle::Drawer},
    }};
    static constexpr std::optional<ListTileStyle> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "style";
};

// List tile title alignment.
enum class ListTileTitleAlignment { ThreeLine, TitleHeight, Top, Center, Bottom };
template <>
struct EnumTraits<ListTileTitleAlignment> {
    static constexpr std::array<std::pair<std::string_view, ListTileTitleAlignment>, 5> names{{
        {"threeLine", ListTileTitleAlignment::ThreeLine},
        {"titleHeight", ListTileTitleAlignment::TitleHeight},
        {"top", ListTileTitleAlignment::Top},
        {"center", ListTileTitleAlignment::Center},
        {"bottom", ListTileTitleAlignment::Bottom},
    }};
    static constexpr std::optional<ListTileTitleAlignment> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "title_alignment";
};

// List tile control affinity.
enum class ListTileControlAffinity { Leading, Trailing, Platform };
// Platform is a listed choice, while an absent or unknown value stays nullopt; code that wants
// both to behave alike must map nullopt itself.
template <>
struct EnumTraits<ListTileControlAffinity> {
    static constexpr std::array<std::pair<std::string_view, ListTileControlAffinity>, 3> names{{
        {"leading", ListTileControlAffinity::Leading},
        {"trailing", ListTileControlAffinity::Trailing},
        {"platform", ListTileControlAffinity::Platform},
    }};
    static constexpr std::optional<ListTileControlAffinity> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "affinity";
};

// Navigation rail label type.
enum class NavigationRailLabelType { None, Selected, All };
template <>
struct EnumTraits<NavigationRailLabelType> {
    static constexpr std::array<std::pair<std::string_view, NavigationRailLabelType>, 3> names{{
        {"none", NavigationRailLabelType::None},
        {"selected", NavigationRailLabelType::Selected},
        {"all", NavigationRailLabelType::All},
    }};
    static constexpr std::optional<NavigationRailLabelType> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Navigation destination label behavior.
enum class NavigationDestinationLabelBehavior { AlwaysShow, AlwaysHide, OnlyShowSelected };
template <>
struct EnumTraits<NavigationDestinationLabelBehavior> {
    static constexpr std::array<std::pair<std::string_view, NavigationDestinationLabelBehavior>, 3> names{{
        {"alwaysShow", NavigationDestinationLabelBehavior::AlwaysShow},
        {"alwaysHide", NavigationDestinationLabelBehavior::AlwaysHide},
        {"onlyShowSelected", NavigationDestinationLabelBehavior::OnlyShowSelected},
    }};
    static constexpr std::optional<NavigationDestinationLabelBehavior> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "label_behavior";
};

// Popup menu position.
enum class PopupMenuPosition { Over, Under };
template <>
struct EnumTraits<PopupMenuPosition> {
    static constexpr std::array<std::pair<std::string_view, PopupMenuPosition>, 2> names{{
        {"over", PopupMenuPosition::Over},
        {"under", PopupMenuPosition::Under},
    }};
    static constexpr std::optional<PopupMenuPosition> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "menu_position";
};

// Slider interaction.
enum class SliderInteraction { TapAndSlide, TapOnly, SlideOnly, SlideThumb };
template <>
struct EnumTraits<SliderInteraction> {
    static constexpr std::array<std::pair<std::string_view, SliderInteraction>, 4> names{{
        {"tapAndSlide", SliderInteraction::TapAndSlide},
        {"tapOnly", SliderInteraction::TapOnly},
        {"slideOnly", SliderInteraction::SlideOnly},
        {"slideThumb", SliderInteraction::SlideThumb},
    }};
    static constexpr std::optional<SliderInteraction> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "interaction";
};

// Snack bar behavior.
enum class SnackBarBehavior { Fixed, Floating };
// Without a default here, the choice between Fixed and Floating for an absent behavior is left to
// the code that asks.
template <>
struct EnumTraits<SnackBarBehavior> {
    static constexpr std::array<std::pair<std::string_view, SnackBarBehavior>, 2> names{{
        {"fixed", SnackBarBehavior::Fixed},
        {"floating", SnackBarBehavior::Floating},
    }};
    static constexpr std::optional<SnackBarBehavior> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "behavior";
};

// Assertiveness.
enum class Assertiveness { Polite, Assertive };
template <>
struct EnumTraits<Assertiveness> {
    static constexpr std::array<std::pair<std::string_view, Assertiveness>, 2> names{{
        {"polite", Assertiveness::Polite},
        {"assertive", Assertiveness::Assertive},
    }};
    static constexpr std::optional<Assertiveness> standardDefault = Assertiveness::Polite;
    static constexpr std::string_view standardKey = "";
};

// Pointer device kind.
enum class PointerDeviceKind { Touch, Mouse, Stylus, InvertedStylus, Trackpad, Unknown };
// Unknown is a kind with a name of its own on the wire. A text that matches no kind does not
// become Unknown; it gives nullopt or the caller's default.
template <>
struct EnumTraits<PointerDeviceKind> {
    static constexpr std::array<std::pair<std::string_view, PointerDeviceKind>, 6> names{{
        {"touch", PointerDeviceKind::Touch},
        {"mouse", PointerDeviceKind::Mouse},
        {"stylus", PointerDeviceKind::Stylus},
        {"invertedStylus", PointerDeviceKind::InvertedStylus},
        {"trackpad", PointerDeviceKind::Trackpad},
        {"unknown", PointerDeviceKind::Unknown},
    }};
    static constexpr std::optional<PointerDeviceKind> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Tooltip trigger mode.
enum class TooltipTriggerMode { Manual, LongPress, Tap };
template <>
struct EnumTraits<TooltipTriggerMode> {
    static constexpr std::array<std::pair<std::string_view, TooltipTriggerMode>, 3> names{{
        {"manual", TooltipTriggerMode::Manual},
        {"longPress", TooltipTriggerMode::LongPress},
        {"tap", TooltipTriggerMode::Tap},
    }};
    static constexpr std::optional<TooltipTriggerMode> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "trigger_mode";
};

// Date picker entry mode.
enum class DatePickerEntryMode { Calendar, Input, CalendarOnly, InputOnly };
// The names calendar and calendarOnly are different members, as are input and inputOnly; leaving
// off the suffix silently selects the other one.
template <>
struct EnumTraits<DatePickerEntryMode> {
    static constexpr std::array<std::pair<std::string_view, DatePickerEntryMode>, 4> names{{
        {"calendar", DatePickerEntryMode::Calendar},
        {"input", DatePickerEntryMode::Input},
        {"calendarOnly", DatePickerEntryMode::CalendarOnly},
        {"inputOnly", DatePickerEntryMode::InputOnly},
    }};
    static constexpr std::optional<DatePickerEntryMode> standardDefault = DatePickerEntryMode::Calendar;
    // TimePickerEntryMode uses this key too. The type decides the reading: dial is unknown here
    // and ends as Calendar in the standard getter, while there calendar ends as Dial.
    static constexpr std::string_view standardKey = "entry_mode";
};

// Date picker mode.
enum class DatePickerMode { Day, Year };
template <>
struct EnumTraits<DatePickerMode> {
    static constexpr std::array<std::pair<std::string_view, DatePickerMode>, 2> names{{
        {"day", DatePickerMode::Day},
        {"year", DatePickerMode::Year},
    }};
    static constexpr std::optional<DatePickerMode> standardDefault = DatePickerMode::Day;
    // Shared with CupertinoDatePickerMode, whose names do not overlap with day and year, so a text
    // meant for one picker gives the default of the other.
    static constexpr std::string_view standardKey = "date_picker_mode";
};

// Time picker entry mode.
enum class TimePickerEntryMode { Dial, Input, DialOnly, InputOnly };
// Input and InputOnly exist in DatePickerEntryMode as well, but as members of another type;
// convert between the two by name and not by number, even though the numbers happen to agree.
template <>
struct EnumTraits<TimePickerEntryMode> {
    static constexpr std::array<std::pair<std::string_view, TimePickerEntryMode>, 4> names{{
        {"dial", TimePickerEntryMode::Dial},
        {"input", TimePickerEntryMode::Input},
        {"dialOnly", TimePickerEntryMode::DialOnly},
        {"inputOnly", TimePickerEntryMode::InputOnly},
    }};
    static constexpr std::optional<TimePickerEntryMode> standardDefault = TimePickerEntryMode::Dial;
    static constexpr std::string_view standardKey = "entry_mode";
};

// IOS date picker mode.
enum class CupertinoDatePickerMode { Time, Date, DateAndTime, MonthYear };
// The default is the third member, DateAndTime, while the zero value is Time, so take the default
// from here and not from a value-initialized variable.
template <>
struct EnumTraits<CupertinoDatePickerMode> {
    static constexpr std::array<std::pair<std::string_view, CupertinoDatePickerMode>, 4> names{{
        {"time", CupertinoDatePickerMode::Time},
        {"date", CupertinoDatePickerMode::Date},
        {"dateAndTime", CupertinoDatePickerMode::DateAndTime},
        {"monthYear", CupertinoDatePickerMode::MonthYear},
    }};
    static constexpr std::optional<CupertinoDatePickerMode> standardDefault = CupertinoDatePickerMode::DateAndTime;
    static constexpr std::string_view standardKey = "date_picker_mode";
};

// Date order.
enum class DatePickerDateOrder { Dmy, Mdy, Ymd, Ydm };
// The letters give the order of day, month and year, so ydm is year, day, month. Not all six
// possible orders are listed: dym and myd do not match.
template <>
struct EnumTraits<DatePickerDateOrder> {
    static constexpr std::array<std::pair<std::string_view, DatePickerDateOrder>, 4> names{{
        {"dmy", DatePickerDateOrder::Dmy},
        {"mdy", DatePickerDateOrder::Mdy},
        {"ymd", DatePickerDateOrder::Ymd},
        {"ydm", DatePickerDateOrder::Ydm},
    }};
    static constexpr std::optional<DatePickerDateOrder> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "date_order";
};

// IOS timer picker mode.
enum class CupertinoTimerPickerMode { Hm, Ms, Hms };
// Hms is the default and comes last; adding a member before it would change its number but not the
// default, which is given by name.
template <>
struct EnumTraits<CupertinoTimerPickerMode> {
    static constexpr std::array<std::pair<std::string_view, CupertinoTimerPickerMode>, 3> names{{
        {"hm", CupertinoTimerPickerMode::Hm},
        {"ms", CupertinoTimerPickerMode::Ms},
        {"hms", CupertinoTimerPickerMode::Hms},
    }};
    static constexpr std::optional<CupertinoTimerPickerMode> standardDefault = CupertinoTimerPickerMode::Hms;
    static constexpr std::string_view standardKey = "mode";
};

// Text alignment.
enum class TextAlign { Left, Right, Center, Justify, Start, End };
// Left and Right are listed next to Start and End as separate members. Nothing here turns one into
// the other, so code that lays out text has to resolve Start and End against the text direction.
template <>
struct EnumTraits<TextAlign> {
    static constexpr std::array<std::pair<std::string_view, TextAlign>, 6> names{{
        {"left", TextAlign::Left},
        {"right", TextAlign::Right},
        {"center", TextAlign::Center},
        {"justify", TextAlign::Justify},
        {"start", TextAlign::Start},
        {"end", TextAlign::End},
    }};
    // Start is the default and not the zero value, which is Left.
    static constexpr std::optional<TextAlign> standardDefault = TextAlign::Start;
    static constexpr std::string_view standardKey = "text_align";
};

// Text overflow.
enum class TextOverflow { Clip, Fade, Ellipsis, Visible };
template <>
struct EnumTraits<TextOverflow> {
    static constexpr std::array<std::pair<std::string_view, TextOverflow>, 4> names{{
        {"clip", TextOverflow::Clip},
        {"fade", TextOverflow::Fade},
        {"ellipsis", TextOverflow::Ellipsis},
        {"visible", TextOverflow::Visible},
    }};
    static constexpr std::optional<TextOverflow> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "overflow";
};

// Text baseline.
enum class TextBaseline { Alphabetic, Ideographic };
template <>
struct EnumTraits<TextBaseline> {
    static constexpr std::array<std::pair<std::string_view, TextBaseline>, 2> names{{
        {"alphabetic", TextBaseline::Alphabetic},
        {"ideographic", TextBaseline::Ideographic},
    }};
    static constexpr std::optional<TextBaseline> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Text decoration style.
enum class TextDecorationStyle { Solid, Double, Dotted, Dashed, Wavy };
template <>
struct EnumTraits<TextDecorationStyle> {
    static constexpr std::array<std::pair<std::string_view, TextDecorationStyle>, 5> names{{
        {"solid", TextDecorationStyle::Solid},
        {"double", TextDecorationStyle::Double},
        {"dotted", TextDecorationStyle::Dotted},
        {"dashed", TextDecorationStyle::Dashed},
        {"wavy", TextDecorationStyle::Wavy},
    }};
    static constexpr std::optional<TextDecorationStyle> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "";
};

// Capitalization.
enum class TextCapitalization { Words, Sentences, Characters, None };
// None is listed last, so a value-initialized TextCapitalization is Words. With no default fixed
// below, an unset property is nullopt and should not be read as either.
template <>
struct EnumTraits<TextCapitalization> {
    static constexpr std::array<std::pair<std::string_view, TextCapitalization>, 4> names{{
        {"words", TextCapitalization::Words},
        {"sentences", TextCapitalization::Sentences},
        {"characters", TextCapitalization::Characters},
        {"none", TextCapitalization::None},
    }};
    static constexpr std::optional<TextCapitalization> standardDefault = std::nullopt;
    static constexpr std::string_view standardKey = "capitalization";
};

// Selection affinity.
enum class TextAffinity { Upstream, Downstream };
// Downstream is the default although Upstream is the zero value, so a field of this type needs an
// explicit initializer to start at the default.
template <>
struct EnumTraits<TextAffinity> {
    static constexpr std::array<std::pair<std::string_view, TextAffinity>, 2> names{{
        {"upstream", TextAffinity::Upstream},
        {"downstream", TextAffinity::Downstream},
    }};
    static constexpr std::optional<TextAffinity> standardDefault = TextAffinity::Downstream;
    static constexpr std::string_view standardKey = "";
};

}  // namespace korvel
