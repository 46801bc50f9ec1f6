/*
 * Reads the stack's settings into a StackBox that is created on the first update() and reused
 * after that. The child widgets are built with the box as their parent, so it has to exist before
 * children_ is asked for them; they are then handed over as its layout children.
 */
#include "controls/layout/stack_control.h"

#include "controls/layout/flex_controls.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/layout/stack_box.h"
#include "values/enums.h"
#include "values/geometry.h"

namespace korvel {

StackControl::StackControl(ControlWidget& host)
    : ControlRenderer(host), children_(std::make_unique<ChildWidgets>(host)) {}

StackControl::~StackControl() { children_.reset(); }

void StackControl::update() {
    const Control& c = control();
    if (!box_) {
        box_ = new StackBox();
        setRoot(box_);
    }
    // The default is the top start corner: top right in right-to-left text.
    const Alignment topStart = rendererRightToLeft(host()) ? Alignment{1, -1} : Alignment::topLeft();
    box_->setAlignment(parseAlignment(c.property("alignment"), topStart).value());
    box_->setFit(parseEnum<StackFit>(c.property("fit"), StackFit::Loose));
    // Reduced to on or off: a missing value counts as HardEdge, so the stack clips unless told
    // None.
    box_->setClip(parseEnum<ClipBehavior>(c.property("clip_behavior"), ClipBehavior::HardEdge) != ClipBehavior::None);
    const auto& widgets = children_->buildWidgets(c, "controls", box_);
    box_->setLayoutChildren({widgets.begin(), widgets.end()});
}

}  // namespace korvel
