// The active theme as a QObject for the QML component library: every color role, the type scale as fonts,
// the shape scale, elevation levels, state-layer opacities and the derived colors (disabled content and
// container, scrim, selection). Every binding of a styled control reads from one of these. Change signals
// are grouped: setTheme() notifies only the groups that changed, so the frames of a theme animation (colors
// only) do not re-evaluate the font and metric bindings of every styled control.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "values/material_defaults.h"
#include "values/theme.h"

namespace korvel {

// A read-only view for QML: no property has a WRITE accessor, so the theme is replaced as a whole
// from C++ through setTheme(). A new property must name the signal whose flag in setTheme() covers
// the fields it reads; with the wrong group its bindings would go stale. CONSTANT suits only
// values that don't depend on theme_, since QML doesn't watch such properties for changes.
class ThemeObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool useMaterial3 READ useMaterial3 NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryFixed READ primaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryFixedDim READ primaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryFixed READ onPrimaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryFixedVariant READ onPrimaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryFixed READ secondaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryFixedDim READ secondaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryFixed READ onSecondaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryFixedVariant READ onSecondaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryFixed READ tertiaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryFixedDim READ tertiaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryFixed READ onTertiaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryFixedVariant READ onTertiaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor splashColor READ splashColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor hoverColor READ hoverColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor focusColor READ focusColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledColor READ disabledColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor scaffoldBgcolor READ scaffoldBgcolor NOTIFY colorsChanged)
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY colorsChanged)
    // Derived colors: the disabled and overlay colors every styled control uses, computed once per theme.
    Q_PROPERTY(QColor disabledContentColor READ disabledContentColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledContainerColor READ disabledContainerColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledSurfaceColor READ disabledSurfaceColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledTrackColor READ disabledTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledOutlineColor READ disabledOutlineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledFillColor READ disabledFillColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrimColor READ scrimColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor NOTIFY colorsChanged)
    Q_PROPERTY(QFont displayLarge READ displayLarge NOTIFY fontsChanged)
    Q_PROPERTY(QFont displayMedium READ displayMedium NOTIFY fontsChanged)
    Q_PROPERTY(QFont displaySmall READ displaySmall NOTIFY fontsChanged)
    Q_PROPERTY(QFont headlineLarge READ headlineLarge NOTIFY fontsChanged)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium NOTIFY fontsChanged)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall NOTIFY fontsChanged)
    Q_PROPERTY(QFont titleLarge READ titleLarge NOTIFY fontsChanged)
    Q_PROPERTY(QFont titleMedium READ titleMedium NOTIFY fontsChanged)
    Q_PROPERTY(QFont titleSmall READ titleSmall NOTIFY fontsChanged)
    Q_PROPERTY(QFont labelLarge READ labelLarge NOTIFY fontsChanged)
    Q_PROPERTY(QFont labelMedium READ labelMedium NOTIFY fontsChanged)
    Q_PROPERTY(QFont labelSmall READ labelSmall NOTIFY fontsChanged)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge NOTIFY fontsChanged)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium NOTIFY fontsChanged)
    Q_PROPERTY(QFont bodySmall READ bodySmall NOTIFY fontsChanged)
    Q_PROPERTY(qreal shapeExtraSmall READ shapeExtraSmall CONSTANT)
    Q_PROPERTY(qreal shapeSmall READ shapeSmall CONSTANT)
    Q_PROPERTY(qreal shapeMedium READ shapeMedium CONSTANT)
    Q_PROPERTY(qreal shapeLarge READ shapeLarge CONSTANT)
    Q_PROPERTY(qreal shapeExtraLarge READ shapeExtraLarge CONSTANT)
    Q_PROPERTY(QVariantList elevationLevels READ elevationLevels CONSTANT)
    Q_PROPERTY(qreal hoverOpacity READ hoverOpacity CONSTANT)
    Q_PROPERTY(qreal focusOpacity READ focusOpacity CONSTANT)
    Q_PROPERTY(qreal pressedOpacity READ pressedOpacity CONSTANT)
    Q_PROPERTY(qreal draggedOpacity READ draggedOpacity CONSTANT)
    Q_PROPERTY(qreal disabledContentOpacity READ disabledContentOpacity CONSTANT)
    Q_PROPERTY(qreal disabledContainerOpacity READ disabledContainerOpacity CONSTANT)
    Q_PROPERTY(int rippleGrowDuration READ rippleGrowDuration CONSTANT)
    Q_PROPERTY(int rippleFadeDuration READ rippleFadeDuration CONSTANT)
    Q_PROPERTY(qreal densityOffset READ densityOffset NOTIFY changed)

public:
    // Starts with a light theme built from the default seed color, so the getters have usable
    // values before the first setTheme(). It is explicit so that a bare QObject pointer doesn't
    // turn into a ThemeObject.
    explicit ThemeObject(QObject* parent = nullptr);
    // Keeps its own copy, so later edits to the caller's Theme have no effect here until it is
    // passed to setTheme(). No signal is sent for the initial theme.
    ThemeObject(const Theme& theme, QObject* parent = nullptr);

    // Refers to the member itself, so its contents change with the next setTheme(). To alter one
    // field, copy the theme, change the copy and pass that to setTheme(); the copy is also what to
    // keep when the old theme is needed later, for instance as the start of an animation.
    const Theme& theme() const { return theme_; }
    // An equal theme returns early without a signal. Otherwise the order is colorsChanged(),
    // fontsChanged(), changed(), each sent at most once per call and only after the new theme is
    // in place.
    void setTheme(const Theme& theme);

    // Taken from the theme's brightness setting, not worked out from the colors, so a dark palette
    // with a light brightness still reads false.
    bool dark() const { return theme_.brightness == Brightness::Dark; }
    // Only reports the switch; no other getter in this class looks at it, so flipping it alone
    // leaves the colors and fonts given out here as they were.
    bool useMaterial3() const { return theme_.useMaterial3; }
    // The theme's font family, else the application's (an empty family would match some other font).
    QString fontFamily() const;
    // The color role getters from here on copy one entry of colorScheme. setTheme() compares the
    // scheme as a whole, so a change to one role re-evaluates the bindings of all of them. This
    // role is also the base of selectionColor().
    QColor primary() const { return theme_.colorScheme.primary; }
    // In Material's color roles an "on" color is meant for text and icons drawn over the color it
    // is named after, so the two should be used as a pair to keep the contrast.
    QColor onPrimary() const { return theme_.colorScheme.onPrimary; }
    QColor primaryContainer() const { return theme_.colorScheme.primaryContainer; }
    QColor onPrimaryContainer() const { return theme_.colorScheme.onPrimaryContainer; }
    QColor secondary() const { return theme_.colorScheme.secondary; }
    QColor onSecondary() const { return theme_.colorScheme.onSecondary; }
    QColor secondaryContainer() const { return theme_.colorScheme.secondaryContainer; }
    QColor onSecondaryContainer() const { return theme_.colorScheme.onSecondaryContainer; }
    QColor tertiary() const { return theme_.colorScheme.tertiary; }
    QColor onTertiary() const { return theme_.colorScheme.onTertiary; }
    QColor tertiaryContainer() const { return theme_.colorScheme.tertiaryContainer; }
    QColor onTertiaryContainer() const { return theme_.colorScheme.onTertiaryContainer; }
    QColor error() const { return theme_.colorScheme.error; }
    QColor onError() const { return theme_.colorScheme.onError; }
    QColor errorContainer() const { return theme_.colorScheme.errorContainer; }
    QColor onErrorContainer() const { return theme_.colorScheme.onErrorContainer; }
    QColor surface() const { return theme_.colorScheme.surface; }
    // Feeds more than its own property: the disabled content, container and fill colors are this
    // role at a lower alpha, and textStyle() falls back to it when a style has no color.
    QColor onSurface() const { return theme_.colorScheme.onSurface; }
    QColor onSurfaceVariant() const { return theme_.colorScheme.onSurfaceVariant; }
    // Also the base of disabledOutlineColor(), which keeps the hue and swaps the alpha.
    QColor outline() const { return theme_.colorScheme.outline; }
    QColor outlineVariant() const { return theme_.colorScheme.outlineVariant; }
    // The scheme's role, held apart from shadowColor(), which reads a field of its own in Theme;
    // the two may differ.
    QColor shadow() const { return theme_.colorScheme.shadow; }
    // The role with whatever alpha the scheme gives it. For a dimming overlay use scrimColor(),
    // which sets the scrim opacity.
    QColor scrim() const { return theme_.colorScheme.scrim; }
    QColor inverseSurface() const { return theme_.colorScheme.inverseSurface; }
    QColor onInverseSurface() const { return theme_.colorScheme.onInverseSurface; }
    QColor inversePrimary() const { return theme_.colorScheme.inversePrimary; }
    QColor surfaceTint() const { return theme_.colorScheme.surfaceTint; }
    // Material intends the fixed roles to keep their tone in light and dark themes. Nothing here
    // enforces that: they come from colorScheme like the other roles and change when it does.
    QColor primaryFixed() const { return theme_.colorScheme.primaryFixed; }
    QColor primaryFixedDim() const { return theme_.colorScheme.primaryFixedDim; }
    QColor onPrimaryFixed() const { return theme_.colorScheme.onPrimaryFixed; }
    QColor onPrimaryFixedVariant() const { return theme_.colorScheme.onPrimaryFixedVariant; }
    QColor secondaryFixed() const { return theme_.colorScheme.secondaryFixed; }
    QColor secondaryFixedDim() const { return theme_.colorScheme.secondaryFixedDim; }
    QColor onSecondaryFixed() const { return theme_.colorScheme.onSecondaryFixed; }
    QColor onSecondaryFixedVariant() const { return theme_.colorScheme.onSecondaryFixedVariant; }
    QColor tertiaryFixed() const { return theme_.colorScheme.tertiaryFixed; }
    QColor tertiaryFixedDim() const { return theme_.colorScheme.tertiaryFixedDim; }
    QColor onTertiaryFixed() const { return theme_.colorScheme.onTertiaryFixed; }
    QColor onTertiaryFixedVariant() const { return theme_.colorScheme.onTertiaryFixedVariant; }
    QColor surfaceBright() const { return theme_.colorScheme.surfaceBright; }
    QColor surfaceDim() const { return theme_.colorScheme.surfaceDim; }
    QColor surfaceContainer() const { return theme_.colorScheme.surfaceContainer; }
    QColor surfaceContainerLow() const { return theme_.colorScheme.surfaceContainerLow; }
    QColor surfaceContainerLowest() const { return theme_.colorScheme.surfaceContainerLowest; }
    QColor surfaceContainerHigh() const { return theme_.colorScheme.surfaceContainerHigh; }
    // Also the base of disabledSurfaceColor() and disabledTrackColor(), which differ from each
    // other only in alpha.
    QColor surfaceContainerHighest() const { return theme_.colorScheme.surfaceContainerHighest; }
    // This and the next six getters read Theme fields that lie outside colorScheme. setTheme()
    // therefore compares them one by one, and another such color would need its own comparison
    // there.
    QColor splashColor() const { return theme_.splashColor; }
    // A color stored in the theme. stateLayer() doesn't use it: that method tints with the content
    // color it is given, at hoverOpacity().
    QColor hoverColor() const { return theme_.hoverColor; }
    QColor focusColor() const { return theme_.focusColor; }
    // A stored theme color, unrelated to the disabled colors below, which are computed from scheme
    // roles.
    QColor disabledColor() const { return theme_.disabledColor; }
    QColor scaffoldBgcolor() const { return theme_.scaffoldBgcolor; }
    QColor dividerColor() const { return theme_.dividerColor; }
    QColor shadowColor() const { return theme_.shadowColor; }
    // From here to selectionColor() the result is built on each read: a scheme role with its alpha
    // replaced by a material constant. They need no storage or refresh step, and colorsChanged()
    // covers them because their only theme input is colorScheme.
    QColor disabledContentColor() const;
    // Same role as disabledContentColor() but at the fainter container opacity, so that disabled
    // text still stands out from its own background.
    QColor disabledContainerColor() const;
    QColor disabledSurfaceColor() const;
    QColor disabledTrackColor() const;
    // Uses the container opacity, not the content one, so a disabled border fades as far as a
    // disabled container.
    QColor disabledOutlineColor() const;
    QColor disabledFillColor() const;
    QColor scrimColor() const;
    // Translucent, so what is painted beneath the highlight stays visible.
    QColor selectionColor() const;
    // Each of these font getters builds a new QFont through font(). The result depends on
    // textTheme and fontFamily, the two fields that trigger fontsChanged(). The style is given by
    // its enum value, so the order of the name table used by textStyle() plays no part here.
    QFont displayLarge() const { return font(TextThemeStyle::DisplayLarge); }
    QFont displayMedium() const { return font(TextThemeStyle::DisplayMedium); }
    QFont displaySmall() const { return font(TextThemeStyle::DisplaySmall); }
    QFont headlineLarge() const { return font(TextThemeStyle::HeadlineLarge); }
    QFont headlineMedium() const { return font(TextThemeStyle::HeadlineMedium); }
    QFont headlineSmall() const { return font(TextThemeStyle::HeadlineSmall); }
    QFont titleLarge() const { return font(TextThemeStyle::TitleLarge); }
    QFont titleMedium() const { return font(TextThemeStyle::TitleMedium); }
    QFont titleSmall() const { return font(TextThemeStyle::TitleSmall); }
    QFont labelLarge() const { return font(TextThemeStyle::LabelLarge); }
    QFont labelMedium() const { return font(TextThemeStyle::LabelMedium); }
    QFont labelSmall() const { return font(TextThemeStyle::LabelSmall); }
    QFont bodyLarge() const { return font(TextThemeStyle::BodyLarge); }
    QFont bodyMedium() const { return font(TextThemeStyle::BodyMedium); }
    QFont bodySmall() const { return font(TextThemeStyle::BodySmall); }
    // The shape values are fixed material constants and ignore theme_, hence CONSTANT. Making one
    // depend on the theme would also need a NOTIFY signal and a comparison in setTheme().
    qreal shapeExtraSmall() const;
    qreal shapeSmall() const;
    qreal shapeMedium() const;
    qreal shapeLarge() const;
    qreal shapeExtraLarge() const;
    // Copied into a variant list because QML can index that from script. The list is rebuilt on
    // each call, so code that loops over it should fetch it once.
    QVariantList elevationLevels() const;
    // The four state opacities are the same constants that stateLayer() applies. A control that
    // paints its own overlay with them matches one that asks for the blended color, provided the
    // base is opaque.
    qreal hoverOpacity() const;
    qreal focusOpacity() const;
    qreal pressedOpacity() const;
    qreal draggedOpacity() const;
    // For controls that fade a color of their own; the ready-made disabled colors use the same two
    // constants.
    qreal disabledContentOpacity() const;
    qreal disabledContainerOpacity() const;
    // In milliseconds, like the fade time below, which is the unit QML animation durations expect.
    int rippleGrowDuration() const { return material::kRippleGrowMs; }
    int rippleFadeDuration() const { return material::kRippleFadeMs; }
    // Computed from the theme's visual density at each read. It belongs to changed(), whose flag
    // compares visualDensity, so a change of density leaves color and font bindings alone.
    qreal densityOffset() const { return visualDensityOffset(theme_.visualDensity); }

    // The type-scale style as a font (family, pixel size, weight, spacing).
    QFont font(TextThemeStyle style) const;
    // A type-scale style by name ("bodyLarge"): font, color and lineHeight (pixels); empty for other names.
    Q_INVOKABLE QVariantMap textStyle(const QString& name) const;
    // A color role by its theme key ("on_primary"); an invalid color for other keys.
    Q_INVOKABLE QColor role(const QString& key) const;
    // content laid over base at the state layer's opacity ("hovered", "focused", "pressed", "dragged").
    Q_INVOKABLE QColor stateLayer(const QColor& base, const QColor& content, const QString& state) const;

signals:
    // Brightness, font family, Material 3 switch and density.
    void changed();
    // Covers the scheme roles, the separate theme colors and the derived ones. An animation
    // between two palettes sends it on each step that alters a color.
    void colorsChanged();
    // A new font family sends changed() after this one, so a slot connected to both runs twice for
    // a single setTheme().
    void fontsChanged();

private:
    // The only state of the object. It is written by the constructors and setTheme() alone;
    // changing it elsewhere would skip the signals and leave QML showing old values.
    Theme theme_;
};

}  // namespace korvel
