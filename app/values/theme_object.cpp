#include "values/theme_object.h"

#include "values/material_defaults.h"

namespace korvel {

namespace {

constexpr std::array<const char*, 15> kStyleNames = {
    "displayLarge",  "displayMedium", "displaySmall", "headlineLarge", "headlineMedium",
    "headlineSmall", "titleLarge",    "titleMedium",  "titleSmall",    "labelLarge",
    "labelMedium",   "labelSmall",    "bodyLarge",    "bodyMedium",    "bodySmall",
};

QColor over(const QColor& base, const QColor& layer, double opacity) {
    const double a = layer.alphaF() * opacity;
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

ThemeObject::ThemeObject(QObject* parent)
    : QObject(parent), theme_(Theme::fromSeed(QColor::fromRgba(material::kDefaultSeed), Brightness::Light)) {}

ThemeObject::ThemeObject(const Theme& theme, QObject* parent) : QObject(parent), theme_(theme) {}

void ThemeObject::setTheme(const Theme& theme) {
    if (theme == theme_) return;
    theme_ = theme;
    emit changed();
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

QFont ThemeObject::font(TextThemeStyle style) const {
    QFont base;
    if (theme_.fontFamily) base.setFamily(*theme_.fontFamily);
    return theme_.textStyle(style).applyTo(base);
}

QVariantMap ThemeObject::textStyle(const QString& name) const {
    for (std::size_t i = 0; i < kStyleNames.size(); ++i) {
        if (name != QLatin1String(kStyleNames[i])) continue;
        const TextStyle& s = theme_.textTheme[i];
        QVariantMap m;
        m.insert(QStringLiteral("font"), font(TextThemeStyle(i)));
        m.insert(QStringLiteral("color"), s.color.value_or(theme_.colorScheme.onSurface));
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
    return opacity == 0 ? base : over(base, content, opacity);
}

}  // namespace korvel
