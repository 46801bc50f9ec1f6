// The one way renderers read their control's properties. Every read gives the Part's default for an
// absent or nil property. Flags and texts are read by kind: a value of another kind fails the control's
// build with the typed lookup's error text, and the control shows its error box. Numbers, colors,
// enumerations and the other value kinds go through their value parsers, which read loosely (a number
// in text form is a number; a name that matches nothing gives the default) and throw ValueError only
// for a value the sender plainly got wrong.
//
// Colors and theme-dependent values resolve against the theme in force at the control.
#pragma once

#include <QColor>
#include <QMarginsF>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/control.h"
#include "values/getters.h"
#include "values/numbers.h"

namespace korvel {

struct Theme;

class Props {
public:
    Props(const Control& control, const Theme& theme) : c_(control), theme_(theme) {}

    const Control& control() const { return c_; }
    const Theme& theme() const { return theme_; }
    bool has(std::string_view key) const { return c_.has(key); }
    const Value& raw(std::string_view key) const { return c_.property(key); }

    bool flag(std::string_view key, bool def = false) const { return c_.getBool(key, def); }
    std::optional<bool> optionalFlag(std::string_view key) const { return c_.getOptionalBool(key); }
    std::string text(std::string_view key, std::string def = {}) const { return c_.getString(key, std::move(def)); }
    std::optional<std::string> optionalText(std::string_view key) const { return c_.getOptionalString(key); }
    QString qtext(std::string_view key, const QString& def = {}) const;

    double number(std::string_view key, double def) const { return parseDouble(c_.property(key), def); }
    std::optional<double> number(std::string_view key) const { return parseDouble(c_.property(key)); }
    std::int64_t integer(std::string_view key, std::int64_t def) const { return parseInt(c_.property(key), def); }
    std::optional<std::int64_t> integer(std::string_view key) const { return parseInt(c_.property(key)); }

    std::optional<QColor> color(std::string_view key) const;
    QColor color(std::string_view key, const QColor& def) const { return color(key).value_or(def); }
    std::optional<WidgetStateValue<QColor>> stateColor(std::string_view key) const;
    std::optional<QMarginsF> insets(std::string_view key) const { return getEdgeInsets(c_, key); }
    QMarginsF insets(std::string_view key, const QMarginsF& def) const { return insets(key).value_or(def); }
    std::optional<Alignment> alignment(std::string_view key) const { return getAlignment(c_, key); }
    std::optional<BorderRadius> borderRadius(std::string_view key) const { return getBorderRadius(c_, key); }
    std::optional<BorderSide> borderSide(std::string_view key) const;
    std::optional<OutlinedShape> shape(std::string_view key) const;
    std::optional<TextStyle> textStyle(std::string_view key) const;
    std::optional<MouseCursor> mouseCursor(std::string_view key = "mouse_cursor") const { return getMouseCursor(c_, key); }
    std::optional<Micros> duration(std::string_view key, std::optional<Micros> def = std::nullopt) const {
        return getDuration(c_, key, def);
    }
    std::optional<AnimationSpec> animation(std::string_view key) const { return getAnimation(c_, key); }

    // An enumeration by member name, without regard to case.
    template <class E>
    E enumeration(std::string_view key, E def) const {
        return *getEnum<E>(c_, key, def);
    }
    template <class E>
    std::optional<E> enumeration(std::string_view key) const {
        return getEnum<E>(c_, key, std::nullopt);
    }

private:
    const Control& c_;
    const Theme& theme_;
};

}  // namespace korvel
