// Containers for tests of the wrappers: "TestColumn" (a column of "controls") and "TestStack" (a stack
// of "controls"), served by a test extension asked before the core one.
#pragma once

#include "rendering/child_widgets.h"
#include "rendering/control_renderer.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_extension.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/stack_box.h"

namespace korvel::test {

template <class Box>
class TestContainer : public ControlRenderer {
public:
    explicit TestContainer(ControlWidget& host) : ControlRenderer(host), children_(host) {}
    void update() override {
        if (!box_) {
            if constexpr (std::is_same_v<Box, FlexBox>)
                box_ = new FlexBox(Axis::Vertical);
            else
                box_ = new Box();
            setRoot(box_);
        }
        const auto& widgets = children_.buildWidgets(control(), "controls", box_);
        box_->setLayoutChildren({widgets.begin(), widgets.end()});
    }

private:
    Box* box_ = nullptr;
    ChildWidgets children_;
};

class TestExtension : public KorvelExtension {
public:
    std::unique_ptr<ControlRenderer> createWidget(const std::shared_ptr<const ControlKey>&,
                                                  ControlWidget& host) override {
        if (host.control()->type() == "TestColumn") return std::make_unique<TestContainer<FlexBox>>(host);
        if (host.control()->type() == "TestStack") return std::make_unique<TestContainer<StackBox>>(host);
        return nullptr;
    }
};

}  // namespace korvel::test
