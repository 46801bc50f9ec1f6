// Drawing decoded pictures with QPainter: box fits, alignment and tiling, SVG documents at any size,
// color filters (a color blended over the picture), and the blend modes QPainter lacks (hue, saturation,
// color, luminosity), done per pixel on raster images.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include "rendering/layout/layout_constraints.h"
#include "values/enums.h"
#include "values/geometry.h"

class QSvgRenderer;

namespace korvel {

// The size a picture of `input` takes in a box of `box` with the fit.
QSizeF fittedSize(BoxFit fit, QSizeF input, QSizeF box);

// The size within the constraints closest to `size` with the same aspect ratio (tight constraints win).
QSizeF constrainPreservingAspect(const LayoutConstraints& c, QSizeF size);

// Paints a raster picture into box (clipped to it): fit, alignment, tiling along the axes `repeat` names.
void paintFittedImage(QPainter& painter, const QRectF& box, const QImage& image, BoxFit fit, const Alignment& alignment,
                      ImageRepeat repeat, bool smooth);

// Renders an SVG document of natural size `natural` into box with the fit and alignment.
void paintFittedSvg(QPainter& painter, const QRectF& box, QSvgRenderer& svg, QSizeF natural, BoxFit fit,
                    const Alignment& alignment);

// The picture with `color` blended over it in `mode` (the color is the source, the picture the
// destination), as a color filter does.
QImage colorFiltered(const QImage& image, const QColor& color, BlendMode mode);

// Whether QPainter has a composition mode for the blend mode.
bool painterHasBlendMode(BlendMode mode);

// Blends `src` over `dst` (same size, premultiplied ARGB32) in one of the non-separable modes.
void blendNonSeparable(QImage& dst, const QImage& src, BlendMode mode);

// Blurs a premultiplied ARGB32 image in place (three box blurs per axis, close to a Gaussian of sigma).
void blurImage(QImage& image, double sigmaX, double sigmaY);

}  // namespace korvel
