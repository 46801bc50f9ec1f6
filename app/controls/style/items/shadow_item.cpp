#include "controls/style/items/shadow_item.h"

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

ShadowItem::Layer layerAt(const LayerTable& table, float alpha, double elevation, const QVariantList& levels) {
    const double e = std::clamp(elevation, 0.0, 12.0);
    const int last = std::min<int>(int(levels.size()), int(table.size())) - 1;
    if (last < 1) return {0, 0, 0, 0};
    int i = 1;
    while (i < last && levels[i].toDouble() < e) ++i;
    const double low = levels[i - 1].toDouble(), high = levels[i].toDouble();
    const double t = high > low ? std::clamp((e - low) / (high - low), 0.0, 1.0) : 1.0;
    const auto mix = [&](int k) { return float(table[i - 1][k] + (table[i][k] - table[i - 1][k]) * t); };
    return {mix(0), mix(1) / 2, mix(2), e > 0 ? alpha : 0.0f};
}

// One vertex of a shadow's quad: its position in the item, the same point relative to the casting box's
// centre, the box, both layers and the color.
struct ShadowVertex {
    float x, y;
    float px, py;
    float halfWidth, halfHeight, radius;
    float key[4];
    float ambient[4];
    float color[4];
};

const QSGGeometry::AttributeSet& shadowAttributes() {
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType, QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 3, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        QSGGeometry::Attribute::createWithAttributeType(3, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        QSGGeometry::Attribute::createWithAttributeType(4, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        QSGGeometry::Attribute::createWithAttributeType(5, 4, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
    };
    static const QSGGeometry::AttributeSet set = {6, sizeof(ShadowVertex), attributes};
    return set;
}

class ShadowShader : public QSGMaterialShader {
public:
    ShadowShader() {
        setShaderFileName(VertexStage, QStringLiteral(":/qt/qml/Korvel/Style/shaders/shadow_node.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/qt/qml/Korvel/Style/shaders/shadow_node.frag.qsb"));
    }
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

// Holds nothing of its own: every shadow's node uses the one instance, and all compare equal.
class ShadowMaterial : public QSGMaterial {
public:
    ShadowMaterial() { setFlag(Blending); }
    QSGMaterialType* type() const override {
        static QSGMaterialType type;
        return &type;
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override { return new ShadowShader; }
    int compare(const QSGMaterial*) const override { return 0; }
};

QSGMaterial* sharedShadowMaterial() {
    // Never deleted: nodes of any window may still refer to it while the process ends.
    static ShadowMaterial* const material = new ShadowMaterial;
    return material;
}

}  // namespace

ShadowItem::ShadowItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setZ(-1);
    setVisible(false);
    followParent(parent);
}

ShadowItem::Layer ShadowItem::keyLayer(double elevation, const QVariantList& levels) {
    return layerAt(kKeyTable, 0.3f, elevation, levels);
}

ShadowItem::Layer ShadowItem::ambientLayer(double elevation, const QVariantList& levels) {
    return layerAt(kAmbientTable, 0.15f, elevation, levels);
}

void ShadowItem::setTheme(QObject* theme) {
    if (theme == theme_) return;
    disconnect(themeConnection_);
    theme_ = theme;
    levels_ = theme ? theme->property("elevationLevels").toList() : QVariantList();
    if (theme) {
        const QMetaObject* meta = theme->metaObject();
        const int shadow = meta->indexOfProperty("shadow");
        if (shadow >= 0 && meta->property(shadow).hasNotifySignal())
            themeConnection_ = connect(theme, meta->property(shadow).notifySignal(), this,
                                       metaObject()->method(metaObject()->indexOfSlot("themeColorsChanged()")));
    }
    emit themeChanged();
    if (!color_) emit colorChanged();
    update();
}

void ShadowItem::themeColorsChanged() {
    if (color_) return;
    emit colorChanged();
    update();
}

void ShadowItem::setElevation(qreal elevation) {
    if (elevation == elevation_) return;
    elevation_ = elevation;
    setVisible(elevation_ > 0);
    place();
    emit elevationChanged();
    update();
}

void ShadowItem::setRadius(qreal radius) {
    if (radius == radius_) return;
    radius_ = radius;
    emit radiusChanged();
    update();
}

QColor ShadowItem::color() const {
    if (color_) return *color_;
    return theme_ ? theme_->property("shadow").value<QColor>() : QColor(Qt::black);
}

void ShadowItem::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    emit colorChanged();
    update();
}

void ShadowItem::resetColor() {
    if (!color_) return;
    color_.reset();
    emit colorChanged();
    update();
}

qreal ShadowItem::margin() const { return std::ceil(3 * elevation_ + 8); }

void ShadowItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemParentHasChanged) followParent(data.item);
    QQuickItem::itemChange(change, data);
}

void ShadowItem::followParent(QQuickItem* parent) {
    parentWidth_ = {};
    parentHeight_ = {};
    if (parent) {
        parentWidth_ = parent->bindableWidth().addNotifier([this] { place(); });
        parentHeight_ = parent->bindableHeight().addNotifier([this] { place(); });
    }
    place();
}

void ShadowItem::place() {
    QQuickItem* parent = parentItem();
    if (!parent || placing_) return;
    placing_ = true;
    const qreal m = margin();
    setPosition({-m, -m});
    setSize({parent->width() + 2 * m, parent->height() + 2 * m});
    placing_ = false;
}

void ShadowItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The parent's size decides this item's: a size set from outside (a Loader's) is put back.
    if (const QQuickItem* parent = parentItem(); parent && !placing_) {
        const qreal m = margin();
        if (newGeometry != QRectF(-m, -m, parent->width() + 2 * m, parent->height() + 2 * m)) place();
    }
    update();
}

QSGNode* ShadowItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const Layer key = keyLayer(elevation_, levels_);
    const Layer ambient = ambientLayer(elevation_, levels_);
    if (width() <= 0 || height() <= 0 || (key[3] <= 0 && ambient[3] <= 0)) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(shadowAttributes(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(sharedShadowMaterial());
    }
    const float w = float(width()), h = float(height());
    const float m = float(margin());
    const QColor c = color();
    ShadowVertex v{};
    v.halfWidth = std::max(0.0f, w / 2 - m);
    v.halfHeight = std::max(0.0f, h / 2 - m);
    v.radius = float(radius_);
    std::copy(key.begin(), key.end(), v.key);
    std::copy(ambient.begin(), ambient.end(), v.ambient);
    v.color[0] = c.redF(), v.color[1] = c.greenF(), v.color[2] = c.blueF(), v.color[3] = c.alphaF();
    auto* vertices = static_cast<ShadowVertex*>(node->geometry()->vertexData());
    const float corners[4][2] = {{0, 0}, {0, h}, {w, 0}, {w, h}};
    for (int i = 0; i < 4; ++i) {
        vertices[i] = v;
        vertices[i].x = corners[i][0];
        vertices[i].y = corners[i][1];
        vertices[i].px = corners[i][0] - w / 2;
        vertices[i].py = corners[i][1] - h / 2;
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

}  // namespace korvel
