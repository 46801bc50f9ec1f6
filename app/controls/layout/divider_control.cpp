/*
 * Lays out and paints a divider line. The renderer's update resolves the properties into one style
 * and hands it to the item, which compares it with the last one and requests layout or repainting
 * as needed. Layout sizes the whole strip; painting then derives the line from that final size.
 */
#include "controls/layout/divider_control.h"

#include <QSGNode>

#include "controls/layout/flex_controls.h"
#include "controls/layout/line_nodes.h"
#include "rendering/control_widget.h"
#include "values/color.h"
#include "values/numbers.h"
#include "values/theme.h"

namespace korvel {

DividerItem::DividerItem(bool vertical, QQuickItem* parent) : LayoutItem(parent), vertical_(vertical) {
    setFlag(ItemHasContents, true);
}

void DividerItem::setStyle(const Style& s) {
    if (s == style_) return;
    // Compared before style_ is overwritten. Thickness, color, radius and direction move or
    // recolor the line inside the strip, so they need a repaint but no layout.
    const bool relayout = s.extent != style_.extent || s.leadingIndent != style_.leadingIndent ||
                          s.trailingIndent != style_.trailingIndent;
    style_ = s;
    if (relayout) markNeedsLayout();
    update();
}

QSizeF DividerItem::performLayout(const LayoutConstraints& c) {
    const double indents = style_.leadingIndent + style_.trailingIndent;
    if (vertical_) {
        // With no bound to fill, the length shrinks to the indents: 8 and 8 give a strip 16 long
        // and a line of length 0, unless the minimum constraint is larger.
        const double h = c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(indents);
        return {c.constrainWidth(style_.extent), h};
    }
    const double w = c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(indents);
    return {w, c.constrainHeight(style_.extent)};
}

QRectF DividerItem::lineRect() const {
    const double t = style_.thickness;
    if (vertical_) {
        const double len = std::max(0.0, height() - style_.leadingIndent - style_.trailingIndent);
        return {(width() - t) / 2, style_.leadingIndent, t, len};
    }
    // A width of 200 with indents 20 and 10 gives a length of 170, starting at x = 20, or at 10 in
    // right-to-left. Indents larger than the width give 0 rather than a negative length.
    const double len = std::max(0.0, width() - style_.leadingIndent - style_.trailingIndent);
    // The leading indent is at the start: the right in right-to-left text.
    const double x = style_.rightToLeft ? style_.trailingIndent : style_.leadingIndent;
    return {x, (height() - t) / 2, len, t};
}

QSGNode* DividerItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QRectF r = lineRect();
    if (r.isEmpty() || !style_.color.isValid() || style_.color.alpha() == 0) {
        // Returning null doesn't free the previous node, so it is deleted here.
        delete old;
        return nullptr;
    }
    return filledRectNode(old, r, style_.radius, style_.color);
}

void DividerControl::update() {
    const Control& c = control();
    if (!item_) {
        item_ = new DividerItem(vertical_);
        setRoot(item_);
    }
    const Theme& theme = host().theme();
    const ComponentTheme& dt = theme.component(Component::Divider);
    // Gives the fallback for a property the control leaves unset: the divider theme's value if it
    // has one, else def.
    auto themed = [&](const char* field, double def) {
        const double* v = dt.get<double>(field);
        return v ? *v : def;
    };
    DividerItem::Style s;
    s.extent = parseDouble(c.property(vertical_ ? "width" : "height"), themed("space", 16.0));
    s.thickness = parseDouble(c.property("thickness"), themed("thickness", 1.0));
    s.leadingIndent = parseDouble(c.property("leading_indent"), themed("leading_indent", 0.0));
    s.trailingIndent = parseDouble(c.property("trailing_indent"), themed("trailing_indent", 0.0));
    const QColor* themeColor = dt.get<QColor>("color");
    s.color =
        parseColor(c.property("color"), &theme).value_or(themeColor ? *themeColor : theme.colorScheme.outlineVariant);
    s.radius = parseBorderRadius(c.property("radius"), BorderRadius{}).value();
    s.rightToLeft = rendererRightToLeft(host());
    item_->setStyle(s);
}

}  // namespace korvel
