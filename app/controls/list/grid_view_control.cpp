/*
 * Nests three layers on the first update() and then feeds them the control's properties: a
 * LazyFrame as the root, the ScrollableControl's item inside it, and the LazyGridBox that is
 * scrolled. The settings and items go to the grid body first, and the scroll view is updated after
 * them. Body and scroll view must agree on axis and direction, so both are told at every update.
 */
#include "controls/list/grid_view_control.h"

#include "controls/list/lazy_frame.h"
#include "controls/list/lazy_grid_box.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "rendering/scrolling/scrollable_control.h"
#include "values/geometry.h"
#include "values/getters.h"
#include "values/numbers.h"

namespace korvel {

GridViewControl::GridViewControl(ControlWidget& host) : ControlRenderer(host) {}

GridViewControl::~GridViewControl() { scrollable_.reset(); }

void GridViewControl::registerRenderer() { KorvelCoreExtension::registerRenderer<GridViewControl>("GridViewControl"); }

void GridViewControl::update() {
    const Control& c = control();
    if (!body_) {
        body_ = new LazyGridBox(host());
        scrollable_ = std::make_unique<ScrollableControl>(host(), body_, Axis::Vertical);
        scrollable_->setScrollsItself(true);
        frame_ = new LazyFrame(context().engine(), body_);
        frame_->setContent(scrollable_->item());
        setRoot(frame_);
    }
    const bool horizontal = c.getBool("horizontal");
    const Axis axis = horizontal ? Axis::Horizontal : Axis::Vertical;
    body_->setAxis(axis);
    scrollable_->setAxis(axis);
    frame_->setRequirement(Axis::Vertical, QStringLiteral("Error displaying GridViewControl: height is unbounded."),
                           QStringLiteral("Set a fixed height, a non-zero expand, or place inside a control with "
                                          "bounded height."));
    // A vertical grid in unbounded height shrinks to its content, so only a horizontal one is
    // checked, and a non-zero expand turns the check off.
    frame_->setChecking(horizontal && !hasExpand(c));

    // max_extent has no default: left out, it reaches setCells() as none and runs_count decides
    // the columns.
    body_->setCells(int(parseInt(c.property("runs_count"), std::int64_t(1))), parseDouble(c.property("max_extent")),
                    parseDouble(c.property("child_aspect_ratio"), 1.0));
    body_->setSpacing(parseDouble(c.property("spacing"), 10.0), parseDouble(c.property("run_spacing"), 10.0));
    body_->setCacheExtent(parseDouble(c.property("cache_extent"), LazyBox::kDefaultCacheExtent));
    body_->setPadding(getEdgeInsets(c, "padding").value_or(QMarginsF()));
    body_->setReversed(c.getBool("reverse"));
    body_->setBuildAll(!c.getBool("build_controls_on_demand", true));
    body_->items().reset(c.property("controls"), c.mayHaveHiddenChildren());
    // Resetting the items does not ask for a layout by itself; without this call the old widgets
    // could stay on screen.
    body_->itemsChanged();

    scrollable_->update();
    if (ScrollBox* box = scrollable_->scrollBox()) box->setReversed(body_->reversed());
    if (ScrollBox* box = scrollable_->scrollBox())
        box->setClip(parseEnum<ClipBehavior>(c.property("clip_behavior"), ClipBehavior::HardEdge) !=
                     ClipBehavior::None);
}

}  // namespace korvel
