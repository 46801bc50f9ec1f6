// Scene-graph nodes for flat shapes: a filled rectangle with rounded corners, and straight strokes.
#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <vector>

#include "values/border.h"

class QSGGeometryNode;
class QSGNode;

namespace korvel {

// A node filling rect with color, corners rounded by radius (each kept within half the rect's sides).
// Reuses `old` when it is one of these nodes.
QSGNode* filledRectNode(QSGNode* old, const QRectF& rect, const BorderRadius& radius, const QColor& color);

// A node drawing each line as a stroke of the given width (butt ends, centred on the line).
QSGNode* strokeNode(QSGNode* old, const std::vector<QLineF>& lines, double width, const QColor& color);

}  // namespace korvel
