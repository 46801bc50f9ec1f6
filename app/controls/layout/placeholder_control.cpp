/*
 * Draws a crossed box over optional content. The item handles layout while a child item of its own
 * paints the lines, because an item's own painting would lie beneath its children. Style and size
 * changes on the owner are therefore passed on as updates of that child. The renderer sets the
 * style first and then builds the content inside the item.
 */
#include "controls/layout/placeholder_control.h"

#include <QSGNode>

#include "controls/layout/line_nodes.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "values/color.h"
#include "values/numbers.h"
#include "values/theme.h"

namespace korvel {

// The outline and diagonals, drawn over the content.
class PlaceholderItem::Lines : public QQuickItem {
public:
    explicit Lines(PlaceholderItem* owner) : QQuickItem(owner), owner_(owner) {
        setFlag(ItemHasContents, true);
        // Content at the default z of 0 stays beneath the lines whatever order the children were
        // added in.
        setZ(1);
    }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        const QRectF r = boundingRect();
        const PlaceholderItem::Style& s = owner_->style();
        if (r.isEmpty() || s.strokeWidth <= 0) {
            delete old;
            return nullptr;
        }
        // Edges extended by half a stroke so that the corners are closed.
        const double h = s.strokeWidth / 2;
        // For a 100 by 50 box with stroke 2, the top edge runs from x = -1 to 101 and covers the
        // corner squares the vertical edges leave open. Strokes are centred on the bounds, so half
        // their width falls outside the item.
        const std::vector<QLineF> lines{
            {r.left() - h, r.top(), r.right() + h, r.top()},
            {r.right(), r.top(), r.right(), r.bottom()},
            {r.right() + h, r.bottom(), r.left() - h, r.bottom()},
            {r.left(), r.bottom(), r.left(), r.top()},
            {r.topLeft(), r.bottomRight()},
            {r.bottomLeft(), r.topRight()},
        };
        return strokeNode(old, lines, s.strokeWidth, s.color);
    }

private:
    // Also the parent, so it outlives this item; its style is read afresh at each paint.
    PlaceholderItem* owner_;
};

PlaceholderItem::PlaceholderItem(QQuickItem* parent) : LayoutItem(parent), lines_(new Lines(this)) {}

void PlaceholderItem::setStyle(const Style& s) {
    if (s == style_) return;
    // Only the fallback sizes affect layout; color and stroke width need just a repaint of the
    // lines.
    const bool relayout = s.fallbackWidth != style_.fallbackWidth || s.fallbackHeight != style_.fallbackHeight;
    style_ = s;
    if (relayout) markNeedsLayout();
    lines_->update();
}

QSizeF PlaceholderItem::performLayout(const LayoutConstraints& outer) {
    // Unbounded axes are limited to the fallback size.
    LayoutConstraints c = outer;
    // Taking the larger value keeps the maximum from dropping below the minimum: a minimum of 500
    // with a fallback of 400 gives 500.
    if (!c.hasBoundedWidth()) c.maxWidth = std::max(c.minWidth, style_.fallbackWidth);
    if (!c.hasBoundedHeight()) c.maxHeight = std::max(c.minHeight, style_.fallbackHeight);
    if (layoutChildren().empty()) return c.biggest();
    LayoutItem* child = layoutChildren().front();
    // The child gets the limited constraints too, so content that fills its space stays finite on
    // an unbounded axis.
    const QSizeF s = child->layout(c);
    child->setPosition({0, 0});
    return s;
}

void PlaceholderItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    LayoutItem::geometryChange(newGeometry, oldGeometry);
    // The lines item isn't part of layoutChildren, so nothing else here gives it a size.
    lines_->setSize(newGeometry.size());
    lines_->update();
}

PlaceholderControl::PlaceholderControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

// Defined here because ChildWidgets is only forward-declared in the header, and unique_ptr needs
// the full type to delete it.
PlaceholderControl::~PlaceholderControl() { content_.reset(); }

void PlaceholderControl::update() {
    const Control& c = control();
    if (!item_) {
        item_ = new PlaceholderItem();
        setRoot(item_);
    }
    PlaceholderItem::Style s;
    s.color = parseColor(c.property("color"), &host().theme()).value_or(QColor(0x45, 0x5A, 0x64));
    s.strokeWidth = parseDouble(c.property("stroke_width"), 2.0);
    s.fallbackWidth = parseDouble(c.property("fallback_width"), 400.0);
    s.fallbackHeight = parseDouble(c.property("fallback_height"), 400.0);
    item_->setStyle(s);
    ControlWidget* content = content_->buildWidget(c, "content", item_);
    if (content)
        item_->setLayoutChildren({content});
    else
        item_->setLayoutChildren({});
}

}  // namespace korvel
