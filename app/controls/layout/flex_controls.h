// "Column" and "Row": children in a vertical or horizontal run, or wrapped into runs, optionally
// scrolling (a wrapping column scrolls horizontally, a wrapping row vertically).
#pragma once

#include <memory>

#include "rendering/control_renderer.h"
#include "values/enums.h"

namespace korvel {

class ChildWidgets;
class FlexBox;
class ScrollableControl;

class FlexControl : public ControlRenderer {
public:
    FlexControl(ControlWidget& host, Axis axis);
    ~FlexControl() override;
    void update() override;

    FlexBox* body() const { return body_; }
    ScrollableControl* scrollable() const { return scrollable_.get(); }

private:
    Axis axis_;
    std::unique_ptr<ChildWidgets> children_;
    FlexBox* body_ = nullptr;
    std::unique_ptr<ScrollableControl> scrollable_;
};

class ColumnControl : public FlexControl {
public:
    explicit ColumnControl(ControlWidget& host) : FlexControl(host, Axis::Vertical) {}
};

class RowControl : public FlexControl {
public:
    explicit RowControl(ControlWidget& host) : FlexControl(host, Axis::Horizontal) {}
};

// Text direction in force for a renderer's own layout: the control's "rtl", else its ancestors'.
bool rendererRightToLeft(const ControlWidget& host);

}  // namespace korvel
