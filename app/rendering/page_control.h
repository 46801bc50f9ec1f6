// The "Page" control: the application shell. Shows the page's views on top of each other, the last one
// on top (only the last is visible; route transitions are not animated), sets the window title from
// "title" and the window background from "bgcolor".
#pragma once

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class StackBox;

class PageControl : public ControlRenderer {
public:
    explicit PageControl(ControlWidget& host);
    ~PageControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;

    static void registerRenderer();

private:
    std::unique_ptr<ChildWidgets> views_;
    StackBox* stack_ = nullptr;
};

}  // namespace korvel
