/*
 * Builds a top bar out of an optional leading item, a title and actions, and colors its surface by
 * whether the content below is scrolled. update() reads the properties into fields and builds the
 * parts; measure() and arrange(), which box_ calls during layout, use those fields, so update()
 * ends by asking for a layout. watchScrolling() collects the vertical scroll views of the screen's
 * body and ties their offset changes to applySurface(), which can therefore run without an
 * update().
 */
#include "controls/navigation/app_bar_control.h"

#include <QTimer>
#include <deque>

#include "controls/navigation/destination_support.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "rendering/scaffold/scaffold_item.h"
#include "rendering/text_item.h"
#include "rendering/view_control.h"
#include "values/material_defaults.h"
#include "values/text_style.h"
#include "values/theme.h"

namespace korvel {

namespace {
// Items visited at most when looking for the scroll views under the bar.
constexpr int kScrollSearchLimit = 4000;
}  // namespace

AppBarControl::AppBarControl(ControlWidget& host)
    : ControlRenderer(host),
      leading_(std::make_unique<ChildWidgets>(host)),
      title_(std::make_unique<ChildWidgets>(host)),
      actions_(std::make_unique<ChildWidgets>(host)) {}

AppBarControl::~AppBarControl() {
    leading_.reset();
    title_.reset();
    actions_.reset();
}

void AppBarControl::registerRenderer() { KorvelCoreExtension::registerRenderer<AppBarControl>("AppBarControl"); }

// Null when the bar does not stand directly in a scaffold; then there is no drawer button and no
// body to watch.
ScaffoldItem* AppBarControl::scaffold() const { return qobject_cast<ScaffoldItem*>(host().parentItem()); }

// Needs box_, the receiver of the offset connections, so update() has to run once before. Old
// connections are cut first, else a view found again would call applySurface() twice per change.
void AppBarControl::watchScrolling() {
    for (const auto& box : watched_)
        if (box) QObject::disconnect(box, nullptr, box_, nullptr);
    watched_.clear();
    ScaffoldItem* s = scaffold();
    QQuickItem* body = s ? s->body() : nullptr;
    if (body) {
        // The scroll views nearest to the body: those of nested scrollables do not count.
        std::deque<QQuickItem*> queue{body};
        int visited = 0;
        while (!queue.empty() && visited++ < kScrollSearchLimit) {
            QQuickItem* item = queue.front();
            queue.pop_front();
            // Any scroll view ends the descent, but only vertical ones are watched: a list inside
            // a horizontal scroller does not tint the bar.
            if (auto* box = qobject_cast<ScrollBox*>(item)) {
                if (box->axis() == Axis::Vertical) watched_.emplace_back(box);
                continue;
            }
            for (QQuickItem* c : item->childItems()) queue.push_back(c);
        }
    }
    for (const auto& box : watched_) QObject::connect(box, &ScrollBox::offsetChanged, box_, [this] { applySurface(); });
    applySurface();
}

void AppBarControl::applySurface() {
    bool under = false;
    // One view scrolled past its start is enough; an offset of 0 or a negative one leaves the bar
    // in its resting look.
    for (const auto& box : watched_)
        if (box && box->offset() > 0) under = true;
    scrolledUnder_ = under;
    const Props p = props();
    const Theme& theme = p.theme();
    std::optional<QColor> color = p.color("bgcolor");
    if (!color) color = under ? theme.colorScheme.surfaceContainer : theme.colorScheme.surface;
    // Transparency wins even over an explicit bgcolor, so it is tested last.
    if (p.flag("force_material_transparency")) color = QColor(Qt::transparent);
    surface_.override("containerColor", color);
    const double elevation = under ? p.number("elevation_on_scroll", 3.0) : p.number("elevation", 0.0);
    surface_.override("elevation", std::optional<double>(std::max(0.0, elevation)));
}

QSizeF AppBarControl::measure(const LayoutConstraints& c) {
    // Without a width limit the bar asks for 0, which constrain() raises to the minimum width.
    const double w = c.hasBoundedWidth() ? c.maxWidth : 0;
    return c.constrain({w, height_});
}

void AppBarControl::arrange(QSizeF size) {
    const double h = size.height();
    double left = 0;
    LayoutItem* leading = leading_->widgets().empty() ? nullptr : leading_->widgets().front();
    if (leading) {
        const QSizeF s = leading->layout(LayoutConstraints{0, leadingWidth_, 0, h});
        // A 40 wide item in a 56 wide slot gets x = 8; the title starts after the whole slot,
        // however narrow the item is.
        leading->setPosition({(leadingWidth_ - s.width()) / 2, (h - s.height()) / 2});
        left = leadingWidth_;
    } else if (QQuickItem* button = leadingButton_.item(); button && button->isVisible()) {
        button->setSize({button->implicitWidth(), button->implicitHeight()});
        button->setPosition({(leadingWidth_ - button->width()) / 2, (h - button->height()) / 2});
        left = leadingWidth_;
    }
    double right = size.width() - actionsPadding_.right();
    const auto& actions = actions_->widgets();
    // Actions are placed from the right end backwards, so when room runs short the last ones keep
    // theirs. In a 400 wide bar without padding, two 48 wide actions get x = 352 for the last and
    // 304 for the first.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        const QSizeF s = (*it)->layout(LayoutConstraints{0, std::max(0.0, right - left), 0, h});
        right -= s.width();
        (*it)->setPosition({right, (h - s.height()) / 2});
    }
    right -= actionsPadding_.left();
    // The title between them, with the spacing on both sides (only before it after a leading item).
    const double start = left + titleSpacing_;
    const double end = right - titleSpacing_;
    const double room = std::max(0.0, end - start);
    LayoutItem* title = title_->widgets().empty() ? static_cast<LayoutItem*>(titleText_) : title_->widgets().front();
    if (title) {
        const QSizeF s = title->layout(LayoutConstraints{0, room, 0, h});
        // In a 400 wide bar with start 72 and end 288, a centred title 200 wide would want x =
        // 100, but its last fitting x is 88. The inner max keeps the upper bound from falling
        // below start, which std::clamp does not allow.
        double x = start;
        // Centred in the whole bar when it fits there, else as near the centre as the room allows.
        if (centerTitle_) x = std::clamp((size.width() - s.width()) / 2, start, std::max(start, end - s.width()));
        title->setPosition({x, (h - s.height()) / 2});
    }
}

void AppBarControl::onLeadingClicked() {
    if (implied_ == ImpliedLeading::Menu) {
        if (ScaffoldItem* s = scaffold()) s->openDrawer(ScaffoldItem::DrawerSide::Start);
        return;
    }
    if (implied_ == ImpliedLeading::Back) {
        for (ControlWidget* w = host().logicalParent(); w; w = w->logicalParent())
            if (auto* view = dynamic_cast<ViewControl*>(w->renderer())) {
                view->requestPop();
                return;
            }
    }
}

void AppBarControl::update() {
    const Props p = props();
    const Control& c = control();
    const Theme& theme = p.theme();
    if (!box_) {
        box_ = new BarBox();
        setRoot(box_);
        surface_.create(context().engine(), QStringLiteral("BarSurface"), themeObject(), box_);
        box_->setBackground(surface_.item());
        box_->measure = [this](const LayoutConstraints& lc) { return measure(lc); };
        box_->arrange = [this](QSizeF size) { arrange(size); };
        // The screen's body and drawers are built after its app bar: look at them once they are there.
        QTimer::singleShot(0, box_, [this] {
            // The drawer decides whether the leading button is a menu button, so the bar updates
            // once more after the body is known.
            watchScrolling();
            host().scheduleUpdate();
        });
    }
    surface_.setTheme(themeObject());
    surface_.override("shadowColor", p.color("shadow_color"));
    if (const auto shape = p.shape("shape"))
        surface_.override("cornerRadius", std::optional<double>(shape->radius.topLeft));
    else
        surface_.override("cornerRadius", std::optional<double>());

    height_ = std::max(0.0, p.number("toolbar_height", 56));
    leadingWidth_ = std::max(0.0, p.number("leading_width", 56));
    titleSpacing_ = std::max(0.0, p.number("title_spacing", 16));
    centerTitle_ = p.flag("center_title", false);
    actionsPadding_ = p.insets("actions_padding", QMarginsF());
    const QColor foreground = p.color("color", theme.colorScheme.onSurface);

    // Leading: the control's own, else the button the navigation implies.
    ControlWidget* leading = leading_->buildWidget(c, "leading", box_);
    implied_ = ImpliedLeading::None;
    // A leading control of the bar's own rules out the implied button, and a drawer goes before
    // going back.
    if (!leading && p.flag("automatically_imply_leading", true)) {
        ScaffoldItem* s = scaffold();
        if (s && s->drawer(ScaffoldItem::DrawerSide::Start)) {
            implied_ = ImpliedLeading::Menu;
        } else if (ControlPtr view = c.parent(); view && view->type() == "View") {
            if (ControlPtr page = view->parent()) {
                // With views A, B and C, bars in B and C get a back button; A, at the front, has
                // nothing under it to return to.
                const auto views = page->children("views");
                if (views.size() > 1 && views.front() != view) implied_ = ImpliedLeading::Back;
            }
        }
    }
    // The button is made when first needed and afterwards just hidden; arrange() tests its
    // visibility to decide whether the slot is taken.
    if (implied_ != ImpliedLeading::None && !leadingButton_) {
        leadingButton_.create(context().engine(), QStringLiteral("IconButton"), themeObject(), box_);
        leadingButton_.on<>("clicked", [this] { onLeadingClicked(); });
    }
    if (leadingButton_) {
        leadingButton_.setTheme(themeObject());
        leadingButton_.item()->setVisible(implied_ != ImpliedLeading::None);
        leadingButton_.set("glyph",
                           implied_ == ImpliedLeading::Back ? QStringLiteral("arrow_back") : QStringLiteral("menu"));
        leadingButton_.override("contentColor", p.color("color"));
    }

    // Title: a control, or a text in the title style.
    ControlWidget* titleWidget = title_->buildWidget(c, "title", box_);
    if (!titleWidget && c.property("title").isString()) {
        if (!titleText_) titleText_ = new TextItem(context().engine(), false, box_);
        TextStyle style = theme.textStyle(TextThemeStyle::TitleLarge);
        // The bar's own style fills its gaps from the theme's title style; a color in the result
        // goes before "color".
        if (auto own = p.textStyle("title_text_style")) style = own->inheritFrom(style);
        QFont base(theme.fontFamily.value_or(QString::fromLatin1(material::kDefaultFontFamily)));
        base.setPixelSize(22);
        titleText_->setText(QString::fromStdString(c.getString("title")));
        titleText_->setFont(style.applyTo(base));
        titleText_->setColor(style.color.value_or(foreground));
        titleText_->setWrap(false);
        titleText_->setMaxLines(1);
        titleText_->setElide(true);
        titleText_->commit();
    } else if (titleText_) {
        // arrange() falls back to titleText_ when there is no title control, so the pointer must
        // be null once the text is gone.
        delete titleText_;
        titleText_ = nullptr;
    }
    actions_->buildWidgets(c, "actions", box_);

    std::vector<LayoutItem*> parts;
    if (leading) parts.push_back(leading);
    if (titleWidget) parts.push_back(titleWidget);
    if (titleText_) parts.push_back(titleText_);
    // The implied button is no LayoutItem and stays out of this list; arrange() sizes and places
    // it by hand.
    for (ControlWidget* w : actions_->widgets()) parts.push_back(w);
    box_->setLayoutChildren(parts);
    // The content's opacity: the title text and the implied button (controls keep their own "opacity").
    const double opacity = std::clamp(p.number("toolbar_opacity", 1.0), 0.0, 1.0);
    if (titleText_) titleText_->setOpacity(opacity);
    if (leadingButton_) leadingButton_.item()->setOpacity(opacity);
    applySurface();
    box_->markNeedsLayout();
}

}  // namespace korvel
