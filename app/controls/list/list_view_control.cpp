/*
 * Turns the properties of a list control into a scrolling lazy list. The first update creates the
 * body, the scrolling part around it and the frame that holds both; each update then passes the
 * current properties on. The prototype comes last, because it may be made from the first of the
 * items that were just handed to the body.
 */
#include "controls/list/list_view_control.h"

#include "controls/list/lazy_frame.h"
#include "controls/list/lazy_list_box.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "rendering/scrolling/scrollable_control.h"
#include "values/color.h"
#include "values/geometry.h"
#include "values/getters.h"
#include "values/numbers.h"
#include "values/theme.h"

namespace korvel {

ListViewControl::ListViewControl(ControlWidget& host)
    : ControlRenderer(host), prototype_(std::make_unique<ChildWidgets>(host)) {}

// Defined here because the header only declares the held types, and deleting them needs their full
// definitions. The prototype's widgets go before the scrolling part.
ListViewControl::~ListViewControl() {
    prototype_.reset();
    scrollable_.reset();
}

void ListViewControl::registerRenderer() { KorvelCoreExtension::registerRenderer<ListViewControl>("ListViewControl"); }

// Writes each key again on every call, with its default when it is missing, so a property that was
// removed does not leave its old value behind.
void applyListKeys(const Control& c, const Theme& theme, LazyListBox& body, ScrollableControl& scrollable,
                   LazyFrame& frame, const char* controlName) {
    const bool horizontal = c.getBool("horizontal");
    const Axis axis = horizontal ? Axis::Horizontal : Axis::Vertical;
    body.setAxis(axis);
    scrollable.setAxis(axis);
    frame.setRequirement(Axis::Vertical,
                         QStringLiteral("Error displaying %1: height is unbounded.").arg(QLatin1String(controlName)),
                         QStringLiteral("Set a fixed height, a non-zero expand, or place inside a control with "
                                        "bounded height."));
    // Height is the cross axis of a horizontal list, so only that direction is checked, and only
    // when the control has no expand.
    frame.setChecking(horizontal && !hasExpand(c));

    const double spacing = parseDouble(c.property("spacing"), 0.0);
    body.setSpacing(spacing);
    const double thickness = parseDouble(c.property("divider_thickness"), 0.0);
    const QColor* themed = theme.component(Component::Divider).get<QColor>("color");
    body.setDivider(thickness, themed ? *themed : theme.colorScheme.outlineVariant);
    body.setItemExtent(parseDouble(c.property("item_extent")));
    body.setCacheExtent(parseDouble(c.property("cache_extent"), LazyBox::kDefaultCacheExtent));
    body.setPadding(getEdgeInsets(c, "padding").value_or(QMarginsF()));
    const bool reverse = c.getBool("reverse");
    body.setReversed(reverse);
    body.setBuildAll(!c.getBool("build_controls_on_demand", true));
    // The new items must be in place before the body is told, because it looks up its anchor by
    // key among them.
    body.items().reset(c.property("controls"), c.mayHaveHiddenChildren());
    body.itemsChanged();

    scrollable.update();
    if (ScrollBox* box = scrollable.scrollBox()) box->setReversed(reverse);
    if (ScrollBox* box = scrollable.scrollBox())
        box->setClip(parseEnum<ClipBehavior>(c.property("clip_behavior"), ClipBehavior::HardEdge) !=
                     ClipBehavior::None);
}

void ListViewControl::update() {
    const Control& c = control();
    // Built once and kept, so the scroll position and the item widgets outlive a property update.
    if (!body_) {
        body_ = new LazyListBox(host());
        scrollable_ = std::make_unique<ScrollableControl>(host(), body_, Axis::Vertical);
        scrollable_->setScrollsItself(true);
        frame_ = new LazyFrame(context().engine(), body_);
        frame_->setContent(scrollable_->item());
        setRoot(frame_);
    }
    applyListKeys(c, theme(), *body_, *scrollable_, *frame_, "ListViewControl");

    // The prototype: "prototype_item", else the first item when "first_item_prototype".
    ControlWidget* prototype = prototype_->buildWidget(c, "prototype_item", body_);
    if (!prototype && c.getBool("first_item_prototype") && !body_->items().empty()) {
        // The first item gets a second widget here, apart from the one the body builds for it, so
        // it can stay hidden while the item itself shows.
        const auto& widgets = prototype_->sync({body_->items().at(0)}, body_);
        prototype = widgets.empty() ? nullptr : widgets.front();
    } else if (!prototype) {
        // Reached without a prototype, and also for an empty list, so a prototype widget from an
        // earlier update does not linger.
        prototype_->clear();
    }
    body_->setPrototype(prototype);
}

}  // namespace korvel
