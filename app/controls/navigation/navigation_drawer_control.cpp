/*
 * Stacks destination pills and ordinary controls in one scrolling column over a painted surface.
 * The outer box fixes the width and lays out the scroll box, which holds the column; the column's
 * `measure` both sizes and places the entries, so it needs no `arrange`. apply() rebuilds the
 * entry list in child order on each call, moving existing views over from the old list.
 * Destinations are numbered apart from the other controls, and it is this number that choose()
 * compares with "selected_index" and commits.
 */
#include "controls/navigation/navigation_drawer_control.h"

#include "controls/navigation/navigation_bar_control.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "values/color.h"
#include "values/theme.h"

namespace korvel {

namespace {
constexpr double kDrawerWidth = 360;
constexpr double kTop = 12;  // above the first entry and below the last
}  // namespace

NavigationDrawerControl::NavigationDrawerControl(ControlWidget& host)
    : ValueControl(host),
      others_(std::make_unique<ChildWidgets>(host)),
      watch_([this] { this->host().scheduleUpdate(); }) {}

// Views and child widgets go first, while the other members still exist. The destructor is defined
// here because ChildWidgets is only forward-declared in the header.
NavigationDrawerControl::~NavigationDrawerControl() {
    entries_.clear();
    others_.reset();
}

void NavigationDrawerControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<NavigationDrawerControl>("NavigationDrawerControl");
}

QQuickItem* NavigationDrawerControl::destinationItem(std::size_t index) const {
    for (const Entry& e : entries_)
        if (e.view && e.destination == index) return e.view->item();
    return nullptr;
}

void NavigationDrawerControl::apply() {
    const Props p = props();
    const Theme& theme = p.theme();
    if (!box_) {
        box_ = new BarBox();
        scroll_ = new ScrollBox(Axis::Vertical, box_);
        column_ = new BarBox(scroll_);
        scroll_->setLayoutChildren({column_});
        box_->setLayoutChildren({scroll_});
        setRoot(box_);
        surface_.create(context().engine(), QStringLiteral("BarSurface"), themeObject(), box_);
        box_->setBackground(surface_.item());
        // The width is 360 or the available width if smaller: 300 offered gives 300, unbounded
        // gives 360. The scroll box gets exactly that width and at most the offered height. A
        // bounded height is filled whole; otherwise the box is as tall as the scroll box turned
        // out.
        box_->measure = [this](const LayoutConstraints& c) {
            const double w = std::min(kDrawerWidth, c.hasBoundedWidth() ? c.maxWidth : kDrawerWidth);
            const QSizeF s = scroll_->layout(LayoutConstraints{w, w, 0, c.maxHeight});
            scroll_->setPosition({0, 0});
            return c.constrain({w, c.hasBoundedHeight() ? c.maxHeight : s.height()});
        };
        // Walks down the entries, adding the tile padding above and below each. With the default
        // padding at width 360, a pill is 360 - 12 - 12 = 336 wide; a single one 56 high sits at y
        // 12 and the column ends at 12 + 56 + 12 = 80.
        column_->measure = [this](const LayoutConstraints& c) {
            const double w = c.maxWidth;
            const double inner = std::max(0.0, w - tilePadding_.left() - tilePadding_.right());
            double y = kTop;
            for (Entry& e : entries_) {
                y += tilePadding_.top();
                if (e.view) {
                    QQuickItem* item = e.view->item();
                    item->setPosition({tilePadding_.left(), y});
                    item->setSize({inner, item->implicitHeight()});
                    y += item->implicitHeight();
                } else if (e.widget) {
                    // Other controls get the full width at x 0 and take only the vertical part of
                    // the tile padding.
                    const QSizeF s = e.widget->layout(LayoutConstraints{w, w, 0, kUnbounded});
                    e.widget->setPosition({0, y});
                    y += s.height();
                }
                y += tilePadding_.bottom();
            }
            return QSizeF(w, y + kTop);
        };
    }
    surface_.setTheme(themeObject());
    surface_.override("containerColor",
                      std::optional<QColor>(p.color("bgcolor", theme.colorScheme.surfaceContainerLow)));
    surface_.override("shadowColor", p.color("shadow_color"));
    surface_.override("elevation", std::optional<double>(p.number("elevation", 1)));
    surface_.override("cornerRadius", std::optional<double>(16));
    tilePadding_ = p.insets("tile_padding", QMarginsF(12, 0, 12, 0));

    // Destinations become pills; every other control is shown as itself.
    const std::vector<ControlPtr> children = control().children("controls");
    std::vector<ControlPtr> destinations, others;
    for (const ControlPtr& c : children)
        (c->type() == "NavigationDrawerDestination" ? destinations : others).push_back(c);
    watch_.watch(destinations);
    // The loop below takes these widgets by a running counter, so it relies on one widget per
    // control in `others`, in the same order.
    const auto& widgets = others_->sync(others, column_);
    // The old entries stay alive here while their views are handed over; views nobody takes are
    // destroyed when apply() returns. The clear() puts the moved-from vector into a known empty
    // state.
    std::vector<Entry> previous = std::move(entries_);
    entries_.clear();
    std::size_t d = 0, o = 0;
    const std::int64_t selected = p.integer("selected_index", 0);
    const bool enabled = this->enabled();
    for (const ControlPtr& c : children) {
        Entry e;
        e.control = c;
        if (c->type() != "NavigationDrawerDestination") {
            e.widget = widgets[o++];
            entries_.push_back(std::move(e));
            continue;
        }
        e.destination = d++;
        // Reuse the view of the same destination (or of any destination left over).
        for (Entry& old : previous)
            if (old.view && old.control == c) e.view = std::move(old.view);
        // The first view still left is taken, even if its own destination comes later. Going from
        // A, B to X, A, B, X takes A's view, A takes B's and B gets a new one. That works because
        // every property is written again below.
        if (!e.view)
            for (Entry& old : previous)
                if (old.view) {
                    e.view = std::move(old.view);
                    break;
                }
        if (!e.view) {
            e.view = std::make_unique<StyleView>();
            e.view->create(context().engine(), QStringLiteral("NavigationDrawerItem"), themeObject(), column_);
            // The handler finds its entry by the view's address instead of capturing an index,
            // because a reused view can end up at another position or with another destination.
            e.view->on<>("clicked", [this, view = e.view.get()] {
                for (const Entry& entry : entries_)
                    if (entry.view.get() == view) return choose(entry.destination);
            });
        }
        StyleView& v = *e.view;
        v.setTheme(themeObject());
        applyDestination(v, *c, context());
        v.set("checked", std::int64_t(e.destination) == selected);
        v.set("enabled", enabled && !c->getBool("disabled"));
        v.override("indicatorColor", p.color("indicator_color"));
        v.override("containerColor", parseColor(c->property("bgcolor"), &theme));
        entries_.push_back(std::move(e));
    }
    // Only the ordinary widgets are layout children. Pills are plain items placed by the column's
    // `measure`, so both boxes are marked by hand to pick up new pills, labels or padding.
    std::vector<LayoutItem*> items(widgets.begin(), widgets.end());
    column_->setLayoutChildren(items);
    column_->markNeedsLayout();
    box_->markNeedsLayout();
}

// With the children destination, divider, destination, a click on the last one passes 1, not 2.
// All checks are set before the test for an unchanged index, so a repeated click leaves the
// selected pill checked and commits nothing.
void NavigationDrawerControl::choose(std::size_t destination) {
    if (applying()) return;
    for (Entry& e : entries_)
        if (e.view) e.view->set("checked", e.destination == destination);
    if (props().integer("selected_index", 0) == std::int64_t(destination)) return;
    commit("selected_index", Value(std::int64_t(destination)), "change", Value(std::int64_t(destination)), Notify::Yes);
}

}  // namespace korvel
