/*
 * Feeds a rounded surface's properties into one ShadedBox and has updateShadedBoxNode draw it. The
 * setters only store values and request a repaint through assign(). updatePaintNode then reads the
 * whole state at once, so the enabled state and the size, which have no setter here, request their
 * own repaints.
 */
#include "controls/style/items/surface_item.h"

#include "controls/style/items/shadow_node.h"

namespace korvel {

SurfaceItem::SurfaceItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void SurfaceItem::setTheme(QObject* theme) {
    if (theme == theme_) return;
    // Must come before the connection is overwritten, or the previous theme's notifier would keep
    // calling this item.
    disconnect(themeConnection_);
    theme_ = theme;
    levels_ = theme ? theme->property("elevationLevels").toList() : QVariantList();
    themeConnection_ = connectThemeProperty(theme, "disabledSurfaceColor", this, "themeColorsChanged()");
    emit themeChanged();
    update();
}

void SurfaceItem::themeColorsChanged() {
    // An enabled surface paints containerColor_, so the theme's disabled color matters only while
    // disabled.
    if (!isEnabled()) update();
}

template <class T>
void SurfaceItem::assign(T& member, const T& value, void (SurfaceItem::*changed)()) {
    // Stops repeated writes from notifying or repainting. The member is stored before the signal,
    // so a handler reads the new value.
    if (member == value) return;
    member = value;
    emit(this->*changed)();
    update();
}

void SurfaceItem::setContainerColor(const QColor& color) {
    assign(containerColor_, color, &SurfaceItem::containerColorChanged);
}
void SurfaceItem::setElevation(qreal elevation) { assign(elevation_, elevation, &SurfaceItem::elevationChanged); }
void SurfaceItem::setOutlineColor(const QColor& color) {
    assign(outlineColor_, color, &SurfaceItem::outlineColorChanged);
}
void SurfaceItem::setOutlineWidth(qreal width) { assign(outlineWidth_, width, &SurfaceItem::outlineWidthChanged); }
void SurfaceItem::setCornerRadius(qreal radius) { assign(cornerRadius_, radius, &SurfaceItem::cornerRadiusChanged); }
void SurfaceItem::setShadowColor(const QColor& color) { assign(shadowColor_, color, &SurfaceItem::shadowColorChanged); }

void SurfaceItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemEnabledHasChanged) update();
    QQuickItem::itemChange(change, data);
}

void SurfaceItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the node as it is, because the box is in item coordinates.
    if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* SurfaceItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const bool enabled = isEnabled();
    // Elevation 0 gives both layers alpha 0, so a disabled surface at elevation 3 gets margin 1
    // instead of shadowMargin(3).
    const qreal elevation = enabled ? elevation_ : 0;
    ShadedBox box;
    box.box = QRectF(0, 0, width(), height());
    box.radius = cornerRadius_;
    box.key = keyShadowLayer(elevation, levels_);
    box.ambient = ambientShadowLayer(elevation, levels_);
    // Without a shadow the quad only reaches past the box by the antialiased edge's outer half.
    box.margin = box.key[3] > 0 || box.ambient[3] > 0 ? shadowMargin(elevation) : 1;
    box.shadowColor = shadowColor_;
    box.fill = enabled || !theme_ ? containerColor_ : theme_->property("disabledSurfaceColor").value<QColor>();
    box.outline = outlineColor_;
    box.outlineWidth = outlineWidth_;
    return updateShadedBoxNode(old, box);
}

}  // namespace korvel
