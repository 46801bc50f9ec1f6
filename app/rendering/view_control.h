// The "View" control: one screen of the page, a column of its "controls" with spacing, padding and
// alignments over its background; the column scrolls vertically when "scroll" is set. App bar, drawers,
// bottom bar and floating button are not shown yet.
#pragma once

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class FlexBox;
class ScrollBox;
class ViewBody;

class ViewControl : public ControlRenderer {
public:
    explicit ViewControl(ControlWidget& host);
    ~ViewControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;

    static void registerRenderer();

private:
    void build(bool scroll);

    std::unique_ptr<ChildWidgets> children_;
    ViewBody* body_ = nullptr;
    ScrollBox* scroll_ = nullptr;
    FlexBox* column_ = nullptr;
};

}  // namespace korvel
