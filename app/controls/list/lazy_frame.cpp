/*
 * Tells the lazy content how long its viewport is, then runs the base class layout. The order
 * matters, since the body reads that extent when it picks the items to build.
 */
#include "controls/list/lazy_frame.h"

#include "controls/list/lazy_box.h"
#include "values/numbers.h"

namespace korvel {

LazyFrame::LazyFrame(QQmlEngine* engine, LazyBox* body, QQuickItem* parent)
    : BoundedAxisBox(engine, parent), body_(body) {}

QSizeF LazyFrame::performLayout(const LayoutConstraints& c) {
    body_->setViewport(body_->axis() == Axis::Vertical ? c.maxHeight : c.maxWidth);
    return BoundedAxisBox::performLayout(c);
}

bool hasExpand(const Control& control) {
    // "expand" only counts where the parent lets its children expand.
    const ControlPtr parent = control.parent();
    if (!parent || !parseBool(parent->property("_internals")["host_expanded"], false)) return false;
    const Value& v = control.property("expand");
    if (v.isBool()) return v.asBool();
    // A number counts when it is not zero; a missing value reads as 0.
    return parseDouble(v, 0.0) != 0;
}

}  // namespace korvel
