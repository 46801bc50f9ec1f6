/*
 * Shows equally wide destination views over a painted surface and turns clicks into changes of
 * "selected_index". apply() builds the box and its layout callbacks once, then on each call picks
 * the style, matches the number of views to the destinations and writes the properties into them.
 * Position links the two lists: view i shows destination i, and its click passes i to choose().
 * The watch turns a destination's own change into an update of the bar. The last class shows one
 * destination alone through the same applyDestination().
 */
#include "controls/navigation/navigation_bar_control.h"

#include "controls/navigation/rect_item.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/border.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/getters.h"
#include "values/theme.h"

namespace korvel {

void applyDestination(StyleView& view, const Control& d, const RenderContext& context) {
    const auto icon = iconGlyph(d.property("icon"), context);
    const auto selected = iconGlyph(d.property("selected_icon"), context);
    view.set("glyph", icon ? icon->text : QString());
    // Without a selected icon the plain glyph serves both states. With only a selected icon, the
    // unselected state gets an empty glyph.
    view.set("selectedGlyph", selected ? selected->text : icon ? icon->text : QString());
    view.set("glyphFamily", icon ? icon->family : selected ? selected->family : QStringLiteral("Material Icons"));
    view.set("text", QString::fromStdString(d.getString("label")));
}

NavigationBarControl::NavigationBarControl(ControlWidget& host, bool cupertino)
    : ValueControl(host), alwaysCupertino_(cupertino), watch_([this] { this->host().scheduleUpdate(); }) {}

void CupertinoNavigationBarControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CupertinoNavigationBarControl>("CupertinoNavigationBarControl");
}

// "active_color" wins over "indicator_color", so a bar written for the default style keeps its
// accent here. With neither set, an empty override is passed on.
void NavigationBarControl::applyCupertino(const Props& p, StyleView& v) {
    const Theme& theme = p.theme();
    std::optional<QColor> active = p.color("active_color");
    if (!active) active = p.color("indicator_color");
    v.override("activeColor", active);
    v.override("inactiveColor", p.color("inactive_color"));
    v.set("iconSize", std::max(0.0, p.number("icon_size", 30)));
    (void)theme;
}

void NavigationBarControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<NavigationBarControl>("NavigationBarControl");
}

QQuickItem* NavigationBarControl::destinationItem(std::size_t index) const {
    return index < items_.size() ? items_[index]->item() : nullptr;
}

void NavigationBarControl::apply() {
    const Props p = props();
    if (!box_) {
        box_ = new BarBox();
        setRoot(box_);
        surface_.create(context().engine(), QStringLiteral("BarSurface"), themeObject(), box_);
        box_->setBackground(surface_.item());
        // A bounded width is filled whole; only an unbounded one falls back to the views' natural
        // widths, so three views of 80 ask for 240. `height_` is read when layout runs, which is
        // why apply() marks the box after changing it.
        box_->measure = [this](const LayoutConstraints& c) {
            double natural = 0;
            for (const auto& v : items_) natural += v->item()->implicitWidth();
            return c.constrain({c.hasBoundedWidth() ? c.maxWidth : natural, height_});
        };
        box_->arrange = [this](QSizeF size) {
            if (border_) border_->setWidth(size.width());
            // Equal shares: 400 wide with four destinations gives each 100, at x 0, 100, 200 and
            // 300. An empty bar skips the division by zero.
            const double w = items_.empty() ? 0 : size.width() / double(items_.size());
            for (std::size_t i = 0; i < items_.size(); ++i) {
                QQuickItem* item = items_[i]->item();
                item->setPosition({w * double(i), 0});
                item->setSize({w, size.height()});
            }
        };
    }
    // The iOS-style form: always for the Cupertino bar; for an adaptive bar on an Apple platform.
    const QString& platform = context().platform();
    const bool cupertino =
        alwaysCupertino_ || (control().adaptive().value_or(false) &&
                             (platform == QLatin1String("ios") || platform == QLatin1String("macos")));
    // The two styles use different view types, so a switch drops the existing views. The count
    // then no longer matches the destinations, and the loop further down creates them all in the
    // new style.
    if (cupertino != cupertino_) {
        cupertino_ = cupertino;
        items_.clear();
    }
    const Theme& theme = p.theme();
    surface_.setTheme(themeObject());
    if (cupertino_) {
        const QColor bg =
            theme.brightness == Brightness::Dark ? QColor(0x1D, 0x1D, 0x1D, 0xF0) : QColor(0xF9, 0xF9, 0xF9, 0xF0);
        surface_.override("containerColor", std::optional<QColor>(p.color("bgcolor", bg)));
        surface_.override("elevation", std::optional<double>(0));
        // Created on the first pass in the iOS style and kept from then on; the other style merely
        // hides it.
        if (!border_) border_ = new RectItem(box_);
        const auto side = getBorder(control(), &theme);
        const QColor hairline =
            theme.brightness == Brightness::Dark ? QColor(255, 255, 255, 0x29) : QColor(0, 0, 0, 0x4C);
        // Only the top side of a given border is used; without one, a hairline of 0.5 in a color
        // chosen by the theme's brightness stands in.
        const BorderSide top = side && side->top ? *side->top : BorderSide{hairline, 0.5};
        border_->setColor(top.color);
        border_->setPosition({0, 0});
        border_->setHeight(top.width);
        border_->setVisible(true);
    } else {
        surface_.override("containerColor", p.color("bgcolor"));
        surface_.override("shadowColor", p.color("shadow_color"));
        surface_.override("elevation", p.number("elevation"));
        if (border_) border_->setVisible(false);
    }
    // The iOS style is fixed at 50 and ignores "height"; otherwise a negative height becomes 0.
    const double height = std::max(0.0, cupertino_ ? 50.0 : p.number("height", 80));
    if (height != height_) height_ = height, box_->markNeedsLayout();

    destinations_ = control().children("destinations");
    watch_.watch(destinations_);
    // Views are added and removed at the end only, so the index each click handler captured stays
    // that view's position. Reordered destinations need no new views, since every view is
    // rewritten from the destination at its position below.
    if (items_.size() != destinations_.size()) {
        while (items_.size() > destinations_.size()) items_.pop_back();
        while (items_.size() < destinations_.size()) {
            const std::size_t index = items_.size();
            auto view = std::make_unique<StyleView>();
            view->create(context().engine(),
                         cupertino_ ? QStringLiteral("CupertinoTabBarItem") : QStringLiteral("NavigationBarItem"),
                         themeObject(), box_);
            view->on<>("clicked", [this, index] { choose(index); });
            items_.push_back(std::move(view));
        }
        box_->markNeedsLayout();
    }
    // A missing index selects the first destination. One outside the list matches no view, so none
    // is checked.
    const std::int64_t selected = p.integer("selected_index", 0);
    const auto behavior = p.enumeration("label_behavior", NavigationDestinationLabelBehavior::AlwaysShow);
    const bool enabled = this->enabled();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        StyleView& v = *items_[i];
        const Control& d = *destinations_[i];
        const bool checked = std::int64_t(i) == selected;
        v.setTheme(themeObject());
        applyDestination(v, d, context());
        v.set("checked", checked);
        v.set("enabled", enabled && !d.getBool("disabled"));
        if (cupertino_) {
            applyCupertino(p, v);
            continue;
        }
        // The label shows under AlwaysShow, or under OnlyShowSelected for the checked destination;
        // any other behavior hides it.
        v.set("showLabel", behavior == NavigationDestinationLabelBehavior::AlwaysShow ||
                               (behavior == NavigationDestinationLabelBehavior::OnlyShowSelected && checked));
        v.override("indicatorColor", p.color("indicator_color"));
    }
}

// Clicks arriving while apply() is writing properties are dropped, as are indexes past the current
// destinations. With 1 selected, a click on 2 checks view 2, unchecks the others and commits 2; a
// click on 1 commits nothing.
void NavigationBarControl::choose(std::size_t index) {
    if (applying() || index >= destinations_.size()) return;
    // The view checks itself on a click; the control's index decides what shows.
    const std::int64_t selected = props().integer("selected_index", 0);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->set("checked", std::int64_t(i) == std::int64_t(index));
    // This check comes after the loop on purpose: a click on the selected destination may have
    // changed its view's own check, and the loop has to restore it before returning.
    if (std::int64_t(index) == selected) return;
    commit("selected_index", Value(std::int64_t(index)), "change", Value(std::int64_t(index)), Notify::Yes);
}

NavigationBarDestinationControl::NavigationBarDestinationControl(ControlWidget& host) : ControlRenderer(host) {}

void NavigationBarDestinationControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<NavigationBarDestinationControl>("NavigationBarDestinationControl");
}

// The box and view are made on the first update and reused later. No "checked" is written and no
// click is handled, since a lone destination has no bar to choose in.
void NavigationBarDestinationControl::update() {
    if (!box_) {
        box_ = new BarBox();
        setRoot(box_);
        view_.create(context().engine(), QStringLiteral("NavigationBarItem"), themeObject(), box_);
        // The box takes the view's natural size as far as the constraints allow, and the view then
        // fills whatever size results.
        box_->measure = [this](const LayoutConstraints& c) {
            return c.constrain({view_.item()->implicitWidth(), view_.item()->implicitHeight()});
        };
        box_->arrange = [this](QSizeF size) { view_.item()->setSize(size); };
    }
    view_.setTheme(themeObject());
    applyDestination(view_, control(), context());
    view_.set("enabled", !control().disabled());
}

}  // namespace korvel
