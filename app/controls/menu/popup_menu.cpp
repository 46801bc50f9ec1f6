/*
 * Builds a menu panel from entries, shows it as a route on the overlay stack and reports a choice
 * or none. open makes one Row per entry, pushes the route and hooks its callbacks; place then
 * positions the panel at each layout of the route, while clicks and keys meet in choose. The
 * outcome travels as the route's result, so onClosed is the one place that calls done, for a
 * choice and a dismissal alike. Rows are kept after a close and go at the next open or on
 * destruction.
 */
#include "controls/menu/popup_menu.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <algorithm>

#include "controls/button/button_interaction.h"
#include "controls/menu/menu_panel.h"
#include "controls/menu/menu_text.h"
#include "protocol/debug_print.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/kit/style_view.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/navigator/overlay_routes.h"
#include "rendering/render_context.h"
#include "values/mouse_cursor.h"
#include "values/text_style.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// How far a menu keeps from the edges of the page.
constexpr double kEdge = 8;

}  // namespace

// Ties an entry to its view and input handling. For a divider, label, icon and interaction stay
// null, so check entry.divider before using them.
struct PopupMenu::Row {
    PopupMenuEntry entry;
    StyleView view;
    ImplicitSizeBox* box = nullptr;
    std::unique_ptr<ChildWidgets> label, icon;
    std::unique_ptr<ButtonInteraction> interaction;

    ~Row() {
        // The entry's widgets live inside the view.
        label.reset();
        icon.reset();
        interaction.reset();
    }
};

PopupMenu::PopupMenu(ControlWidget& host) : host_(host) {}

PopupMenu::~PopupMenu() {
    if (isOpen()) {
        // Gone with its renderer: the menu closes, and nothing is reported.
        route_->onClosed = nullptr;
        if (auto* stack = qobject_cast<OverlayRouteStack*>(route_->parentItem())) stack->close(route_);
    }
    clear();
}

// A route that is still playing its exit already counts as closed, so a second click or dismissal
// during that time does nothing.
bool PopupMenu::isOpen() const { return route_ && !route_->closing(); }

QQuickItem* PopupMenu::entryItem(std::size_t index) const {
    return index < rows_.size() ? rows_[index]->view.item() : nullptr;
}

// The rows go before the panel, because their views hang in boxes parented inside it. Deleting a
// null panel is harmless.
void PopupMenu::clear() {
    highlighted_ = -1;
    rows_.clear();
    delete panel_.data();
}

void PopupMenu::setTheme(ThemeObject* theme) {
    // Compared by pointer, so calling this at each update costs nothing until the theme object
    // changes.
    if (!panel_ || theme == theme_) return;
    theme_ = theme;
    panel_->setTheme(theme);
    for (const auto& row : rows_) row->view.setTheme(theme);
    panel_->updateWidgets();
}

void PopupMenu::dismiss() {
    if (!isOpen()) return;
    if (auto* stack = qobject_cast<OverlayRouteStack*>(route_->parentItem())) stack->close(route_);
}

void PopupMenu::open(std::vector<PopupMenuEntry> entries, QPointF windowPoint, const ResolvedButtonStyle& look,
                     bool clip, Done done) {
    // The old menu is dismissed first, while its route is still known; clear then removes its rows
    // and panel at once, without waiting for the exit time.
    dismiss();
    clear();
    QQmlEngine* engine = host_.context().engine();
    ThemeObject* theme = host_.themeObject();
    theme_ = theme;
    const QFont labelFont = theme ? theme->property("labelLarge").value<QFont>() : QFont();
    panel_ = new MenuPanel(Qt::Vertical, engine, theme);
    panel_->setLook(look, clip);

    // boxes and rows_ keep the index of entries, dividers included, so the `i` captured by the
    // callbacks below can go straight to choose and highlight.
    std::vector<LayoutItem*> boxes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto row = std::make_unique<Row>();
        // The source entry is moved from here on; read row->entry instead.
        row->entry = std::move(entries[i]);
        row->box = new ImplicitSizeBox(panel_->rowParent());
        StyleView& view = row->view;
        if (row->entry.divider) {
            view.create(engine, QStringLiteral("MenuDivider"), theme, row->box);
        } else {
            view.create(engine, QStringLiteral("MenuButton"), theme, row->box);
            QQuickItem* item = view.item();
            // An entry that is not a divider must carry a control, as the pointer is not checked.
            const Control& c = *row->entry.control;
            // The panel keeps the key focus; rows are chosen with the pointer or through the panel's keys.
            view.set("focusPolicy", int(Qt::NoFocus));
            const Value& content = c.property("content");
            row->label = std::make_unique<ChildWidgets>(host_);
            if (content.isControl()) row->label->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot"));
            view.set("customLabel", content.isControl());
            // Comes out empty when the content is a control, so the text does not double the
            // widget in the slot.
            view.set("text", menuLabelText(content));
            const Value& icon = c.property("icon");
            row->icon = std::make_unique<ChildWidgets>(host_);
            if (icon.isControl()) row->icon->buildWidget(c, "icon", item->findChild<QQuickItem*>("leadingSlot"));
            view.set("customLeading", icon.isControl());
            setMenuGlyph(view, icon, host_.context());
            view.set("checkable", row->entry.checked.has_value());
            view.set("checked", row->entry.checked.value_or(false));
            view.set("enabled", !row->entry.disabled);
            view.set("maximumRowWidth", 280.0);
            // The same minimum and maximum pin the row to the entry's height.
            view.set("minimumHeight", row->entry.height);
            view.set("maximumHeight", row->entry.height);
            if (const auto& pad = row->entry.padding) {
                view.set("leftPadding", pad->left());
                view.set("rightPadding", pad->right());
                view.set("topPadding", pad->top());
                view.set("bottomPadding", pad->bottom());
            }
            row->interaction = std::make_unique<ButtonInteraction>();
            row->interaction->attach(item);
            // The label's text style follows the entry's state (hovered, pressed, disabled...).
            if (auto style = parseWidgetStateTextStyle(c.property("label_text_style"), &host_.theme())) {
                // This pointer stays valid when the row moves into rows_, since only the
                // unique_ptr moves. The callback that holds it belongs to the row's own
                // interaction and goes with it.
                Row* r = row.get();
                auto apply = [r, style = *style, labelFont] {
                    const auto resolved = style.resolve(r->interaction->states());
                    r->view.override("font",
                                     resolved ? std::optional<QFont>(resolved->applyTo(labelFont)) : std::nullopt);
                    r->view.override("contentColor", resolved ? resolved->color : std::nullopt);
                };
                // Run once by hand for the initial state; later changes come through
                // onStatesChanged.
                apply();
                row->interaction->onStatesChanged = apply;
            }
            row->interaction->setCursor(parseMouseCursor(c.property("mouse_cursor")));
            row->interaction->onClick = [this, i] { choose(i); };
            // Leaving a row does not clear the highlight, so the arrow keys go on from the row
            // last hovered.
            row->interaction->onHover = [this, i](bool in) {
                if (in) highlight(int(i));
            };
        }
        row->box->setItem(view.item());
        boxes.push_back(row->box);
        rows_.push_back(std::move(row));
    }
    panel_->setRows(std::move(boxes));
    panel_->onKey = [this](QKeyEvent* e) { return key(e); };
    panel_->setFocus(true);
    point_ = windowPoint;

    OverlayRouteStack* stack = OverlayRouteStack::of(host_);
    // The key focus goes back where it was when the menu closes.
    QPointer<QQuickItem> focusBefore = host_.window() ? host_.window()->activeFocusItem() : nullptr;
    OverlayRouteOptions options;
    options.dismissible = true;
    options.enterMs = enterMs_;
    options.exitMs = exitMs_;
    OverlayRoute* route = stack->push(host_.control(), options);
    route_ = route;
    // The route can outlast this object, so its callbacks reach it through a pointer that turns
    // null on destruction.
    QPointer<PopupMenu> guard(this);
    route->onLayout = [guard](QSizeF area) {
        if (guard) guard->place(area);
    };
    // Holds nothing of this object. The focus goes back before done runs, so done can still move
    // it elsewhere; an item hidden or disabled meanwhile does not get it.
    route->onClosed = [done = std::move(done), focusBefore](const Value& result) {
        if (focusBefore && focusBefore->isVisible() && focusBefore->isEnabled())
            focusBefore->forceActiveFocus(Qt::PopupFocusReason);
        if (done) done(result.isString() ? std::optional<std::string>(result.asString()) : std::nullopt);
    };
    route->setContent(panel_);
    panel_->forceActiveFocus(Qt::PopupFocusReason);
    // Follows a panel that changes size while open. Changes made by place itself are skipped, or
    // its layout would ask for another one from within.
    auto relayout = [guard] {
        if (guard && guard->isOpen() && !guard->placing_) guard->route_->relayout();
    };
    connect(panel_, &QQuickItem::widthChanged, this, relayout);
    connect(panel_, &QQuickItem::heightChanged, this, relayout);
}

void PopupMenu::place(QSizeF area) {
    if (!panel_ || !route_ || placing_) return;
    placing_ = true;
    // The panel may be as large as the page less 8 px on each side: 384 by 284 on a page of 400 by
    // 300. The clamp to 0 covers pages smaller than the two margins.
    panel_->setRootConstraints(LayoutConstraints::loose(
        QSizeF(std::max(0.0, area.width() - 2 * kEdge), std::max(0.0, area.height() - 2 * kEdge))));
    panel_->layoutNow();
    const QSizeF s = panel_->size();
    const QPointF p = route_->mapFromScene(point_);
    // With a page 400 wide, a panel 200 wide and a point at 350, x becomes min(350, 192) = 192. If
    // the panel leaves no room, the outer max wins and the left edge stays at 8.
    const double x = std::max(kEdge, std::min(p.x(), area.width() - kEdge - s.width()));
    const double y = std::max(kEdge, std::min(p.y(), area.height() - kEdge - s.height()));
    panel_->setPosition({x, y});
    placing_ = false;
}

void PopupMenu::highlight(int index) {
    highlighted_ = index;
    if (panel_ && index >= 0 && std::size_t(index) < rows_.size())
        panel_->rows()->ensureVisible(rows_[std::size_t(index)]->box);
    // All rows are rewritten, so the one highlighted before loses its mark in the same pass.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i]->entry.divider) rows_[i]->view.set("highlighted", int(i) == index);
}

// Wraps around and skips rows that are not selectable: from row 0 of 3 with step 1, an
// unselectable row 1 leads to row 2. When no row qualifies, nothing is highlighted anew.
void PopupMenu::moveHighlight(int step) {
    const int n = int(rows_.size());
    int i = highlighted_ < 0 ? (step > 0 ? -1 : n) : highlighted_;
    for (int tries = 0; tries < n; ++tries) {
        i = ((i + step) % n + n) % n;
        if (rows_[std::size_t(i)]->entry.selectable()) return highlight(i);
    }
}

bool PopupMenu::key(QKeyEvent* event) {
    if (rows_.empty()) return false;
    switch (event->key()) {
        case Qt::Key_Down: moveHighlight(1); return true;
        case Qt::Key_Up: moveHighlight(-1); return true;
        case Qt::Key_Home:
            // Forgetting the current row makes the next step start outside the list, at the first
            // or last selectable row.
            highlighted_ = -1;
            moveHighlight(1);
            return true;
        case Qt::Key_End:
            highlighted_ = -1;
            moveHighlight(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // With nothing highlighted the key is still used up, but nothing is chosen.
            if (highlighted_ >= 0) choose(std::size_t(highlighted_));
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return true;  // the key focus stays in the menu
        default: return false;
    }
}

void PopupMenu::choose(std::size_t index) {
    if (index >= rows_.size() || !isOpen()) return;
    const PopupMenuEntry& entry = rows_[index]->entry;
    if (!entry.selectable()) return;
    // Copied before the click is sent, because `entry` refers into rows_ and a reaction to the
    // click could open another menu and clear them.
    const std::string value = entry.value();
    sendPopupMenuEntryClick(entry);
    // Checked again, as a reaction to the click may already have closed the menu.
    if (isOpen())
        if (auto* stack = qobject_cast<OverlayRouteStack*>(route_->parentItem())) stack->close(route_, Value(value));
}

}  // namespace korvel
