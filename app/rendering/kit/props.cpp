/*
 * Holds the property reads that convert to Qt text or hand the theme to the value getters; the
 * optional results leave the choice of a default to the caller.
 */
#include "rendering/kit/props.h"

#include "values/theme.h"

namespace korvel {

QString Props::qtext(std::string_view key, const QString& def) const {
    // A present but empty text stays empty; def is used only when the lookup gives nothing.
    const auto t = c_.getOptionalString(key);
    return t ? QString::fromStdString(*t) : def;
}

std::optional<QColor> Props::color(std::string_view key) const { return getColor(c_, key, &theme_); }

std::optional<WidgetStateValue<QColor>> Props::stateColor(std::string_view key) const {
    return getWidgetStateColor(c_, key, &theme_);
}

std::optional<BorderSide> Props::borderSide(std::string_view key) const { return getBorderSide(c_, key, &theme_); }

std::optional<OutlinedShape> Props::shape(std::string_view key) const { return getOutlinedBorder(c_, key, &theme_); }

std::optional<TextStyle> Props::textStyle(std::string_view key) const { return getTextStyle(c_, key, &theme_); }

}  // namespace korvel
