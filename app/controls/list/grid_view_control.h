// "GridView": a scrolling grid built lazily, its cells in runs across the axis: a fixed count
// ("runs_count") or as many as a maximum cell extent allows ("max_extent", which wins), the cell's
// extent along the axis given by "child_aspect_ratio", "spacing" between rows and "run_spacing"
// between cells of a row. Scrolls like a list.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class LazyFrame;
class LazyGridBox;
class ScrollableControl;

class GridViewControl : public ControlRenderer {
public:
    explicit GridViewControl(ControlWidget& host);
    ~GridViewControl() override;
    void update() override;
    static void registerRenderer();

    LazyGridBox* body() const { return body_; }
    ScrollableControl* scrollable() const { return scrollable_.get(); }
    LazyFrame* frame() const { return frame_; }

private:
    LazyGridBox* body_ = nullptr;
    LazyFrame* frame_ = nullptr;
    std::unique_ptr<ScrollableControl> scrollable_;
};

}  // namespace korvel
