// "ListView": a scrolling list built lazily: only the items in the viewport and the cache extent around
// it are widgets, kept by key. Gaps between items ("spacing") can hold a divider line; a fixed
// "item_extent" or a prototype item (when there are no gaps) makes every position exact. Scrolls by
// itself, with the scroll modes, "scroll" events and "scroll_to" of the layout controls.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class LazyFrame;
class LazyListBox;
class ScrollableControl;

class ListViewControl : public ControlRenderer {
public:
    explicit ListViewControl(ControlWidget& host);
    ~ListViewControl() override;
    void update() override;
    static void registerRenderer();

    LazyListBox* body() const { return body_; }
    ScrollableControl* scrollable() const { return scrollable_.get(); }
    LazyFrame* frame() const { return frame_; }

private:
    LazyListBox* body_ = nullptr;
    LazyFrame* frame_ = nullptr;
    std::unique_ptr<ScrollableControl> scrollable_;
    std::unique_ptr<ChildWidgets> prototype_;
};

// Reads the list keys a list and a reorderable list share into the body and its scrolling frame.
void applyListKeys(const Control& control, const Theme& theme, LazyListBox& body, ScrollableControl& scrollable,
                   LazyFrame& frame, const char* controlName);

}  // namespace korvel
