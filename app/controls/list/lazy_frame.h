// The root of a list or grid: holds the scrolling frame, tells the lazy content how far the viewport
// reaches along the axis (unbounded room: the collection shrinks to its content), and shows the
// collection's error where it needs bounded room across a horizontal axis and has none.
#pragma once

#include "rendering/kit/bounded_axis_box.h"

namespace korvel {

class LazyBox;

class LazyFrame : public BoundedAxisBox {
    Q_OBJECT
public:
    LazyFrame(QQmlEngine* engine, LazyBox* body, QQuickItem* parent = nullptr);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    LazyBox* body_;
};

// Whether a control has a non-zero "expand" (true, or a flex factor) in a parent that lets it expand.
bool hasExpand(const Control& control);

}  // namespace korvel
