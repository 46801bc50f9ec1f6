#include "controls/layout/flex_controls.h"

#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/layout/flex_box.h"
#include "rendering/scrolling/scrollable_control.h"
#include "values/numbers.h"

namespace korvel {

bool rendererRightToLeft(const ControlWidget& host) {
    // The host's own wrappers read "rtl" only after the renderer's update, so read it here.
    if (auto own = host.control()->getOptionalBool("rtl")) return *own;
    return host.logicalParent() && host.logicalParent()->isRightToLeft();
}

FlexControl::FlexControl(ControlWidget& host, Axis axis)
    : ControlRenderer(host), axis_(axis), children_(std::make_unique<ChildWidgets>(host)) {}

FlexControl::~FlexControl() {
    // Child widgets live inside the body; they go first, with their subscriptions.
    children_.reset();
    scrollable_.reset();
}

void FlexControl::update() {
    const Control& c = control();
    if (!body_) {
        body_ = new FlexBox(axis_);
        scrollable_ = std::make_unique<ScrollableControl>(host(), body_, axis_);
        setRoot(scrollable_->item());
    }
    const bool vertical = axis_ == Axis::Vertical;
    const bool wrap = c.getBool("wrap");
    body_->setWrap(wrap);
    body_->setSpacing(parseDouble(c.property("spacing"), 10.0));
    body_->setMainAxisAlignment(parseEnum<MainAxisAlignment>(c.property("alignment"), MainAxisAlignment::Start));

    const CrossAxisAlignment crossDefault = vertical ? CrossAxisAlignment::Start : CrossAxisAlignment::Center;
    CrossAxisAlignment cross = parseEnum<CrossAxisAlignment>(
        c.property(vertical ? "horizontal_alignment" : "vertical_alignment"), crossDefault);
    // Runs know only start, end and center.
    if (wrap && (cross == CrossAxisAlignment::Stretch || cross == CrossAxisAlignment::Baseline)) cross = crossDefault;
    body_->setCrossAxisAlignment(cross);
    body_->setMainAxisMax(!c.getBool("tight"));
    body_->setRunSpacing(parseDouble(c.property("run_spacing"), 10.0));
    body_->setRunAlignment(parseEnum<MainAxisAlignment>(c.property("run_alignment"), MainAxisAlignment::Start));
    body_->setIntrinsicCross(c.getBool(vertical ? "intrinsic_width" : "intrinsic_height"));
    body_->setRightToLeft(rendererRightToLeft(host()));

    // Runs grow along the cross axis, so a wrapping body scrolls across.
    const Axis scrollAxis = wrap ? (vertical ? Axis::Horizontal : Axis::Vertical) : axis_;
    scrollable_->setAxis(scrollAxis);
    scrollable_->update();

    const auto& widgets = children_->buildWidgets(c, "controls", body_);
    body_->setLayoutChildren({widgets.begin(), widgets.end()});
}

}  // namespace korvel
