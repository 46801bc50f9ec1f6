// "Stack": layers, first at the bottom. Children with "left", "top", "right" or "bottom" are placed at
// those distances from the stack's edges; the others are aligned and size the stack.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class StackBox;

class StackControl : public ControlRenderer {
public:
    explicit StackControl(ControlWidget& host);
    ~StackControl() override;
    void update() override;

private:
    std::unique_ptr<ChildWidgets> children_;
    StackBox* box_ = nullptr;
};

}  // namespace korvel
