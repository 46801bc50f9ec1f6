/*
 * Turns a box description into a four-vertex scene graph node that a shader pair fills in. The
 * elevation is first interpolated into two light layers; updateShadedBoxNode() then writes these,
 * the box's shape and its colors into every vertex. Because all per-box data travels in the
 * vertices and the material carries none, nodes with different sizes and colors can share one
 * material. The uniforms hold just the matrix and the opacity.
 */
#include "controls/style/items/shadow_node.h"

#include <QMetaProperty>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvel {

namespace {

// The light layers of the Material elevation shadow, one table per layer for the elevation levels dp 0, 1,
// 3, 6, 8 and 12: y offset, blur, spread.
using LayerTable = std::array<std::array<double, 3>, 6>;
constexpr LayerTable kKeyTable = {{{0, 0, 0}, {1, 2, 0}, {1, 2, 0}, {1, 3, 0}, {2, 3, 0}, {4, 4, 0}}};
constexpr LayerTable kAmbientTable = {{{0, 0, 0}, {1, 3, 1}, {2, 6, 2}, {4, 8, 3}, {6, 10, 4}, {8, 12, 6}}};

// Finds the first level at or above the elevation and mixes its table row with the one before.
// With levels 0, 1, 3, 6, 8, 12 and elevation 2, i is 2 and t is 0.5, so the ambient layer gets
// offset 1.5, halved blur 2.25 and spread 1.5. Fewer than two levels, or elevation 0, give alpha
// 0, which updateShadedBoxNode() takes as no shadow.
ShadowLayer layerAt(const LayerTable& table, float alpha, double elevation, const QVariantList& levels) {
    const double e = std::clamp(elevation, 0.0, 12.0);
    const int last = std::min<int>(int(levels.size()), int(table.size())) - 1;
    if (last < 1) return {0, 0, 0, 0};
    int i = 1;
    while (i < last && levels[i].toDouble() < e) ++i;
    const double low = levels[i - 1].toDouble(), high = levels[i].toDouble();
    // Equal neighbouring levels would divide by zero; t = 1 takes the upper row instead.
    const double t = high > low ? std::clamp((e - low) / (high - low), 0.0, 1.0) : 1.0;
    const auto mix = [&](int k) { return float(table[i - 1][k] + (table[i][k] - table[i - 1][k]) * t); };
    return {mix(0), mix(1) / 2, mix(2), e > 0 ? alpha : 0.0f};
}

// One vertex of a box's quad: its position in the item, the same point relative to the box's centre, the
// box (half size, corner radius, outline width), both layers, the shadow's color (straight) and the fill's
// and outline's (premultiplied). Location 7 is left free: merged batches put their z order there.
struct BoxVertex {
    float x, y;
    float px, py;
    float halfWidth, halfHeight, radius, outlineWidth;
    float key[4];
    float ambient[4];
    float shadow[4];
    float fill[4];
    float outline[4];
};

const QSGGeometry::AttributeSet& boxAttributes() {
    using A = QSGGeometry::Attribute;
    // Qt derives each attribute's offset by adding up the sizes before it, so this order must
    // match BoxVertex field by field: 2 + 2 + 6 * 4 = 28 floats, 112 bytes.
    static const A attributes[] = {
        A::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        A::createWithAttributeType(1, 2, QSGGeometry::FloatType, QSGGeometry::TexCoordAttribute),
        A::createWithAttributeType(2, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        A::createWithAttributeType(3, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        A::createWithAttributeType(4, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        A::createWithAttributeType(5, 4, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
        A::createWithAttributeType(6, 4, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
        A::createWithAttributeType(8, 4, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
    };
    static const QSGGeometry::AttributeSet set = {8, sizeof(BoxVertex), attributes};
    return set;
}

class ShadedBoxShader : public QSGMaterialShader {
public:
    ShadedBoxShader() {
        setShaderFileName(VertexStage, QStringLiteral(":/qt/qml/Korvel/Style/shaders/shadow_node.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/qt/qml/Korvel/Style/shaders/shadow_node.frag.qsb"));
    }
    // The byte offsets must match the shaders' uniform block: a 64-byte matrix, then the opacity.
    // Returning false tells the renderer that the buffer is unchanged.
    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        QByteArray* buffer = state.uniformData();
        bool changed = false;
        if (state.isMatrixDirty()) {
            const QMatrix4x4 m = state.combinedMatrix();
            std::memcpy(buffer->data(), m.constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, 4);
            changed = true;
        }
        return changed;
    }
};

// Holds nothing of its own: every box's node uses the one instance, and all compare equal.
class ShadedBoxMaterial : public QSGMaterial {
public:
    ShadedBoxMaterial() { setFlag(Blending); }
    QSGMaterialType* type() const override {
        // The scene graph identifies a material type by this object's address, so there must be
        // one for all instances.
        static QSGMaterialType type;
        return &type;
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override { return new ShadedBoxShader; }
    int compare(const QSGMaterial*) const override { return 0; }
};

QSGMaterial* sharedMaterial() {
    // Never deleted: nodes of any window may still refer to it while the process ends.
    static ShadedBoxMaterial* const material = new ShadedBoxMaterial;
    return material;
}

// Writes a color as four floats. Half-transparent red becomes (0.5, 0, 0, 0.5) premultiplied and
// (1, 0, 0, 0.5) straight.
void put(float (&to)[4], const QColor& c, bool premultiply) {
    const float a = float(c.alphaF()), k = premultiply ? a : 1.0f;
    to[0] = float(c.redF()) * k, to[1] = float(c.greenF()) * k, to[2] = float(c.blueF()) * k, to[3] = a;
}

}  // namespace

ShadowLayer keyShadowLayer(double elevation, const QVariantList& levels) {
    return layerAt(kKeyTable, 0.3f, elevation, levels);
}

ShadowLayer ambientShadowLayer(double elevation, const QVariantList& levels) {
    return layerAt(kAmbientTable, 0.15f, elevation, levels);
}

// Grows with the elevation and is rounded up to a whole number: 8 at elevation 0, 26 at 6.
// ShadowItem uses it for both its geometry and its quad.
double shadowMargin(double elevation) { return std::ceil(3 * elevation + 8); }

// Reuses the old node or creates one. When nothing would be visible it deletes the old node and
// returns null, since an item that returns null from updatePaintNode() must free the node itself.
QSGNode* updateShadedBoxNode(QSGNode* old, const ShadedBox& b) {
    const bool shadow = b.shadowColor.alpha() > 0 && (b.key[3] > 0 || b.ambient[3] > 0);
    const bool surface = b.fill.alpha() > 0 || (b.outline.alpha() > 0 && b.outlineWidth > 0);
    if (b.box.width() <= 0 || b.box.height() <= 0 || (!shadow && !surface)) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(boxAttributes(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        // OwnsMaterial stays unset, otherwise deleting one node would destroy the material all the
        // others use.
        node->setMaterial(sharedMaterial());
    }
    BoxVertex v{};
    v.halfWidth = float(b.box.width() / 2);
    v.halfHeight = float(b.box.height() / 2);
    v.radius = float(b.radius);
    v.outlineWidth = float(b.outline.alpha() > 0 ? b.outlineWidth : 0);
    std::copy(b.key.begin(), b.key.end(), v.key);
    std::copy(b.ambient.begin(), b.ambient.end(), v.ambient);
    // A box drawn only for its fill or outline still carries layer values, so their alphas are
    // cleared.
    if (!shadow) v.key[3] = v.ambient[3] = 0;
    put(v.shadow, b.shadowColor, false);
    put(v.fill, b.fill, true);
    put(v.outline, b.outline, true);
    const QRectF quad = b.box.adjusted(-b.margin, -b.margin, b.margin, b.margin);
    const QPointF centre = b.box.center();
    // Triangle strip order: the left edge, then the right edge, so that the two triangles share a
    // diagonal. For a 100 by 40 box at (11, 11) with margin 11, the first corner is (0, 0), and
    // (-61, -31) relative to the centre.
    const QPointF corners[4] = {quad.topLeft(), quad.bottomLeft(), quad.topRight(), quad.bottomRight()};
    auto* vertices = static_cast<BoxVertex*>(node->geometry()->vertexData());
    for (int i = 0; i < 4; ++i) {
        vertices[i] = v;
        vertices[i].x = float(corners[i].x());
        vertices[i].y = float(corners[i].y());
        vertices[i].px = float(corners[i].x() - centre.x());
        vertices[i].py = float(corners[i].y() - centre.y());
    }
    // The vertices were written straight into the geometry's memory, which the renderer notices
    // only through this flag.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

// Connects by name through the meta-object, so the theme's class need not be known here. A null
// theme, an unknown property or one without a notify signal gives an empty connection. The slot
// must be given as a normalized signature, such as "themeColorsChanged()".
QMetaObject::Connection connectThemeProperty(QObject* theme, const char* property, QObject* receiver,
                                             const char* slot) {
    if (!theme) return {};
    const QMetaObject* meta = theme->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).hasNotifySignal()) return {};
    const QMetaObject* target = receiver->metaObject();
    return QObject::connect(theme, meta->property(index).notifySignal(), receiver,
                            target->method(target->indexOfSlot(slot)));
}

}  // namespace korvel
