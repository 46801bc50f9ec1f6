/*
 * Places the children with a running y, in the order layoutChildren() gives them.
 */
#include "controls/search/stacked_column.h"

namespace korvel {

QSizeF StackedColumn::performLayout(const LayoutConstraints& c) {
    // An unbounded width cannot be filled, so the minimum is used.
    const double width = c.hasBoundedWidth() ? c.maxWidth : c.minWidth;
    double y = 0;
    for (LayoutItem* child : layoutChildren()) {
        const QSizeF s = child->layout({width, width, 0, kUnbounded});
        child->setPosition({0, y});
        y += s.height();
    }
    return c.constrain({width, y});
}

}  // namespace korvel
