/*
 * Keeps a shadow quad fitted around the parent item and hands its drawing data to the shared box
 * node. Parent size, elevation and outside resizes all lead to place(), which sets the geometry;
 * appearance changes only request a repaint. updatePaintNode() then turns the current state into a
 * ShadedBox, using the same margin as place(), so the two must stay in step.
 */
#include "controls/style/items/shadow_item.h"

#include <algorithm>

#include "controls/style/items/shadow_node.h"

namespace korvel {

ShadowItem::ShadowItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setZ(-1);
    setVisible(false);
    // The base constructor's parent change cannot reach this class's itemChange(), so the first
    // parent is followed by hand.
    followParent(parent);
}

void ShadowItem::setTheme(QObject* theme) {
    if (theme == theme_) return;
    disconnect(themeConnection_);
    theme_ = theme;
    // The levels are copied once per theme, while the color is read from the theme on every
    // color() call.
    levels_ = theme ? theme->property("elevationLevels").toList() : QVariantList();
    themeConnection_ = connectThemeProperty(theme, "shadow", this, "themeColorsChanged()");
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
    // An unset color equals no value, so setting the theme's current color still pins it against
    // later theme changes.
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

qreal ShadowItem::margin() const { return shadowMargin(elevation_); }

void ShadowItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemParentHasChanged) followParent(data.item);
    QQuickItem::itemChange(change, data);
}

void ShadowItem::followParent(QQuickItem* parent) {
    // Dropping the old notifiers first stops a former parent from triggering place().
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
    // setPosition() and setSize() each call geometryChange(), which would see a half-applied
    // geometry and call place() again without this guard. For a 100 by 40 parent at elevation 6,
    // the margin is 26 and the item becomes 152 by 92 at (-26, -26).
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
    const qreal m = margin();
    ShadedBox box;
    // Taking the margin off again gives the parent's rectangle in this item's coordinates.
    box.box = QRectF(m, m, std::max(0.0, width() - 2 * m), std::max(0.0, height() - 2 * m));
    box.radius = radius_;
    box.margin = m;
    box.key = keyShadowLayer(elevation_, levels_);
    box.ambient = ambientShadowLayer(elevation_, levels_);
    box.shadowColor = color();
    return updateShadedBoxNode(old, box);
}

}  // namespace korvel
