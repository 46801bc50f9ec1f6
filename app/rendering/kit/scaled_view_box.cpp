/*
 * Sizes the view to its implicit size and scales it to the tight dimensions, or leaves the work to
 * ImplicitSizeBox when scaling does not apply.
 */
#include "rendering/kit/scaled_view_box.h"

#include <QQuickItem>
#include <algorithm>

namespace korvel {

ScaledViewBox::ScaledViewBox(QQuickItem* parent) : ImplicitSizeBox(parent) {}

void ScaledViewBox::setScaleToFit(bool scale) {
    if (scale != scaleToFit_) scaleToFit_ = scale, markNeedsLayout();
}

QSizeF ScaledViewBox::performLayout(const LayoutConstraints& c) {
    QQuickItem* view = item();
    if (!scaleToFit_ || !view || (!c.hasTightWidth() && !c.hasTightHeight())) {
        // An earlier pass may have left another scale on the view.
        if (view) view->setScale(1);
        return ImplicitSizeBox::performLayout(c);
    }
    // At least 1, so the divisions below never divide by zero.
    const double iw = std::max(1.0, view->implicitWidth());
    view->setWidth(iw);
    // Read after the width is set, since an implicit height can depend on it.
    const double ih = std::max(1.0, view->implicitHeight());
    view->setHeight(ih);
    double sx = c.hasTightWidth() ? c.maxWidth / iw : 0;
    double sy = c.hasTightHeight() ? c.maxHeight / ih : 0;
    if (!c.hasTightWidth()) sx = sy;
    if (!c.hasTightHeight()) sy = sx;
    view->setTransformOrigin(QQuickItem::TopLeft);
    if (sx == sy) {
        view->setScale(sx);
    } else {
        // A non-uniform fill: scale by the smaller factor and stretch the view along the other axis, so the
        // view fills the box exactly.
        const double s = std::min(sx, sy);
        // For a 40 by 20 view in a tight 80 by 60, sx is 2 and sy is 3: the scale is 2 and the
        // height becomes 30, which draws as 60.
        view->setScale(s);
        if (sx > sy)
            view->setWidth(c.maxWidth / s);
        else
            view->setHeight(c.maxHeight / s);
    }
    return c.constrain({iw * sx, ih * sy});
}

}  // namespace korvel
