// Rounded boxes with a border, antialiased along their edges as a Qt Quick Rectangle with a radius is
// (a one-pixel ramp across each edge), drawn as one vertex-colored scene-graph node: no textures and no
// QML items. For controls that draw a resting look of a few shapes in C++ (the switch before its view is
// made).
#pragma once

#include <QColor>
#include <QRectF>
#include <QSGGeometry>
#include <vector>

class QSGNode;

namespace korvel {

class RoundedBoxes {
public:
    // A box of `rect` with corners of `radius` (kept within half the shorter side), filled with `fill`
    // inside a border of `borderWidth` in `borderColor` (drawn inside the rect). Boxes added later are
    // drawn over earlier ones.
    void add(const QRectF& rect, double radius, const QColor& fill, double borderWidth = 0,
             const QColor& borderColor = Qt::transparent);
    bool empty() const { return vertices_.empty(); }
    // The node drawing the boxes; reuses `old` when it is one of these nodes (null when there is nothing
    // to draw, and `old` is deleted).
    QSGNode* node(QSGNode* old) const;

private:
    std::vector<QSGGeometry::ColoredPoint2D> vertices_;
    std::vector<quint16> indices_;
};

}  // namespace korvel
