// The scene-graph node of an elevated rounded box: its elevation shadow (two light layers, key and ambient,
// computed analytically) and, when it has one, the box's own fill and outline drawn over the shadow by the
// same shader. Every such node uses one shared material whose parameters travel in the vertices, so the
// shadows and surfaces of a page draw in one batch. Used by ShadowItem (shadow only) and SurfaceItem.
#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QVariantList>
#include <array>

class QSGNode;
class QSGGeometryNode;

namespace korvel {

// One light layer: y offset, sigma, spread and alpha (0 without elevation).
using ShadowLayer = std::array<float, 4>;

// The layers at `elevation` (dp) between the theme's elevation `levels`.
ShadowLayer keyShadowLayer(double elevation, const QVariantList& levels);
ShadowLayer ambientShadowLayer(double elevation, const QVariantList& levels);

// How far the shadow at `elevation` reaches past its box on every side.
double shadowMargin(double elevation);

struct ShadedBox {
    QRectF box;  // the casting (and filled) rectangle, in the item's coordinates
    double radius = 0;
    double margin = 0;  // how far the drawn quad reaches past the box on every side
    ShadowLayer key{}, ambient{};
    QColor shadowColor;
    QColor fill = Qt::transparent;  // transparent for a shadow alone
    QColor outline = Qt::transparent;
    double outlineWidth = 0;  // drawn inside the box, as a Rectangle's border
};

// Connects the change signal of the theme object's `property` to `receiver`'s slot `slot` (a normalized
// signature such as "themeColorsChanged()"); an invalid connection when the theme has no such notifier.
QMetaObject::Connection connectThemeProperty(QObject* theme, const char* property, QObject* receiver, const char* slot);

// Makes or updates `old` (a node this function made, or null) to draw `box`; null (and `old` deleted) when
// there is nothing to draw.
QSGNode* updateShadedBoxNode(QSGNode* old, const ShadedBox& box);

}  // namespace korvel
