// Paints a box decoration with QPainter: shadows (blurred), fill color, gradient and border, following the
// decoration's shape and corner radii. For painted items and canvases; decoration images are drawn by the
// image layer, which loads them.
#pragma once

#include <QPainter>
#include <QRectF>

#include "values/decoration.h"

namespace korvel {

void paintBoxDecoration(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration);

// Paints one shadow of a box whose outline is given by decoration's shape in rect.
void paintBoxShadow(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration, const BoxShadow& shadow);

// The composition mode of a blend mode (modes Qt lacks fall back to source-over).
QPainter::CompositionMode compositionMode(BlendMode mode);

}  // namespace korvel
