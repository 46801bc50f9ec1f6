// Getters: each reads a property of a control as it is (no conversion, components not unwrapped) and hands
// it with the caller's default to the parser of its kind. Absent or nil gives the default. Where a kind has
// a fixed property key, that key is the default argument.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "protocol/value.h"
#include "values/animation.h"
#include "values/border.h"
#include "values/color.h"
#include "values/decoration.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/gradient.h"
#include "values/mouse_cursor.h"
#include "values/responsive.h"
#include "values/shadow.h"
#include "values/text_span.h"
#include "values/text_style.h"
#include "values/text_values.h"
#include "values/tooltip.h"
#include "values/transform.h"
#include "values/widget_state.h"

namespace korvel {

// A declaration is enough, because the functions here take Control by reference and the templates
// go through rawProperty. Calling control.property in an inline function here would need the full
// class.
class Control;

// The raw property value (nil when absent).
const Value& rawProperty(const Control& control, std::string_view key);

// Colors: a value that is not text is read in its text form.
std::optional<QColor> getColor(const Control& control, std::string_view key, const ColorRoleSource* theme = nullptr,
                               std::optional<QColor> def = std::nullopt);
// There is no default parameter, so write the fallback at the call, on the returned optional.
std::optional<WidgetStateValue<QColor>> getWidgetStateColor(const Control& control, std::string_view key,
                                                            const ColorRoleSource* theme = nullptr);

// def is an optional too, so a caller can pass on the result of another getter as the fallback
// without unwrapping it first.
std::optional<QMarginsF> getEdgeInsets(const Control& control, std::string_view key,
                                       std::optional<QMarginsF> def = std::nullopt);
std::optional<Alignment> getAlignment(const Control& control, std::string_view key,
                                      std::optional<Alignment> def = std::nullopt);
// The key comes before the default, so a call that gives a default must also spell out the key,
// even when it is "min_size".
std::optional<QSizeF> getSize(const Control& control, std::string_view key = "min_size",
                              std::optional<QSizeF> def = std::nullopt);
std::optional<BoxConstraints> getBoxConstraints(const Control& control, std::string_view key,
                                                std::optional<BoxConstraints> def = std::nullopt);
// Yields a plain point. getOffsetTransform yields an OffsetTransform and reads "offset" by
// default, whereas this one needs its key named.
std::optional<QPointF> getOffset(const Control& control, std::string_view key,
                                 std::optional<QPointF> def = std::nullopt);

std::optional<BorderRadius> getBorderRadius(const Control& control, std::string_view key,
                                            std::optional<BorderRadius> def = std::nullopt);
// The theme sits between key and default: to give a default without a theme, pass nullptr for the
// theme.
std::optional<BorderSide> getBorderSide(const Control& control, std::string_view key,
                                        const ColorRoleSource* theme = nullptr,
                                        std::optional<BorderSide> def = std::nullopt);
// The key is last here, after theme and side color. Reading a border from another property
// therefore means writing out the theme and the color as well, as in getBorder(c, nullptr,
// Qt::black, key).
std::optional<Border> getBorder(const Control& control, const ColorRoleSource* theme = nullptr,
                                QColor sideColor = Qt::black, std::string_view key = "border");
std::optional<OutlinedShape> getOutlinedBorder(const Control& control, std::string_view key,
                                               const ColorRoleSource* theme = nullptr,
                                               std::optional<OutlinedShape> def = std::nullopt);
// As with getBorder, the theme comes before the key, so a key given as second argument does not
// compile.
std::optional<NotchedShape> getNotchedShape(const Control& control, const ColorRoleSource* theme = nullptr,
                                            std::string_view key = "shape");
// An empty optional and an optional holding an empty vector are different results, so test the
// optional before looping over the shadows.
std::optional<std::vector<BoxShadow>> getBoxShadows(const Control& control, std::string_view key,
                                                    const ColorRoleSource* theme = nullptr);
std::optional<Gradient> getGradient(const Control& control, std::string_view key,
                                    const ColorRoleSource* theme = nullptr);
// The assets are required and come before the optional theme, so a caller can't leave them out by
// accident.
std::optional<BoxDecoration> getBoxDecoration(const Control& control, std::string_view key, const AssetContext& assets,
                                              const ColorRoleSource* theme = nullptr);
std::optional<DecorationImage> getDecorationImage(const Control& control, std::string_view key,
                                                  const AssetContext& assets, const ColorRoleSource* theme = nullptr);
// A nil property gives an empty optional without reaching the parser.
std::optional<ImageSource> getImageProvider(const Control& control, const AssetContext& assets,
                                            std::string_view key = "image");
std::optional<ColorFilter> getColorFilter(const Control& control, const ColorRoleSource* theme = nullptr,
                                          std::string_view key = "color_filter");
std::optional<Blur> getBlur(const Control& control, std::string_view key = "blur");

std::optional<RotationTransform> getRotation(const Control& control, std::string_view key = "rotate");
std::optional<ScaleTransform> getScale(const Control& control, std::string_view key = "scale");
// Shares the key "offset" with no other default in this header, but a control's "offset" may also
// be read through getOffset, with a different result type.
std::optional<OffsetTransform> getOffsetTransform(const Control& control, std::string_view key = "offset");
std::optional<FlipTransform> getFlip(const Control& control, std::string_view key = "flip");
std::optional<MatrixTransform> getMatrixTransform(const Control& control, std::string_view key = "transform");

// def is in Micros, the type of the result, and is not expressed in unit. Changing unit at a call
// therefore doesn't call for changing def.
std::optional<Micros> getDuration(const Control& control, std::string_view key,
                                  std::optional<Micros> def = std::nullopt,
                                  DurationUnit unit = DurationUnit::Milliseconds);
std::optional<AnimationSpec> getAnimation(const Control& control, std::string_view key,
                                          std::optional<AnimationSpec> def = std::nullopt);
std::optional<QEasingCurve> getCurve(const Control& control, std::string_view key,
                                     std::optional<QEasingCurve> def = std::nullopt);
// Both key and default can be left out; giving a default means naming the key first.
std::optional<MouseCursor> getMouseCursor(const Control& control, std::string_view key = "mouse_cursor",
                                          std::optional<MouseCursor> def = std::nullopt);
// def has no default argument, so each caller has to decide what an absent number means, if need
// be by passing std::nullopt.
ResponsiveNumber getResponsiveNumber(const Control& control, std::string_view key, std::optional<double> def);
std::optional<std::int64_t> getExpand(const Control& control, std::string_view key = "expand");
// theme and darkTheme must be given. The {} for assets creates an AssetContext that lives only
// until the end of the expression making the call.
std::optional<Tooltip> getTooltip(const Control& control, const ColorRoleSource* theme, bool darkTheme,
                                  const AssetContext& assets = {}, std::string_view key = "tooltip");
std::optional<Badge> getBadge(const Control& control, const ColorRoleSource* theme = nullptr,
                              std::string_view key = "badge");

std::optional<WidgetStateValue<BorderSide>> getWidgetStateBorderSide(const Control& control, std::string_view key,
                                                                     const ColorRoleSource* theme = nullptr);

// def is taken by value and moved onward, so a caller that no longer needs its style can move it
// in.
std::optional<TextStyle> getTextStyle(const Control& control, std::string_view key,
                                      const ColorRoleSource* theme = nullptr,
                                      std::optional<TextStyle> def = std::nullopt);
std::optional<WidgetStateValue<TextStyle>> getWidgetStateTextStyle(const Control& control, std::string_view key,
                                                                   const ColorRoleSource* theme = nullptr);
// textLength has no default and so comes before the key, which makes a forgotten length a compile
// error.
std::optional<TextSelection> getTextSelection(const Control& control, std::int64_t textLength,
                                              std::string_view key = "selection");
std::optional<Locale> getLocale(const Control& control, std::string_view key = "locale");
// Returns a configuration directly, so there is no empty state to test, unlike getLocale.
LocaleConfiguration getLocaleConfiguration(const Control& control, std::string_view key = "locale_configuration");
// The spans of a control's "spans" list (visible controls only).
std::vector<TextSpan> getTextSpans(const Control& control, const ColorRoleSource* theme, const SpanHandlers* handlers,
                                   std::string_view key = "spans");

// Enumerations through their standard key and default (EnumTraits), or a key and default of the caller's.
template <class E>
std::optional<E> getEnum(const Control& control, std::string_view key, std::optional<E> def) {
    // The result can still be empty when def is, so a caller may dereference it only after giving
    // a default or testing it.
    return parseEnum<E>(rawProperty(control, key), def);
}
// E appears in no parameter and can't be deduced, so calls must name it, as in
// getEnum<TextOverflow>(control).
template <class E>
std::optional<E> getEnum(const Control& control) {
    // Checked when this overload is instantiated for an enumeration. One without a standard key
    // still works with the overload above, which takes the key from the caller.
    static_assert(!EnumTraits<E>::standardKey.empty(), "this enumeration has no standard key");
    // Key and default both come from EnumTraits, so a change there reaches the callers of this
    // overload at once.
    return parseEnum<E>(rawProperty(control, EnumTraits<E>::standardKey), EnumTraits<E>::standardDefault);
}
// Dereferences without a test, which relies on EnumTraits<TextAlign> having a standard default.
// Taking that default away would make this undefined behavior for an absent property; the next two
// getters return the optional and don't depend on it.
inline TextAlign getTextAlign(const Control& control) { return *getEnum<TextAlign>(control); }
inline std::optional<TextOverflow> getTextOverflow(const Control& control) { return getEnum<TextOverflow>(control); }
inline std::optional<TextCapitalization> getTextCapitalization(const Control& control) {
    return getEnum<TextCapitalization>(control);
}
// The key must be given, so one control can carry several blend modes under different names.
inline std::optional<BlendMode> getBlendMode(const Control& control, std::string_view key,
                                             std::optional<BlendMode> def = std::nullopt) {
    return getEnum<BlendMode>(control, key, def);
}

}  // namespace korvel
