/*
 * Lays out a vertical strip with a leading control, a group of destinations and a trailing control
 * over a painted surface. apply() stores the widths, alignment and extended flag in members, and
 * measure() and arrange() read them when the box is next laid out. Views and destinations are
 * paired by position, as are the click handlers that call choose(). A destination without a label
 * keeps its view hidden and shows an error item in its place; slot() hides that difference from
 * the layout, apart from how the two are sized.
 */
#include "controls/navigation/navigation_rail_control.h"

#include "controls/navigation/navigation_bar_control.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/error_control.h"
#include "rendering/kit/bounded_axis_box.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/enums.h"
#include "values/theme.h"

namespace korvel {

namespace {
constexpr double kTopGap = 8;          // above the leading control and between the parts
constexpr double kDestinationGap = 4;  // between destinations
}  // namespace

NavigationRailControl::NavigationRailControl(ControlWidget& host)
    : ValueControl(host),
      leading_(std::make_unique<ChildWidgets>(host)),
      trailing_(std::make_unique<ChildWidgets>(host)),
      watch_([this] { this->host().scheduleUpdate(); }) {}

// Both holders of child widgets are released before the other members. Their type is complete in
// this source file, which deleting them requires.
NavigationRailControl::~NavigationRailControl() {
    leading_.reset();
    trailing_.reset();
}

void NavigationRailControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<NavigationRailControl>("NavigationRailControl");
}

// Gives the item that stands at this position, the error if there is one. The index must be in
// range; destinationItem() checks it for outside callers.
QQuickItem* NavigationRailControl::slot(std::size_t index) const {
    const Destination& d = items_[index];
    if (d.error) return d.error;
    return d.view->item();
}

QQuickItem* NavigationRailControl::destinationItem(std::size_t index) const {
    return index < items_.size() ? slot(index) : nullptr;
}

// Starts from the minimum width of the current mode and widens to the widest destination: a
// minimum of 80 with a view 96 wide gives 96. The leading and trailing controls are then offered
// at most that width. A bounded height is filled whole.
QSizeF NavigationRailControl::measure(const LayoutConstraints& c) {
    double width = extended_ ? minExtendedWidth_ : minWidth_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].error) {
            // Error items are real layout items and must be laid out here, since arrange() reads
            // their height() without laying them out again.
            width = std::max(width, items_[i].error->layout(LayoutConstraints{0, c.maxWidth, 0, kUnbounded}).width());
            continue;
        }
        width = std::max(width, slot(i)->implicitWidth());
    }
    const LayoutConstraints part{0, std::max(width, 0.0), 0, kUnbounded};
    for (ChildWidgets* side : {leading_.get(), trailing_.get()})
        for (ControlWidget* w : side->widgets()) width = std::max(width, w->layout(part).width());
    return c.constrain({width, c.hasBoundedHeight() ? c.maxHeight : 0});
}

// Works downward from the top gap. At height 600 with a leading control 56 high, the group may
// start at 8 + 56 + 8 = 72. Three views of 56 with two gaps of 4 make a group of 176, so without a
// trailing control 600 - 72 - 176 = 352 is free.
void NavigationRailControl::arrange(QSizeF size) {
    double y = kTopGap;
    const LayoutConstraints part{0, size.width(), 0, kUnbounded};
    for (ControlWidget* w : leading_->widgets()) {
        const QSizeF s = w->layout(part);
        w->setPosition({(size.width() - s.width()) / 2, y});
        y += s.height() + kTopGap;
    }
    double group = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        group += (items_[i].error ? items_[i].error->height() : slot(i)->implicitHeight()) + (i ? kDestinationGap : 0);
    }
    double trailingHeight = 0;
    for (ControlWidget* w : trailing_->widgets()) trailingHeight += w->layout(part).height() + kTopGap;
    // The group moves between the leading control and the bottom by the alignment.
    const double free = std::max(0.0, size.height() - y - group - trailingHeight);
    // Maps -1..1 to 0..1 of the free space: with 352 free, -1 adds 0, 0 adds 176 and 1 adds 352.
    // Values outside are clamped, and when the parts don't fit, `free` is 0 and the alignment has
    // no effect.
    y += free * (std::clamp(groupAlignment_, -1.0, 1.0) + 1) / 2;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QQuickItem* item = slot(i);
        const double h = items_[i].error ? item->height() : item->implicitHeight();
        // Extended views fill the rail from x 0; otherwise each keeps its natural width, cut to
        // the rail's, and is centered.
        const double w = extended_ ? size.width() : std::min(size.width(), item->implicitWidth());
        item->setPosition({extended_ ? 0 : (size.width() - w) / 2, y});
        if (!items_[i].error) item->setSize({w, h});
        y += h + kDestinationGap;
    }
    // The loop has already added 4 after the last destination; adding 8 - 4 turns that into the
    // gap of 8 used between parts.
    y += kTopGap - kDestinationGap;
    // Their sizes come from the layout pass that summed `trailingHeight` above, so that pass has
    // to run first.
    for (ControlWidget* w : trailing_->widgets()) {
        w->setPosition({(size.width() - w->width()) / 2, y});
        y += w->height() + kTopGap;
    }
}

void NavigationRailControl::apply() {
    const Props p = props();
    if (!box_) {
        // The frame is the root and carries the message for an unbounded height; the bar's own box
        // sits inside it.
        frame_ = new BoundedAxisBox(context().engine());
        frame_->setRequirement(Axis::Vertical, QStringLiteral("Error displaying NavigationRail: height is unbounded."),
                               QStringLiteral("Either set a fixed \"height\" or nest NavigationRail inside expanded "
                                              "control or control with a fixed height."));
        box_ = new BarBox();
        frame_->setContent(box_);
        setRoot(frame_);
        surface_.create(context().engine(), QStringLiteral("BarSurface"), themeObject(), box_);
        box_->setBackground(surface_.item());
        box_->measure = [this](const LayoutConstraints& c) { return measure(c); };
        box_->arrange = [this](QSizeF size) { arrange(size); };
    }
    const Theme& theme = p.theme();
    surface_.setTheme(themeObject());
    surface_.override("containerColor", std::optional<QColor>(p.color("bgcolor", theme.colorScheme.surface)));
    surface_.override("elevation", p.number("elevation"));

    extended_ = p.flag("extended");
    minWidth_ = std::max(0.0, p.number("min_width", 80));
    minExtendedWidth_ = std::max(0.0, p.number("min_extended_width", 256));
    groupAlignment_ = p.number("group_alignment", -1);

    leading_->buildWidget(control(), "leading", box_);
    trailing_->buildWidget(control(), "trailing", box_);

    destinations_ = control().children("destinations");
    watch_.watch(destinations_);
    while (items_.size() > destinations_.size()) {
        // The entry owns its view but not the error item, which is therefore deleted before the
        // entry is popped.
        delete items_.back().error;
        items_.pop_back();
    }
    while (items_.size() < destinations_.size()) {
        const std::size_t index = items_.size();
        Destination d;
        d.view = std::make_unique<StyleView>();
        d.view->create(context().engine(), QStringLiteral("NavigationRailItem"), themeObject(), box_);
        // The captured index stays right because entries are added and removed only at the end.
        d.view->on<>("clicked", [this, index] { choose(index); });
        items_.push_back(std::move(d));
    }

    // Kept optional without a default, so a rail with no "selected_index" has nothing checked, and
    // a first click on destination 0 still counts as a change.
    const std::optional<std::int64_t> selected = p.integer("selected_index");
    // An extended rail overrides "label_type" with None and tells its views through "extended"
    // instead.
    const NavigationRailLabelType labels =
        extended_ ? NavigationRailLabelType::None : p.enumeration("label_type", NavigationRailLabelType::All);
    const bool enabled = this->enabled();
    const bool indicator = p.flag("use_indicator", true);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Destination& item = items_[i];
        const Control& d = *destinations_[i];
        const bool hasLabel = !d.getString("label").empty() || d.child("label");
        // The view is hidden, not destroyed, so it keeps its position and click handler and can
        // return once a label appears. It still receives the properties below meanwhile.
        if (!hasLabel) {
            if (!item.error) item.error = new ErrorControl(context().engine(), box_);
            item.error->setMessage(QStringLiteral("label (string or visible Control) must be provided"));
            item.view->item()->setVisible(false);
        } else if (item.error) {
            delete item.error;
            item.view->item()->setVisible(true);
        }
        StyleView& v = *item.view;
        const bool checked = selected && *selected == std::int64_t(i);
        v.setTheme(themeObject());
        applyDestination(v, d, context());
        v.set("checked", checked);
        v.set("extended", extended_);
        v.set("enabled", enabled && !d.getBool("disabled"));
        v.set("showLabel",
              labels == NavigationRailLabelType::All || (labels == NavigationRailLabelType::Selected && checked));
        // Turning the indicator off is done with a transparent color, since an empty override
        // would not ask for one.
        v.override("indicatorColor", indicator ? p.color("indicator_color") : std::optional<QColor>(Qt::transparent));
        // Only the color of each text style is passed to the view.
        const auto selectedStyle = p.textStyle("selected_label_text_style");
        const auto unselectedStyle = p.textStyle("unselected_label_text_style");
        v.override("selectedLabelColor", selectedStyle ? selectedStyle->color : std::nullopt);
        v.override("unselectedLabelColor", unselectedStyle ? unselectedStyle->color : std::nullopt);
    }
    // Marked on every pass, because the widths, alignment and labels written above all feed the
    // layout.
    box_->markNeedsLayout();
}

// With nothing or 0 selected, a click on 2 checks only view 2 and commits 2. A click on the
// selected destination restores its check in the loop and returns without a "change".
void NavigationRailControl::choose(std::size_t index) {
    if (applying() || index >= destinations_.size()) return;
    const std::optional<std::int64_t> selected = props().integer("selected_index");
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].view->set("checked", i == index);
    if (selected && *selected == std::int64_t(index)) return;
    commit("selected_index", Value(std::int64_t(index)), "change", Value(std::int64_t(index)), Notify::Yes);
}

}  // namespace korvel
