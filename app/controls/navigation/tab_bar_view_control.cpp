/*
 * Binds a strip of pages to the enclosing tab set's TabController in both directions. update()
 * nests the pages in a swipe box inside a frame that reports unbounded height, then hands over the
 * child widgets and the current position. Swipes never move the pages directly: they call drag()
 * and endDrag() on the controller, whose valueChanged signal moves the PagesBox, and with it
 * anything else that follows the same controller.
 */
#include "controls/navigation/tab_bar_view_control.h"

#include <cmath>

#include "controls/list/lazy_frame.h"
#include "controls/list/swipe_box.h"
#include "controls/navigation/pages_box.h"
#include "controls/navigation/tabs_control.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/kit/bounded_axis_box.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/enums.h"
#include "values/numbers.h"

namespace korvel {

TabBarViewControl::TabBarViewControl(ControlWidget& host)
    : ControlRenderer(host), children_(std::make_unique<ChildWidgets>(host)) {}

TabBarViewControl::~TabBarViewControl() { children_.reset(); }

void TabBarViewControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<TabBarViewControl>("TabBarViewControl");
}

void TabBarViewControl::update() {
    const Control& c = control();
    if (!frame_) {
        frame_ = new BoundedAxisBox(context().engine());
        frame_->setRequirement(Axis::Vertical, QStringLiteral("Error displaying TabBarView: height is unbounded."),
                               QStringLiteral("Set a fixed height, a non-zero expand, or place it inside a control "
                                              "with bounded height."));
        pages_ = new PagesBox();
        swipe_ = new SwipeBox();
        pages_->setParentItem(swipe_);
        swipe_->setLayoutChildren({pages_});
        frame_->setContent(swipe_);
        // A swipe drags the selection's position; the release settles on a page (one "change").
        swipe_->onMove = [this](double delta) {
            // Turns pixels into pages, with the sign reversed because dragging right goes back: a
            // delta of 80 over pages of 320 takes the value from 1 to 0.75. An extent of 0, as
            // before the first layout, is skipped to avoid dividing by it.
            const double extent = pages_->pageExtent();
            if (controller_ && extent > 0) controller_->drag(controller_->value() - delta / extent);
        };
        swipe_->onEnd = [this](double velocity) {
            if (!controller_) return;
            const double at = controller_->value();
            // A slow release goes to the nearest page, a fast one to the next page in its
            // direction: at 1.2, a velocity of -400 gives 2 instead of 1. The slack of 0.01 keeps
            // a position of 1.005 on page 1. Results out of range are clamped by the controller.
            int page = int(std::lround(at));
            if (velocity < -300) page = int(std::ceil(at - 0.01));
            if (velocity > 300) page = int(std::floor(at + 0.01));
            controller_->endDrag(page);
        };
        setRoot(frame_);
    }
    // The height check is off for a control that expands.
    frame_->setChecking(!hasExpand(c));
    TabsControl* tabs = TabsControl::enclosing(host());
    if (!tabs) throw KorvelError("TabBarView must be used within a Tabs control");
    TabController* controller = &tabs->controller();
    // Connecting only when the controller changes keeps repeated updates from adding duplicate
    // handlers.
    if (controller != controller_) {
        controller_ = controller;
        QObject::connect(controller, &TabController::valueChanged, pages_,
                         [this](double v) { pages_->setPagePosition(v); });
        QObject::connect(controller, &TabController::lengthChanged, pages_, [this] { host().scheduleUpdate(); });
    }
    pages_->setFraction(parseDouble(c.property("viewport_fraction"), 1.0));
    pages_->setClip(parseEnum<ClipBehavior>(c.property("clip_behavior"), ClipBehavior::HardEdge) != ClipBehavior::None);
    const auto& widgets = children_->buildWidgets(c, "controls", pages_);
    pages_->setPages({widgets.begin(), widgets.end()});
    // Needed on each update, because valueChanged reports only later changes and a new controller
    // may already stand on another page.
    pages_->setPagePosition(controller->value());
    if (int(widgets.size()) != controller->length())
        throw KorvelError("TabBarView has " + std::to_string(widgets.size()) +
                          " pages, but its Tabs control has length " + std::to_string(controller->length()));
}

}  // namespace korvel
