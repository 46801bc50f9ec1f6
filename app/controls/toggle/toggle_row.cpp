/*
 * Places the toggle's box and an optional label side by side and turns left clicks that reach the
 * row into onClick. The setters ask for a new layout; performLayout then measures the toggle
 * first, offers the label the width left over and centres both vertically.
 */
#include "controls/toggle/toggle_row.h"

#include <QMouseEvent>

namespace korvel {

ToggleRow::ToggleRow(QQuickItem* parent) : LayoutItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }

void ToggleRow::setItems(LayoutItem* toggle, LayoutItem* label, bool labelFirst) {
    toggle_ = toggle;
    label_ = label;
    labelFirst_ = labelFirst;
    std::vector<LayoutItem*> children;
    if (toggle) children.push_back(toggle);
    if (label) children.push_back(label);
    setLayoutChildren(std::move(children));
    markNeedsLayout();
}

void ToggleRow::setSpacing(double spacing) {
    if (spacing != spacing_) spacing_ = spacing, markNeedsLayout();
}

void ToggleRow::setFillWidth(bool fill) {
    if (fill != fill_) fill_ = fill, markNeedsLayout();
}

QSizeF ToggleRow::performLayout(const LayoutConstraints& c) {
    // Without a label control the toggle's box takes the row's constraints as they are (it scales to a
    // tight size).
    if (!label_) {
        if (!toggle_) return c.smallest();
        const QSizeF s = toggle_->layout(c);
        toggle_->setPosition({0, 0});
        return s;
    }
    const LayoutConstraints loose{0, c.maxWidth, 0, c.maxHeight};
    const QSizeF t = toggle_ ? toggle_->layout(loose) : QSizeF();
    const double gap = label_ && toggle_ ? spacing_ : 0;
    LayoutConstraints rest = loose;
    // With a maximum width of 200, a toggle 72 wide and a gap of 8, the label gets at most 120.
    // The floor of 0 keeps the limit from going negative in a narrow row.
    if (c.hasBoundedWidth()) rest.maxWidth = std::max(0.0, c.maxWidth - t.width() - gap);
    const QSizeF l = label_ ? label_->layout(rest) : QSizeF();
    const double height = c.constrainHeight(std::max(t.height(), l.height()));
    const double width = c.constrainWidth(fill_ && c.hasBoundedWidth() ? c.maxWidth : t.width() + gap + l.width());
    double x = 0;
    const auto put = [&](LayoutItem* item, QSizeF s) {
        if (!item) return;
        item->setPosition({x, (height - s.height()) / 2});
        x += s.width() + gap;
    };
    if (labelFirst_) {
        put(label_, l);
        // A filled row pushes the toggle to its far edge: at width 300 a toggle 72 wide starts at
        // 228. Otherwise it follows the label and gap.
        if (toggle_) toggle_->setPosition({fill_ && c.hasBoundedWidth() ? width - t.width() : x, (height - t.height()) / 2});
    } else {
        put(toggle_, t);
        put(label_, l);
    }
    return {width, height};
}

// Accepting the press makes the row receive the matching release.
void ToggleRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ToggleRow::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the row before letting go cancels the click.
    if (contains(event->position()) && onClick) onClick();
}

}  // namespace korvel
