/*
 * Shows the visible child panels as a column of cards that open and close. The panel controls hold
 * the "expanded" state, and apply() brings the boxes in line with it. A click therefore goes
 * through toggle(), which changes the control; the listener on that control schedules an update,
 * and the next apply() animates the box. Each Panel keeps its items across updates for as long as
 * its control stays visible in the list.
 */
#include "controls/tile/expansion_panel_list_control.h"

#include "controls/tile/expansion_box.h"
#include "controls/tile/list_tile_box.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/layout/padded_box.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "values/getters.h"
#include "values/icon_data.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

// One panel: its box (header row over the content), the header and content widgets or placeholders, the
// expand button and its surface.
struct ExpansionPanelListControl::Panel {
    explicit Panel(ControlWidget& owner) : header(owner), content(owner) {}
    // Weak, so the panel does not keep a removed control alive; users lock it first.
    std::weak_ptr<Control> control;
    ExpansionBox* box = nullptr;
    ListTileBox* headerRow = nullptr;
    PaddedBox* headerFrame = nullptr;
    PaddedBox* contentFrame = nullptr;
    ChildWidgets header, content;
    ListTileBox* headerPlaceholder = nullptr;
    ListTileBox* contentPlaceholder = nullptr;
    StyleView button;     // the expand button (an icon button)
    StyleView surface;    // the panel's card
    StyleView headerInk;  // the header's tap target with `can_tap_header`
    ImplicitSizeBox* buttonBox = nullptr;

    ~Panel() {
        // The child widgets go first, while the frames they were built in still exist; deleting
        // the box takes those frames with it.
        header.clear();
        content.clear();
        // Everything else is a QObject child of the box.
        delete box;
    }
};

ExpansionPanelListControl::ExpansionPanelListControl(ControlWidget& host) : ValueControl(host) {}

ExpansionPanelListControl::~ExpansionPanelListControl() {
    // The panel controls can outlive this list, and their listeners capture `this`, so they must
    // be removed here.
    unsubscribe();
    panels_.clear();
}

void ExpansionPanelListControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ExpansionPanelListControl>("ExpansionPanelListControl");
}

QQuickItem* ExpansionPanelListControl::expandButton(std::size_t index) const {
    // An index past the end gives null, as does a panel whose button has no item.
    return index < panels_.size() ? panels_[index]->button.item() : nullptr;
}

void ExpansionPanelListControl::unsubscribe() {
    for (auto& [weak, id] : subscriptions_)
        if (auto c = weak.lock()) c->removeListener(id);
    // Cleared even where a control has expired, since its listeners went with it.
    subscriptions_.clear();
}

void ExpansionPanelListControl::toggle(std::size_t index) {
    // The applying() check keeps signals raised while apply() sets up the views from being taken
    // for user clicks.
    if (!enabled() || applying() || index >= panels_.size()) return;
    ControlPtr panel = panels_[index]->control.lock();
    if (!panel) return;
    // The new state is the opposite of the control's, not of the box's, which may still be
    // animating.
    const bool next = !panel->getBool("expanded");
    Map values;
    values.set("expanded", next);
    panel->updateProperties(values, true, true);
    // The state is written before the event goes out. The index counts visible panels only: with
    // the first of three panels hidden, toggling the last one sends 1.
    control().triggerEvent("change", std::int64_t(index));
}

namespace {

// A list tile with only a title, for panels without header or content.
ListTileBox* placeholderTile(RenderContext& ctx, ThemeObject* theme, const QString& text, QQuickItem* parent) {
    // The label is a child of the tile and the tile a child of `parent`, so neither needs separate
    // cleanup.
    auto* tile = new ListTileBox(parent);
    auto* label = new TextItem(ctx.engine(), false, tile);
    label->setText(text);
    label->setFont(theme->bodyLarge());
    label->setColor(theme->property("onSurface").value<QColor>());
    label->commit();
    tile->setParts(nullptr, label, nullptr, nullptr);
    return tile;
}

}  // namespace

void ExpansionPanelListControl::apply() {
    const Props p = props();
    // The column is made on the first pass and reused; later passes only replace its children.
    if (!column_) {
        column_ = new FlexBox(Axis::Vertical);
        column_->setMainAxisMax(false);
        column_->setCrossAxisAlignment(CrossAxisAlignment::Stretch);
        setRoot(column_);
    }
    // The panels notify the list when they change.
    unsubscribe();
    std::vector<ControlPtr> panelControls;
    for (const ControlPtr& c : control().children("controls"))
        if (c && c->visible()) panelControls.push_back(c);
    for (const ControlPtr& c : panelControls) {
        // The subscription list holds the control weakly, so listening does not prolong its life.
        // The callback schedules an update rather than applying at once, so a change made during
        // an event is picked up afterwards.
        std::weak_ptr<Control> weak = c;
        subscriptions_.emplace_back(weak, c->addListener([this] { host().scheduleUpdate(); }));
    }

    // Keep each panel's items with its control.
    std::vector<std::unique_ptr<Panel>> next;
    // Matches by control, not by position, so a reordered panel keeps its widgets and animation.
    // Going from A, B to B, C moves B's panel over and creates one for C.
    for (const ControlPtr& c : panelControls) {
        std::unique_ptr<Panel> found;
        for (auto& old : panels_)
            if (old && old->control.lock() == c) found = std::move(old);
        if (!found) {
            found = std::make_unique<Panel>(host());
            found->control = c;
        }
        next.push_back(std::move(found));
    }
    // Destroys the panels nobody claimed. A hidden panel is among them, so it gets a new box when
    // it is shown again.
    panels_ = std::move(next);

    ThemeObject* to = themeObject();
    RenderContext& ctx = context();
    const double spacing = p.number("spacing", 16);
    const QMarginsF headerPadding = p.insets("expanded_header_padding", QMarginsF(0, 16, 0, 16));
    const std::optional<QColor> iconColor = p.color("expanded_icon_color");
    const double elevation = p.number("elevation", 2);
    std::vector<LayoutItem*> items;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        Panel& panel = *panels_[i];
        // Cannot be null here: panelControls holds a strong reference to each of these controls
        // until apply() returns.
        ControlPtr c = panel.control.lock();
        const bool expanded = c->getBool("expanded");
        // Items and click handlers are created once per panel; repeating this on every pass would
        // connect the handlers again. What can change is set after this block.
        if (!panel.box) {
            panel.box = new ExpansionBox();
            // The card's surface alone: the box lays the panel's header and body out itself.
            panel.surface.create(ctx.engine(), QStringLiteral("CardSurface"), to, panel.box);
            panel.box->setBackground(panel.surface.item());
            panel.headerRow = new ListTileBox(panel.box);
            panel.box->setHeader(panel.headerRow);
            panel.headerInk.create(ctx.engine(), QStringLiteral("ListTileSurface"), to, panel.headerRow);
            panel.headerRow->setBackground(panel.headerInk.item());
            panel.headerFrame = new PaddedBox(panel.box);
            panel.contentFrame = new PaddedBox(panel.box);
            panel.box->setBody(panel.contentFrame);
            auto* buttonBox = new ImplicitSizeBox(panel.box);
            panel.button.create(ctx.engine(), QStringLiteral("IconButton"), to, buttonBox);
            buttonBox->setItem(panel.button.item());
            panel.button.set("glyph", kExpandGlyph);
            panel.buttonBox = buttonBox;
            std::weak_ptr<Control> weak = c;
            // The position is looked up at click time, because panels may have moved since the
            // handler was connected. The handler holds the control weakly, so it does not keep it
            // alive.
            panel.button.on<>("clicked", [this, weak] {
                for (std::size_t k = 0; k < panels_.size(); ++k)
                    if (panels_[k]->control.lock() == weak.lock()) toggle(k);
            });
            panel.headerInk.on<>("clicked", [this, weak] {
                for (std::size_t k = 0; k < panels_.size(); ++k)
                    if (panels_[k]->control.lock() == weak.lock() && weak.lock()->getBool("can_tap_header")) toggle(k);
            });
            panel.headerRow->setParts(panel.headerFrame, nullptr, nullptr, buttonBox);
            // Sets the initial state without animation, so a panel that starts open appears open
            // and the animated call further down finds it already there.
            panel.box->setExpanded(expanded, 0);
        }
        panel.surface.setTheme(to);
        panel.headerInk.setTheme(to);
        panel.button.setTheme(to);
        // Header and content: the panel's controls, or placeholder tiles.
        LayoutItem* header = panel.header.buildWidget(*c, "header", panel.headerFrame);
        // A missing header gets a placeholder, made on first need and then kept. Setting the
        // frame's children on every pass lets a real header and the placeholder replace one
        // another; the content works the same way.
        if (!header) {
            if (!panel.headerPlaceholder)
                panel.headerPlaceholder =
                    placeholderTile(ctx, to, QStringLiteral("Header Placeholder"), panel.headerFrame);
            header = panel.headerPlaceholder;
        }
        panel.headerFrame->setLayoutChildren({header});
        LayoutItem* content = panel.content.buildWidget(*c, "content", panel.contentFrame);
        if (!content) {
            if (!panel.contentPlaceholder)
                panel.contentPlaceholder =
                    placeholderTile(ctx, to, QStringLiteral("Body Placeholder"), panel.contentFrame);
            content = panel.contentPlaceholder;
        }
        panel.contentFrame->setLayoutChildren({content});
        // Only an open panel has header padding. With the default of 16 above and below, a 24 high
        // header takes 56 when open and 24 when closed, before the row's minimum of 48 applies.
        panel.headerFrame->setPadding(expanded ? headerPadding : QMarginsF());
        ListTileBox::Metrics m;
        // Keeps the expand button 8 away from the right edge; the other spacing is zeroed so the
        // header fills the row.
        m.padding = QMarginsF(0, 0, 8, 0);
        m.minVerticalPadding = 0;
        m.horizontalSpacing = 0;
        m.minLeadingWidth = 0;
        m.kindHeights = false;
        m.minHeight = 48;
        panel.headerRow->setMetrics(m);
        panel.box->setExpanded(expanded, kExpandMs);
        panel.box->setBodyPadding(QMarginsF());
        panel.box->setVisible(true);
        // Half a turn makes the downward arrow point up while the panel is open.
        if (auto* glyph = panel.button.get("contentItem").value<QQuickItem*>()) glyph->setRotation(expanded ? 180 : 0);
        panel.button.override("contentColor", iconColor);
        panel.surface.override("containerColor", getColor(*c, "bgcolor", &p.theme()));
        panel.surface.override("elevation", std::optional<double>(elevation));
        panel.surface.override("cornerRadius", std::optional<double>(0));
        panel.button.set("enabled", enabled());
        panel.headerInk.set("enabled", enabled());
        // The ink lies over the card, so it must be transparent for the panel's "bgcolor" to show.
        panel.headerInk.set("containerColor", QColor(Qt::transparent));
        const bool tapHeader = c->getBool("can_tap_header") && enabled();
        // Without a tappable header the ink accepts no button and shows no hover, leaving only the
        // expand button to toggle the panel.
        panel.headerInk.item()->setAcceptedMouseButtons(tapHeader ? Qt::LeftButton : Qt::NoButton);
        panel.headerInk.set("hoverEnabled", tapHeader);
        items.push_back(panel.box);
    }
    column_->setLayoutChildren(items);
    // Open panels stand apart from their neighbours.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        Panel& panel = *panels_[i];
        const bool open = panel.control.lock()->getBool("expanded");
        // Runs as a second pass and replaces the zero padding set above. The last panel gets no
        // gap: three open panels with spacing 16 get 16, 16 and 0.
        panel.box->setBodyPadding(QMarginsF(0, 0, 0, open && i + 1 < panels_.size() ? spacing : 0));
    }
}

}  // namespace korvel
