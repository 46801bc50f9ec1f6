/*
 * Connects a control's properties to the value parsers. A getter looks up its key on the control,
 * passes the value on with the caller's theme, assets or default, and returns the parser's result
 * unchanged. No state is kept between calls, so getters can run in any order. Three do a little
 * more than forward to a parser: getColor and getImageProvider settle nil themselves, and
 * getTextSpans reads child controls in place of a property.
 */
#include "getters.h"

#include "numbers.h"
#include "session/control.h"

namespace korvel {

// The header only declares Control, so its getEnum templates reach the property through this
// function. The result is a reference, not a copy: don't hold it past the life of the control's
// value.
const Value& rawProperty(const Control& control, std::string_view key) { return control.property(key); }

// Nil is settled before any conversion, because the last line would otherwise turn nil into text
// and have that text parsed as a color. A string goes straight to the parser, while a number, for
// example, goes there as its printed form.
std::optional<QColor> getColor(const Control& control, std::string_view key, const ColorRoleSource* theme,
                               std::optional<QColor> def) {
    const Value& v = control.property(key);
    if (v.isNil()) return def;
    if (v.isString()) return parseColor(std::string_view(v.asString()), theme, def);
    // Whatever temporary toString makes lives until the end of this return expression, so the view
    // stays valid during the parse, and the returned QColor does not point into it.
    return parseColor(std::string_view(v.toString()), theme, def);
}

// The value goes to the parser whole, without the text conversion of getColor, and no default can
// be given. A caller that needs a fallback applies it to the result.
std::optional<WidgetStateValue<QColor>> getWidgetStateColor(const Control& control, std::string_view key,
                                                            const ColorRoleSource* theme) {
    return parseWidgetStateColor(control.property(key), theme);
}

std::optional<QMarginsF> getEdgeInsets(const Control& c, std::string_view key, std::optional<QMarginsF> def) {
    return parseEdgeInsets(c.property(key), def);
}
std::optional<Alignment> getAlignment(const Control& c, std::string_view key, std::optional<Alignment> def) {
    return parseAlignment(c.property(key), def);
}
std::optional<QSizeF> getSize(const Control& c, std::string_view key, std::optional<QSizeF> def) {
    return parseSize(c.property(key), def);
}
std::optional<BoxConstraints> getBoxConstraints(const Control& c, std::string_view key,
                                                std::optional<BoxConstraints> def) {
    return parseBoxConstraints(c.property(key), def);
}
std::optional<QPointF> getOffset(const Control& c, std::string_view key, std::optional<QPointF> def) {
    return parseOffset(c.property(key), def);
}
std::optional<BorderRadius> getBorderRadius(const Control& c, std::string_view key, std::optional<BorderRadius> def) {
    return parseBorderRadius(c.property(key), def);
}
// Qt::black is fixed here as the color argument of the parser. A caller that needs another one has
// no parameter for it, unlike with getBorder.
std::optional<BorderSide> getBorderSide(const Control& c, std::string_view key, const ColorRoleSource* theme,
                                        std::optional<BorderSide> def) {
    return parseBorderSide(c.property(key), theme, Qt::black, def);
}
// Takes a side color but no default border, so a fallback border is up to the caller.
std::optional<Border> getBorder(const Control& c, const ColorRoleSource* theme, QColor sideColor,
                                std::string_view key) {
    return parseBorder(c.property(key), theme, sideColor);
}
std::optional<OutlinedShape> getOutlinedBorder(const Control& c, std::string_view key, const ColorRoleSource* theme,
                                               std::optional<OutlinedShape> def) {
    return parseOutlinedBorder(c.property(key), theme, def);
}
std::optional<NotchedShape> getNotchedShape(const Control& c, const ColorRoleSource* theme, std::string_view key) {
    return parseNotchedShape(c.property(key), theme);
}
std::optional<std::vector<BoxShadow>> getBoxShadows(const Control& c, std::string_view key,
                                                    const ColorRoleSource* theme) {
    return parseBoxShadows(c.property(key), theme);
}
std::optional<Gradient> getGradient(const Control& c, std::string_view key, const ColorRoleSource* theme) {
    return parseGradient(c.property(key), theme);
}
std::optional<BoxDecoration> getBoxDecoration(const Control& c, std::string_view key, const AssetContext& assets,
                                              const ColorRoleSource* theme) {
    return parseBoxDecoration(c.property(key), assets, theme);
}
std::optional<DecorationImage> getDecorationImage(const Control& c, std::string_view key, const AssetContext& assets,
                                                  const ColorRoleSource* theme) {
    return parseDecorationImage(c.property(key), assets, theme);
}
std::optional<ImageSource> getImageProvider(const Control& c, const AssetContext& assets, std::string_view key) {
    const Value& v = c.property(key);
    // parseImageSource is given no default, so the absent case ends here and the parser sees
    // non-nil values only.
    if (v.isNil()) return std::nullopt;
    return parseImageSource(v, assets);
}
std::optional<ColorFilter> getColorFilter(const Control& c, const ColorRoleSource* theme, std::string_view key) {
    return parseColorFilter(c.property(key), theme);
}
std::optional<Blur> getBlur(const Control& c, std::string_view key) { return parseBlur(c.property(key)); }

// The five transform getters take no default. What they return for an absent property is what
// their parser makes of nil.
std::optional<RotationTransform> getRotation(const Control& c, std::string_view key) {
    return parseRotation(c.property(key));
}
std::optional<ScaleTransform> getScale(const Control& c, std::string_view key) { return parseScale(c.property(key)); }
std::optional<OffsetTransform> getOffsetTransform(const Control& c, std::string_view key) {
    return parseOffsetTransform(c.property(key));
}
std::optional<FlipTransform> getFlip(const Control& c, std::string_view key) { return parseFlip(c.property(key)); }
std::optional<MatrixTransform> getMatrixTransform(const Control& c, std::string_view key) {
    return parseMatrixTransform(c.property(key));
}

// The unit goes to the parser along with the default, and the result is Micros whichever unit is
// chosen.
std::optional<Micros> getDuration(const Control& c, std::string_view key, std::optional<Micros> def,
                                  DurationUnit unit) {
    return parseDuration(c.property(key), def, unit);
}
std::optional<AnimationSpec> getAnimation(const Control& c, std::string_view key, std::optional<AnimationSpec> def) {
    return parseAnimation(c.property(key), def);
}
std::optional<QEasingCurve> getCurve(const Control& c, std::string_view key, std::optional<QEasingCurve> def) {
    return parseCurve(c.property(key), def);
}
std::optional<MouseCursor> getMouseCursor(const Control& c, std::string_view key, std::optional<MouseCursor> def) {
    return parseMouseCursor(c.property(key), def);
}
// The result is not optional, so a caller can't learn from an empty return that the property was
// absent. The default goes into the parser instead.
ResponsiveNumber getResponsiveNumber(const Control& c, std::string_view key, std::optional<double> def) {
    return parseResponsiveNumber(c.property(key), def);
}
std::optional<std::int64_t> getExpand(const Control& c, std::string_view key) { return parseExpand(c.property(key)); }
// darkTheme travels beside theme as a separate argument; nothing here derives one from the other,
// so the caller must keep the two in step.
std::optional<Tooltip> getTooltip(const Control& c, const ColorRoleSource* theme, bool darkTheme,
                                  const AssetContext& assets, std::string_view key) {
    return parseTooltip(c.property(key), theme, darkTheme, assets);
}
std::optional<Badge> getBadge(const Control& c, const ColorRoleSource* theme, std::string_view key) {
    return parseBadge(c.property(key), theme);
}
std::optional<WidgetStateValue<BorderSide>> getWidgetStateBorderSide(const Control& c, std::string_view key,
                                                                     const ColorRoleSource* theme) {
    return parseWidgetStateBorderSide(c.property(key), theme);
}

std::optional<TextStyle> getTextStyle(const Control& c, std::string_view key, const ColorRoleSource* theme,
                                      std::optional<TextStyle> def) {
    // def is this function's own copy and is not used again, so it can be moved into the parser
    // without touching the caller's object.
    return parseTextStyle(c.property(key), theme, std::move(def));
}
std::optional<WidgetStateValue<TextStyle>> getWidgetStateTextStyle(const Control& c, std::string_view key,
                                                                   const ColorRoleSource* theme) {
    return parseWidgetStateTextStyle(c.property(key), theme);
}
// The length comes from the caller and is not compared here with any text of the control, so pass
// the length of the text the selection is meant for.
std::optional<TextSelection> getTextSelection(const Control& c, std::int64_t textLength, std::string_view key) {
    return parseTextSelection(c.property(key), textLength);
}
std::optional<Locale> getLocale(const Control& c, std::string_view key) { return parseLocale(c.property(key)); }
LocaleConfiguration getLocaleConfiguration(const Control& c, std::string_view key) {
    return parseLocaleConfiguration(c.property(key));
}
std::vector<TextSpan> getTextSpans(const Control& c, const ColorRoleSource* theme, const SpanHandlers* handlers,
                                   std::string_view key) {
    // Spans are child controls, so they come from children(key), not property(key). The result is
    // a plain vector, and having no spans is not reported apart from an empty list.
    return parseTextSpans(c.children(key), theme, handlers);
}

}  // namespace korvel
