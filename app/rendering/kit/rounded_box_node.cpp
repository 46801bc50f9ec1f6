#include "rendering/kit/rounded_box_node.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace korvel {

namespace {

using Vertex = QSGGeometry::ColoredPoint2D;

struct Rgba {
    uchar r, g, b, a;
};

// Premultiplied, as the vertex color material takes it.
Rgba premultiplied(const QColor& c) {
    const double a = c.alphaF();
    return {uchar(std::lround(c.redF() * a * 255)), uchar(std::lround(c.greenF() * a * 255)),
            uchar(std::lround(c.blueF() * a * 255)), uchar(std::lround(a * 255))};
}

// The outline of the box grown by `d` (shrunk when negative): the corner arcs, `segments` steps each, in
// the same order for every `d`, so that outlines at two distances pair up point by point.
std::vector<QPointF> outline(const QRectF& rect, double radius, int segments, double d) {
    const QRectF r = rect.adjusted(-d, -d, d, d);
    const double rr = std::max(0.0, radius + d);
    const QPointF centres[4] = {{r.right() - rr, r.top() + rr},
                                {r.right() - rr, r.bottom() - rr},
                                {r.left() + rr, r.bottom() - rr},
                                {r.left() + rr, r.top() + rr}};
    std::vector<QPointF> points;
    points.reserve(std::size_t(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
        for (int i = 0; i <= segments; ++i) {
            const double a = start + (std::numbers::pi / 2) * i / segments;
            points.emplace_back(centres[corner].x() + rr * std::cos(a), centres[corner].y() + rr * std::sin(a));
        }
    }
    return points;
}

// Appends the points of an outline in one color; gives the index of the first.
quint16 ring(std::vector<Vertex>& v, const std::vector<QPointF>& points, Rgba c) {
    const auto first = quint16(v.size());
    for (const QPointF& p : points) {
        Vertex x;
        x.set(float(p.x()), float(p.y()), c.r, c.g, c.b, c.a);
        v.push_back(x);
    }
    return first;
}

// Triangles filling the band between two rings of n points each.
void band(std::vector<quint16>& idx, quint16 a, quint16 b, int n) {
    for (int i = 0; i < n; ++i) {
        const auto j = quint16((i + 1) % n);
        for (const int k : {a + i, a + j, b + j, a + i, b + j, b + i}) idx.push_back(quint16(k));
    }
}

// Triangles fanning out from the centre to a ring (a rounded box is convex).
void fan(std::vector<Vertex>& v, std::vector<quint16>& idx, const QPointF& centre, quint16 a, int n) {
    const auto c = quint16(v.size());
    Vertex x = v[a];
    x.x = float(centre.x()), x.y = float(centre.y());
    v.push_back(x);
    for (int i = 0; i < n; ++i)
        for (const int k : {int(c), a + i, a + (i + 1) % n}) idx.push_back(quint16(k));
}

}  // namespace

void RoundedBoxes::add(const QRectF& rect, double radius, const QColor& fill, double borderWidth,
                       const QColor& borderColor) {
    if (rect.isEmpty()) return;
    radius = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    // As many steps per corner as Qt Quick's rectangles take.
    const int segments = std::clamp(int(std::ceil(radius * std::numbers::pi / 10)), 1, 18);
    const int n = 4 * (segments + 1);
    const auto at = [&](double d) { return outline(rect, radius, segments, d); };
    const Rgba f = premultiplied(fill.isValid() ? fill : QColor(Qt::transparent));
    const Rgba none{0, 0, 0, 0};
    // Half a pixel either side of each edge ramps from one color to the next.
    const double w = std::min(borderWidth, std::min(rect.width(), rect.height()) / 2);
    if (w <= 0 || !borderColor.isValid() || borderColor.alpha() == 0) {
        if (f.a == 0) return;
        const quint16 inner = ring(vertices_, at(-0.5), f);
        const quint16 outer = ring(vertices_, at(0.5), none);
        fan(vertices_, indices_, rect.center(), inner, n);
        band(indices_, inner, outer, n);
        return;
    }
    const Rgba b = premultiplied(borderColor);
    const double ramp = std::min(0.5, w / 2);
    const quint16 fillEdge = ring(vertices_, at(-w - ramp), f);
    const quint16 borderInner = ring(vertices_, at(-w + ramp), b);
    const quint16 borderOuter = ring(vertices_, at(-ramp), b);
    const quint16 outer = ring(vertices_, at(ramp), none);
    fan(vertices_, indices_, rect.center(), fillEdge, n);
    band(indices_, fillEdge, borderInner, n);
    band(indices_, borderInner, borderOuter, n);
    band(indices_, borderOuter, outer, n);
}

QSGNode* RoundedBoxes::node(QSGNode* old) const {
    if (indices_.empty()) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), int(vertices_.size()),
                                         int(indices_.size()), QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    } else if (node->geometry()->vertexCount() != int(vertices_.size()) ||
               node->geometry()->indexCount() != int(indices_.size())) {
        node->geometry()->allocate(int(vertices_.size()), int(indices_.size()));
    }
    std::memcpy(node->geometry()->vertexDataAsColoredPoint2D(), vertices_.data(), vertices_.size() * sizeof(Vertex));
    std::memcpy(node->geometry()->indexDataAsUShort(), indices_.data(), indices_.size() * sizeof(quint16));
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

}  // namespace korvel
