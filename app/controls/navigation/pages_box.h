// Pages side by side along an axis, each taking a fraction of the box's extent, shown at a fractional
// page position: page i starts (i - position) pages from the centred first page. Only the pages that
// show (and their neighbours) are laid out and visible.
#pragma once

#include <vector>

#include "rendering/layout/layout_item.h"
#include "values/enums.h"

namespace korvel {

class PagesBox : public LayoutItem {
    Q_OBJECT
public:
    explicit PagesBox(QQuickItem* parent = nullptr);

    void setPages(std::vector<LayoutItem*> pages);
    void setAxis(Axis axis);
    void setFraction(double fraction);
    void setPagePosition(double position);
    double pagePosition() const { return position_; }
    // The extent of one page along the axis.
    double pageExtent() const;
    Axis axis() const { return axis_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    void place();
    Axis axis_ = Axis::Horizontal;
    double fraction_ = 1;
    double position_ = 0;
    // The range of pages laid out at the last layout.
    int laidFrom_ = 0, laidTo_ = -1;
};

}  // namespace korvel
