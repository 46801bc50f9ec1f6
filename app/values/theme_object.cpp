/*
 * Holds one Theme and turns it into ready-made colors, fonts and metrics that QML can bind to.
 * Data enters through a constructor or setTheme(), which stores the whole theme and then signals
 * the groups that differ; the getters work from the stored copy or from fixed material constants
 * and cache nothing. Disabled, scrim and selection colors are theme roles given a new alpha, while
 * state tints are blended by stateLayer() from colors the caller supplies. Fonts by style and the
 * lookup by name both go through font(), so they share one family fallback.
 */
#include "values/theme_object.h"

#include <QGuiApplication>

#include "values/material_defaults.h"

namespace korvel {

namespace {

// The index of a name is also used as its TextThemeStyle value and its place in textTheme, so the
// three orders must match. "bodyLarge" is entry 12; moving it would hand out another style's font
// and color.
constexpr std::array<const char*, 15> kStyleNames = {
    "displayLarge",  "displayMedium", "displaySmall", "headlineLarge", "headlineMedium",
    "headlineSmall", "titleLarge",    "titleMedium",  "titleSmall",    "labelLarge",
    "labelMedium",   "labelSmall",    "bodyLarge",    "bodyMedium",    "bodySmall",
};

// Mixes layer into base channel by channel and keeps base's own alpha. The layer's alpha scales
// the opacity: black at alpha 0.5 with opacity 0.2 gives a = 0.1, so a white base drops to 0.9 in
// each channel.
QColor over(const QColor& base, const QColor& layer, double opacity) {
    const double a = layer.alphaF() * opacity;
    // Without a valid base there is nothing to mix with, so the layer itself comes back
    // translucent and blends with whatever it is painted on.
    if (!base.isValid()) {
        QColor c = layer;
        c.setAlphaF(float(a));
        return c;
    }
    auto mix = [&](double b, double l) { return b * (1 - a) + l * a; };
    return QColor::fromRgbF(float(mix(base.redF(), layer.redF())), float(mix(base.greenF(), layer.greenF())),
                            float(mix(base.blueF(), layer.blueF())), base.alphaF());
}

}  // namespace

// The seed goes through fromRgba() because QColor's QRgb constructor would ignore its alpha byte.
ThemeObject::ThemeObject(QObject* parent)
    : QObject(parent), theme_(Theme::fromSeed(QColor::fromRgba(material::kDefaultSeed), Brightness::Light)) {}

ThemeObject::ThemeObject(const Theme& theme, QObject* parent) : QObject(parent), theme_(theme) {}

void ThemeObject::setTheme(const Theme& theme) {
    if (theme == theme_) return;
    // The flags compare old with new, so they must be worked out before theme_ is overwritten. A
    // getter that reads a further Theme field needs that field added to its group here, or its
    // bindings keep the old value.
    const bool colors = theme.colorScheme != theme_.colorScheme || theme.splashColor != theme_.splashColor ||
                        theme.hoverColor != theme_.hoverColor || theme.focusColor != theme_.focusColor ||
                        theme.disabledColor != theme_.disabledColor ||
                        theme.scaffoldBgcolor != theme_.scaffoldBgcolor || theme.dividerColor != theme_.dividerColor ||
                        theme.shadowColor != theme_.shadowColor;
    const bool fonts = theme.textTheme != theme_.textTheme || theme.fontFamily != theme_.fontFamily;
    // fontFamily counts here as well as in fonts: the fontFamily property notifies through
    // changed(), the font properties through fontsChanged().
    const bool mode = theme.brightness != theme_.brightness || theme.useMaterial3 != theme_.useMaterial3 ||
                      theme.fontFamily != theme_.fontFamily || theme.visualDensity != theme_.visualDensity;
    theme_ = theme;
    // Signals follow the assignment because bindings call the getters again once notified and must
    // find the new theme.
    if (colors) emit colorsChanged();
    if (fonts) emit fontsChanged();
    if (mode) emit changed();
}

namespace {

// Replaces the alpha and doesn't multiply it: a role already at 0.5 comes out at exactly the given
// value. c is a copy, so the stored theme is untouched.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

}  // namespace

QColor ThemeObject::disabledContentColor() const {
    return withAlpha(theme_.colorScheme.onSurface, material::kDisabledContentOpacity);
}
QColor ThemeObject::disabledContainerColor() const {
    return withAlpha(theme_.colorScheme.onSurface, material::kDisabledContainerOpacity);
}
// A disabled card's surface (surface-container-highest at 38 %) and a disabled switch track (at 12 %).
QColor ThemeObject::disabledSurfaceColor() const {
    return withAlpha(theme_.colorScheme.surfaceContainerHighest, material::kDisabledContentOpacity);
}
QColor ThemeObject::disabledTrackColor() const {
    return withAlpha(theme_.colorScheme.surfaceContainerHighest, material::kDisabledContainerOpacity);
}
QColor ThemeObject::disabledOutlineColor() const {
    return withAlpha(theme_.colorScheme.outline, material::kDisabledContainerOpacity);
}
// A disabled filled field's container: on-surface at 4 %.
QColor ThemeObject::disabledFillColor() const {
    return withAlpha(theme_.colorScheme.onSurface, material::kDisabledFillOpacity);
}
QColor ThemeObject::scrimColor() const { return withAlpha(theme_.colorScheme.scrim, material::kScrimOpacity); }
QColor ThemeObject::selectionColor() const {
    return withAlpha(theme_.colorScheme.primary, material::kSelectionOpacity);
}

qreal ThemeObject::shapeExtraSmall() const { return material::kShapeExtraSmall; }
qreal ThemeObject::shapeSmall() const { return material::kShapeSmall; }
qreal ThemeObject::shapeMedium() const { return material::kShapeMedium; }
qreal ThemeObject::shapeLarge() const { return material::kShapeLarge; }
qreal ThemeObject::shapeExtraLarge() const { return material::kShapeExtraLarge; }

QVariantList ThemeObject::elevationLevels() const {
    QVariantList levels;
    for (double e : material::kElevationLevels) levels.append(e);
    return levels;
}

qreal ThemeObject::hoverOpacity() const { return material::kHoverStateLayerOpacity; }
qreal ThemeObject::focusOpacity() const { return material::kFocusStateLayerOpacity; }
qreal ThemeObject::pressedOpacity() const { return material::kPressedStateLayerOpacity; }
qreal ThemeObject::draggedOpacity() const { return material::kDraggedStateLayerOpacity; }
qreal ThemeObject::disabledContentOpacity() const { return material::kDisabledContentOpacity; }
qreal ThemeObject::disabledContainerOpacity() const { return material::kDisabledContainerOpacity; }

QString ThemeObject::fontFamily() const {
    return theme_.fontFamily ? *theme_.fontFamily : QGuiApplication::font().family();
}

QFont ThemeObject::font(TextThemeStyle style) const {
    // The family is always set: a font that leaves it unset takes the family of the control it is given to,
    // which Qt Quick Controls take from the platform's theme, not from the application.
    QFont base;
    base.setFamily(fontFamily());
    return theme_.textStyle(style).applyTo(base);
}

QVariantMap ThemeObject::textStyle(const QString& name) const {
    for (std::size_t i = 0; i < kStyleNames.size(); ++i) {
        if (name != QLatin1String(kStyleNames[i])) continue;
        const TextStyle& s = theme_.textTheme[i];
        QVariantMap m;
        m.insert(QStringLiteral("font"), font(TextThemeStyle(i)));
        m.insert(QStringLiteral("color"), s.color.value_or(theme_.colorScheme.onSurface));
        // height is a multiple of the font size: size 16 with height 1.5 gives 24 pixels, and with
        // neither set the result is 14.
        m.insert(QStringLiteral("lineHeight"), s.size.value_or(14) * s.height.value_or(1.0));
        return m;
    }
    return {};
}

QColor ThemeObject::role(const QString& key) const {
    const QColor* c = theme_.colorScheme.roleByKey(key.toStdString());
    return c ? *c : QColor();
}

QColor ThemeObject::stateLayer(const QColor& base, const QColor& content, const QString& state) const {
    double opacity = 0;
    if (state == QLatin1String("hovered"))
        opacity = material::kHoverStateLayerOpacity;
    else if (state == QLatin1String("focused"))
        opacity = material::kFocusStateLayerOpacity;
    else if (state == QLatin1String("pressed"))
        opacity = material::kPressedStateLayerOpacity;
    else if (state == QLatin1String("dragged"))
        opacity = material::kDraggedStateLayerOpacity;
    // Zero doubles as "no such state", so an unknown name returns base unchanged, even when base
    // is invalid.
    return opacity == 0 ? base : over(base, content, opacity);
}

}  // namespace korvel
