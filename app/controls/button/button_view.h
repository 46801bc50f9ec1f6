// Writes a button style into a style-library button view (ButtonBase and the views with the same
// properties: contentColor, containerColor, overlayColor, shadowColor, iconColor, elevation,
// hoverElevation, iconSize, paddings, outlineColor/outlineWidth, cornerRadius, font, minimum/maximum
// sizes, animationDuration, alignX/alignY). A field the style does not give hands the property back to the
// view's own binding, so the button keeps the Material 3 look of its kind.
//
// While the view is disabled its disabled colors show; a style changes them only through an explicit
// "disabled" entry of its color maps.
#pragma once

#include <QFont>

#include "controls/button/button_style.h"
#include "rendering/kit/style_view.h"

namespace korvel {

// The corner radius a ButtonBase-like view draws for a shape (a stadium or circle: fully rounded).
double buttonCornerRadius(const OutlinedShape& shape);

// labelFont: the kind's label font the style's text style is applied over.
void applyButtonStyle(StyleView& view, const ButtonStyle* style, WidgetStates states, const QFont& labelFont);

}  // namespace korvel
