/*
 * Shows a row of tab buttons whose selection lives in the enclosing tab set's TabController.
 * update() builds the item tree once, connects to that controller and matches buttons and content
 * widgets to the children. Layout then runs from the frame through the scroll box to the row,
 * whose measure() and arrange() hooks end in placeIndicator(). A tap only asks the controller to
 * move; its valueChanged signal comes back to slide the indicator, and its settled signal checks
 * the new button and scrolls it into view.
 */
#include "controls/navigation/tab_bar_control.h"

#include <cmath>

#include "controls/navigation/destination_support.h"
#include "controls/navigation/rect_item.h"
#include "controls/navigation/tabs_control.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/getters.h"
#include "values/theme.h"

namespace korvel {

namespace {
constexpr double kStartOffset = 52;  // "startOffset": room before the first tab of a scrolling bar
constexpr double kTabPadding = 16;   // on each side of a tab's content
}  // namespace

// The bar's root: the scrolling row of tabs over the divider line. It tells the row how wide the bar is.
class TabBarFrame : public LayoutItem {
public:
    // The width offered to the bar, or -1 when it is unbounded; measure() and arrange() read it.
    double available = 0;
    LayoutItem* row = nullptr;
    RectItem* divider = nullptr;
    double dividerHeight = 1;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        const double w = c.hasBoundedWidth() ? c.maxWidth : -1;
        // The row's size depends on this width, which does not reach it through its own
        // constraints. It is therefore stored, and the row marked for layout, before the scroll
        // box is laid out below.
        if (w != available) {
            available = w;
            if (row) row->markNeedsLayout();
        }
        LayoutItem* scroll = layoutChildren().empty() ? nullptr : layoutChildren().front();
        if (!scroll) return c.smallest();
        const QSizeF s = scroll->layout(c);
        scroll->setPosition({0, 0});
        // The divider covers the bottom strip of the row instead of adding to the height: a bar 48
        // high with a divider of 1 has it at y 47.
        if (divider) {
            divider->setPosition({0, s.height() - dividerHeight});
            divider->setSize({s.width(), dividerHeight});
        }
        return s;
    }
};

TabBarControl::TabBarControl(ControlWidget& host)
    : ControlRenderer(host), contents_(std::make_unique<ChildWidgets>(host)) {}

// Destroys the tab views before the content widgets. Left to the members, the order would be the
// reverse, because contents_ is declared after tabs_.
TabBarControl::~TabBarControl() {
    tabs_.clear();
    contents_.reset();
}

void TabBarControl::registerRenderer() { KorvelCoreExtension::registerRenderer<TabBarControl>("TabBarControl"); }

QQuickItem* TabBarControl::tabItem(std::size_t index) const {
    return index < tabs_.size() ? tabs_[index].view->item() : nullptr;
}

// Does nothing for the controller already connected, so repeated updates do not pile up
// connections. The row is the context object of each connection: they end with it, and
// disconnecting by it drops just this bar's links to the former controller.
void TabBarControl::connectController(TabController* controller) {
    if (controller == controller_) return;
    if (controller_) QObject::disconnect(controller_, nullptr, row_, nullptr);
    controller_ = controller;
    QObject::connect(controller, &TabController::valueChanged, row_, [this] { placeIndicator(); });
    QObject::connect(controller, &TabController::lengthChanged, row_, [this] { host().scheduleUpdate(); });
    QObject::connect(controller, &TabController::settled, row_, [this](int index) {
        for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i].view->set("checked", int(i) == index);
        // Keep the selected tab in view in a scrolling bar.
        if (!scrollable_ || std::size_t(index) >= tabs_.size()) return;
        QQuickItem* item = tabs_[std::size_t(index)].view->item();
        const double viewport = scroll_->width();
        // Scrolls only as far as needed to show the whole tab. With a viewport of 300 at offset
        // 100, a tab at 380 that is 90 wide ends at 470, past 400, so the offset goes to 170.
        if (item->x() < scroll_->offset())
            scroll_->animateTo(item->x(), 200, QEasingCurve(QEasingCurve::OutCubic));
        else if (item->x() + item->width() > scroll_->offset() + viewport)
            scroll_->animateTo(item->x() + item->width() - viewport, 200, QEasingCurve(QEasingCurve::OutCubic));
    });
}

// Sizes the row from its tabs: the tallest gives the height, the sum of widths the natural width.
// The constraints are ignored in favor of the frame's available width. The content widgets must be
// laid out here, because arrange() and placeIndicator() read their resulting sizes.
QSizeF TabBarControl::measure(const LayoutConstraints&) {
    auto* frame = static_cast<TabBarFrame*>(root());
    double height = 0, natural = 0;
    for (Tab& t : tabs_) {
        QQuickItem* item = t.view->item();
        double w = item->implicitWidth(), h = item->implicitHeight();
        if (t.content) {
            const QSizeF s = t.content->layout(LayoutConstraints{});
            w = std::max(w, s.width() + 2 * kTabPadding);
            h = std::max(h, s.height() + 16);
        }
        // An explicit height replaces the measured one even when it is smaller; -1 means that none
        // was given.
        if (t.height >= 0) h = t.height;
        height = std::max(height, h);
        natural += w;
    }
    const double available = frame->available;
    // A fixed bar takes exactly the offered width, whatever its tabs need. With an unbounded width
    // (-1) it falls through to the natural width, as a scrolling bar does.
    if (!scrollable_ && available >= 0) return {available, height};
    double offset = TabAlignment(alignment_) == TabAlignment::StartOffset ? kStartOffset : 0;
    // A scrolling row is at least as wide as the bar, so that short rows can be filled or centred.
    // Natural tabs of 300 in a bar of 400 give 400; tabs of 700 give 700 and scroll.
    return {std::max(natural + offset, std::max(0.0, available)), height};
}

// Works out a width for each tab and the x of the first, then places buttons and contents from
// left to right. It repeats the width rule of measure(), so the two must be changed together.
void TabBarControl::arrange(QSizeF size) {
    auto* frame = static_cast<TabBarFrame*>(root());
    const std::size_t n = tabs_.size();
    std::vector<double> widths(n);
    double natural = 0;
    for (std::size_t i = 0; i < n; ++i) {
        QQuickItem* item = tabs_[i].view->item();
        double w = item->implicitWidth();
        if (tabs_[i].content) w = std::max(w, tabs_[i].content->width() + 2 * kTabPadding);
        widths[i] = w;
        natural += w;
    }
    double x = 0;
    const TabAlignment align = TabAlignment(alignment_);
    // Equal shares apply to a fixed bar, and to a filling scrolling bar only when its tabs leave
    // room: four tabs of 300 in total in a row of 400 get 100 each, but tabs wider than the row
    // keep their natural widths and scroll.
    if (!scrollable_ || align == TabAlignment::Fill) {
        if (n && (!scrollable_ || natural < size.width()))
            for (double& w : widths) w = size.width() / double(n);
        // Centring in a fixed bar cuts each share back to the button's implicit width. Three
        // buttons of 120 in a width of 600 have shares of 200, shrink to 120, total 360 and start
        // at x 120.
        if (!scrollable_ && align == TabAlignment::Center) {
            for (std::size_t i = 0; i < n; ++i) widths[i] = std::min(widths[i], tabs_[i].view->item()->implicitWidth());
            double total = 0;
            for (double w : widths) total += w;
            x = (size.width() - total) / 2;
        }
    } else if (align == TabAlignment::StartOffset) {
        x = kStartOffset;
    } else if (align == TabAlignment::Center && frame->available > natural) {
        x = (frame->available - natural) / 2;
    }
    for (std::size_t i = 0; i < n; ++i) {
        QQuickItem* item = tabs_[i].view->item();
        item->setPosition({x, 0});
        item->setSize({widths[i], size.height()});
        if (ControlWidget* content = tabs_[i].content) {
            // The content widget is a sibling of its button, not a child, so it is centred over
            // the button by hand and raised above it.
            content->setPosition({x + (widths[i] - content->width()) / 2, (size.height() - content->height()) / 2});
            content->setZ(1);
        }
        x += widths[i];
    }
    // Comes last because the indicator is computed from the tab positions and sizes just set.
    placeIndicator();
}

// Interpolates the left and right edges separately between the two tabs around the controller's
// value, so the indicator changes width as it travels. If tab 1 spans 100 to 200 and tab 2 spans
// 200 to 260, a value of 1.25 gives 125 to 215.
void TabBarControl::placeIndicator() {
    if (!indicator_ || !controller_ || tabs_.empty()) {
        if (indicator_) indicator_->setVisible(false);
        return;
    }
    // The value can lie beyond the present tabs: TabController::reset() announces the new value
    // before the new length, and the buttons are only matched at the next update. The check for no
    // tabs above keeps the size minus one from wrapping.
    const double v = std::clamp(controller_->value(), 0.0, double(tabs_.size() - 1));
    const std::size_t i0 = std::size_t(std::floor(v));
    const std::size_t i1 = std::min(i0 + 1, tabs_.size() - 1);
    const double t = v - double(i0);
    auto span = [&](std::size_t i) {
        QQuickItem* item = tabs_[i].view->item();
        double w = item->width();
        if (labelIndicator_) {
            double content = item->property("implicitContentWidth").toDouble();
            if (tabs_[i].content) content = std::max(content, tabs_[i].content->width());
            // At least 24 wide for very short labels, but never wider than the tab: content of 10
            // in a tab of 90 gives 24.
            w = std::min(w, std::max(content, 24.0));
        }
        const double left = item->x() + (item->width() - w) / 2 + indicatorPadding_.left();
        return std::pair<double, double>(left, left + w - indicatorPadding_.left() - indicatorPadding_.right());
    };
    const auto [l0, r0] = span(i0);
    const auto [l1, r1] = span(i1);
    const double left = l0 + (l1 - l0) * t, right = r0 + (r1 - r0) * t;
    indicator_->setVisible(true);
    indicator_->setPosition({left, row_->height() - indicatorThickness_ - indicatorPadding_.bottom()});
    indicator_->setSize({std::max(0.0, right - left), indicatorThickness_});
}

// Sends "click" before starting the move, and also when the tapped tab is already selected.
void TabBarControl::tap(std::size_t index) {
    if (!controller_) return;
    control().triggerEvent("click", Value(std::int64_t(index)));
    controller_->animateTo(int(index));
}

void TabBarControl::update() {
    const Props p = props();
    const Control& c = control();
    // Built once and kept across updates. It has to precede connectController(), which uses row_
    // as the context of its connections.
    if (!row_) {
        auto* frame = new TabBarFrame();
        scroll_ = new ScrollBox(Axis::Horizontal, frame);
        frame->setLayoutChildren({scroll_});
        row_ = new BarBox(scroll_);
        scroll_->setLayoutChildren({row_});
        frame->row = row_;
        divider_ = new RectItem(frame);
        divider_->setZ(-1);
        frame->divider = divider_;
        indicator_ = new RectItem(row_);
        indicator_->setZ(2);
        row_->measure = [this](const LayoutConstraints& lc) { return measure(lc); };
        row_->arrange = [this](QSizeF size) { arrange(size); };
        setRoot(frame);
    }
    TabsControl* tabs = TabsControl::enclosing(host());
    if (!tabs) throw KorvelError("TabBar must be used within a Tabs control");
    connectController(&tabs->controller());

    const Theme& theme = p.theme();
    const bool secondary = p.flag("secondary");
    scrollable_ = p.flag("scrollable", true);
    // The default follows the mode: a scrolling bar starts at the left edge, a fixed one shares
    // out its width.
    alignment_ = int(p.enumeration("tab_alignment", scrollable_ ? TabAlignment::Start : TabAlignment::Fill));
    scroll_->setInteractive(scrollable_);
    const std::string size = p.text("indicator_size", secondary ? "tab" : "label");
    // Any text other than "tab" selects the label width.
    labelIndicator_ = size != "tab";
    indicatorThickness_ = std::max(0.0, p.number("indicator_thickness", secondary ? 2.0 : 3.0));
    indicatorPadding_ = p.insets("indicator_padding", QMarginsF());
    QColor indicatorColor = p.color("indicator_color", theme.colorScheme.primary);
    BorderRadius radius = secondary ? BorderRadius{} : BorderRadius{3, 3, 0, 0};
    // A custom underline: its side gives the color and thickness, its insets the padding.
    if (const Value& custom = c.property("indicator"); custom.isMap()) {
        // A custom indicator overrides the color, thickness and radius set above, falling back to
        // white and 2 without a readable side. The padding is replaced only if insets are given.
        if (auto side = parseBorderSide(custom["border_side"], &theme)) {
            indicatorColor = side->color;
            indicatorThickness_ = side->width;
        } else {
            indicatorColor = Qt::white;
            indicatorThickness_ = 2;
        }
        if (auto insets = parseEdgeInsets(custom["insets"])) indicatorPadding_ = *insets;
        radius = parseBorderRadius(custom["border_radius"]).value_or(BorderRadius{});
    }
    indicator_->setColor(indicatorColor);
    indicator_->setRadius(radius);
    auto* frame = static_cast<TabBarFrame*>(root());
    frame->dividerHeight = std::max(0.0, p.number("divider_height", 1));
    divider_->setColor(p.color("divider_color", theme.colorScheme.outlineVariant));

    // The tabs: "Tab" children by their label and icon; any other control inside a plain tab.
    const std::vector<ControlPtr> children = c.children("tabs");
    // Checked before any button is added or removed, so a mismatch leaves the existing tabs as
    // they were.
    if (int(children.size()) != tabs->controller().length())
        throw KorvelError("TabBar has " + std::to_string(children.size()) + " tabs, but its Tabs control has length " +
                          std::to_string(tabs->controller().length()));
    while (tabs_.size() > children.size()) tabs_.pop_back();
    // Buttons are added and removed only at the end, so the index captured by their handlers stays
    // correct for as long as the button lives.
    while (tabs_.size() < children.size()) {
        const std::size_t index = tabs_.size();
        Tab t;
        t.view = std::make_unique<StyleView>();
        t.view->create(context().engine(), QStringLiteral("TabButton"), themeObject(), row_);
        t.view->on<>("clicked", [this, index] { tap(index); });
        t.view->onChanged<bool>("hovered", [this, index](bool hovering) {
            control().triggerEvent("hover", Value(Map{{"hovering", hovering}, {"index", std::int64_t(index)}}));
        });
        tabs_.push_back(std::move(t));
    }
    std::vector<ControlPtr> contents;
    std::vector<std::size_t> contentTab;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Control& child = *children[i];
        StyleView& v = *tabs_[i].view;
        v.setTheme(themeObject());
        v.set("showIndicator", false);
        v.set("enabled", !control().disabled());
        v.override("selectedContentColor", p.color("label_color"));
        v.override("unselectedContentColor", p.color("unselected_label_color"));
        // Buttons are reused by position, so a height left by an earlier child must be cleared
        // before the new one is read.
        tabs_[i].height = -1;
        ControlPtr shown;
        if (child.type() == "Tab") {
            const auto glyph = iconGlyph(child.property("icon"), context());
            v.set("glyph", glyph ? glyph->text : QString());
            if (glyph) v.set("glyphFamily", glyph->family);
            v.set("text",
                  child.property("label").isString() ? QString::fromStdString(child.getString("label")) : QString());
            if (auto h = child.getOptionalDouble("height")) tabs_[i].height = *h;
            // A label given as a control takes precedence over an icon given as one; only one of
            // them becomes the tab's content widget.
            shown = child.child("label");
            if (!shown) shown = child.child("icon");
        } else {
            v.set("glyph", QString());
            v.set("text", QString());
            shown = children[i];
        }
        if (shown) {
            // The two lists run in parallel, because tabs without a content control are skipped.
            // If only the third of three tabs has one, contents has a single entry and
            // contentTab[0] is 2.
            contents.push_back(shown);
            contentTab.push_back(i);
        }
    }
    const auto& widgets = contents_->sync(contents, row_);
    // Cleared for all tabs first, so that a tab which lost its content control does not keep
    // pointing at a widget now used elsewhere.
    for (Tab& t : tabs_) t.content = nullptr;
    for (std::size_t k = 0; k < widgets.size(); ++k) tabs_[contentTab[k]].content = widgets[k];
    row_->setLayoutChildren({widgets.begin(), widgets.end()});
    row_->markNeedsLayout();
    // Set here as well as on settled(), since reset() moves the selection without emitting that
    // signal.
    const int selected = tabs->controller().index();
    for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i].view->set("checked", int(i) == selected);
}

}  // namespace korvel
