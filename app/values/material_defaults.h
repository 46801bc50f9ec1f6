// Material 3 defaults for whatever a theme leaves unset: the type scale, the shape scale, elevation levels,
// state-layer opacities and the theme colors derived from a color scheme.
#pragma once

#include <array>

#include "values/color_scheme.h"
#include "values/text_style.h"

namespace korvel::material {

// The fifteen styles of the type scale (TextThemeStyle order), sized in logical pixels, line height as a
// multiple of the size, colored with the given color.
std::array<TextStyle, 15> typeScale(const QColor& color);

// Corner radii of the shape scale.
inline constexpr double kShapeNone = 0;
inline constexpr double kShapeExtraSmall = 4;
inline constexpr double kShapeSmall = 8;
inline constexpr double kShapeMedium = 12;
inline constexpr double kShapeLarge = 16;
inline constexpr double kShapeExtraLarge = 28;
// "Full": a stadium (half the shorter side); given as a radius large enough to be clamped to that.
inline constexpr double kShapeFull = 1e6;

// The press ripple of every clickable surface (the style library's state layer and the container's ink):
// it grows from the press point, then fades after the release.
inline constexpr int kRippleGrowMs = 300;
inline constexpr int kRippleFadeMs = 150;

// The default text font of the app (Debian's fonts-roboto); set as the application font at start-up, so
// views without a font of their own use it too.
inline constexpr const char* kDefaultFontFamily = "Roboto";

// Elevation levels 0 to 5, in logical pixels.
inline constexpr std::array<double, 6> kElevationLevels = {0, 1, 3, 6, 8, 12};

// Opacity of the state layer (the content color laid over a component) per interaction state.
inline constexpr double kHoverStateLayerOpacity = 0.08;
inline constexpr double kFocusStateLayerOpacity = 0.10;
inline constexpr double kPressedStateLayerOpacity = 0.10;
inline constexpr double kDraggedStateLayerOpacity = 0.16;
// Disabled components: content at 38 %, containers at 12 % of on-surface.
inline constexpr double kDisabledContentOpacity = 0.38;
inline constexpr double kDisabledContainerOpacity = 0.12;
// The modal barrier (scrim role at 32 %) and the text selection highlight (primary at 40 %).
inline constexpr double kScrimOpacity = 0.32;
// A disabled filled text field's container: on-surface at 4 %.
inline constexpr double kDisabledFillOpacity = 0.04;
inline constexpr double kSelectionOpacity = 0.4;

// The theme colors that follow from a color scheme when a theme does not set them.
struct ThemeColors {
    QColor splash, highlight, hover, focus, unselectedControl, disabled, canvas, scaffoldBackground, card, divider,
        hint, secondaryHeader, shadow;
};
ThemeColors themeColors(const ColorScheme& scheme);

// The Material blue swatch's shade 500, the seed of the default theme.
inline constexpr QRgb kDefaultSeed = 0xff2196f3;

}  // namespace korvel::material
