/*
 * Builds flat-colored triangle meshes for the scene graph. Both shapes get their node from one
 * helper, which sizes the vertex buffer, and then write exactly that many vertices. Passing the
 * previous node back in reuses its geometry and material between frames.
 */
#include "controls/layout/line_nodes.h"

#include <QPainterPath>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <cmath>

namespace korvel {

namespace {

QSGGeometryNode* geometryNode(QSGNode* old, int vertices, unsigned mode, const QColor& color) {
    // The cast is unchecked: old must be null or a node made by this function, since the material
    // is cast the same way below.
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode();
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), vertices);
        node->setGeometry(geometry);
        // With the two ownership flags, deleting the node also frees its geometry and material.
        node->setFlag(QSGNode::OwnsGeometry);
        auto* material = new QSGFlatColorMaterial();
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    // Allocation can replace the vertex buffer, so callers fetch the vertex pointer only after
    // this function returns, and must fill all the vertices.
    node->geometry()->allocate(vertices);
    node->geometry()->setDrawingMode(mode);
    auto* material = static_cast<QSGFlatColorMaterial*>(node->material());
    if (material->color() != color) {
        material->setColor(color);
        node->markDirty(QSGNode::DirtyMaterial);
    }
    // The scene graph doesn't notice writes through the vertex pointer, so the geometry is marked
    // on each call, even when the count is unchanged.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

}  // namespace

QSGNode* filledRectNode(QSGNode* old, const QRectF& rect, const BorderRadius& radius, const QColor& color) {
    QPolygonF outline;
    if (radius.isZero()) {
        outline = QPolygonF(rect);
        outline.removeLast();  // the closing point
    } else {
        // A 100 by 20 rectangle with radius 30 gets radius 10, so neighbouring corners can't
        // overlap. The rectangle must not have negative sides, as std::clamp needs a limit of at
        // least 0.
        const double limit = std::min(rect.width(), rect.height()) / 2;
        auto r = [&](double v) { return std::clamp(v, 0.0, limit); };
        QPainterPath path;
        path.moveTo(rect.left() + r(radius.topLeft), rect.top());
        path.lineTo(rect.right() - r(radius.topRight), rect.top());
        path.quadTo(rect.topRight(), {rect.right(), rect.top() + r(radius.topRight)});
        path.lineTo(rect.right(), rect.bottom() - r(radius.bottomRight));
        path.quadTo(rect.bottomRight(), {rect.right() - r(radius.bottomRight), rect.bottom()});
        path.lineTo(rect.left() + r(radius.bottomLeft), rect.bottom());
        path.quadTo(rect.bottomLeft(), {rect.left(), rect.bottom() - r(radius.bottomLeft)});
        path.lineTo(rect.left(), rect.top() + r(radius.topLeft));
        path.quadTo(rect.topLeft(), {rect.left() + r(radius.topLeft), rect.top()});
        outline = path.toFillPolygon();
    }
    // A convex outline: triangles fanning out from its centre (fans are not drawn by every backend).
    const int n = int(outline.size());
    // Each outline point starts one triangle, so a square-cornered rectangle has 4 points and 12
    // vertices.
    QSGGeometryNode* node = geometryNode(old, n * 3, QSGGeometry::DrawTriangles, color);
    auto* v = node->geometry()->vertexDataAsPoint2D();
    const QPointF c = rect.center();
    for (int i = 0; i < n; ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[(i + 1) % n];
        (v++)->set(float(c.x()), float(c.y()));
        (v++)->set(float(a.x()), float(a.y()));
        (v++)->set(float(b.x()), float(b.y()));
    }
    return node;
}

QSGNode* strokeNode(QSGNode* old, const std::vector<QLineF>& lines, double width, const QColor& color) {
    QSGGeometryNode* node = geometryNode(old, int(lines.size()) * 6, QSGGeometry::DrawTriangles, color);
    auto* v = node->geometry()->vertexDataAsPoint2D();
    for (const QLineF& l : lines) {
        const double len = l.length();
        // The unit normal scaled to half the width. For (0,0) to (10,0) with width 2 it is (0,1),
        // giving corners at y = 1 and y = -1. A zero-length line gets a zero normal instead of a
        // division by zero, and its six vertices collapse to one point.
        const QPointF n = len > 0 ? QPointF(-l.dy() / len, l.dx() / len) * (width / 2) : QPointF();
        const QPointF a = l.p1() + n, b = l.p2() + n, c = l.p2() - n, d = l.p1() - n;
        for (const QPointF& p : {a, b, c, a, c, d}) (v++)->set(float(p.x()), float(p.y()));
    }
    return node;
}

}  // namespace korvel
