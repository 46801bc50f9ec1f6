/*
 * Runs a submenu from its button: a click, a hover or a caller opens a panel in the menu layer,
 * fills it with the child controls and places it against the button. openMenu() makes the panel if
 * none is left and goes through syncPanel() to place(); update() repeats that path while the menu
 * is open. closeMenu() only hides the panel and leaves teardown() to a zero timer, so a reopening
 * in between reuses the panel. guard_ is the context of that timer and of the size connections,
 * which end with it.
 */
#include "controls/menu/submenu_button_control.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

#include "controls/menu/menu_panel.h"
#include "controls/menu/menu_style.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/navigator/overlay_routes.h"
#include "rendering/render_context.h"
#include "values/geometry.h"

namespace korvel {

namespace {

// Closes the menu on a press outside all of it; the press goes on to what it hits.
class OutsidePressFilter : public QObject {
public:
    explicit OutsidePressFilter(SubmenuButtonControl& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin) return false;
        const QPointF scene = event->type() == QEvent::MouseButtonPress
                                  ? static_cast<QMouseEvent*>(event)->scenePosition()
                                  : static_cast<QPointerEvent*>(event)->points().value(0).scenePosition();
        MenuContainer* root = owner_.MenuContainer::root();
        QQuickItem* button = owner_.buttonItem();
        // A press on the button is left to its own click, which toggles the menu: closing here
        // first would make that click open it again.
        const bool onButton = button && button->contains(button->mapFromScene(scene));
        if (!onButton && !menuContainsScene(root, scene)) closeAllMenus(&owner_);
        return false;
    }

private:
    SubmenuButtonControl& owner_;
};

}  // namespace

SubmenuButtonControl::SubmenuButtonControl(ControlWidget& host)
    : MenuButtonControl(host, "SubmenuButton", "trailing", true),
      children_(std::make_unique<ChildWidgets>(host)),
      guard_(std::make_unique<QObject>()) {}

// The press filter goes first, then guard_, which cuts the timer and the size connections so that
// nothing calls place() or teardown() on a half-destroyed object, then the child widgets while the
// panel holding them still stands.
SubmenuButtonControl::~SubmenuButtonControl() {
    outsideFilter_.reset();
    guard_.reset();
    children_.reset();
    delete panel_.data();
}

void SubmenuButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<SubmenuButtonControl>("SubmenuButtonControl");
}

// Empty once the menu is closed, even though the widgets live on until teardown().
std::vector<MenuEntryNode*> SubmenuButtonControl::menuEntries() const {
    return open_ ? menuEntriesOf(children_->widgets()) : std::vector<MenuEntryNode*>{};
}

bool SubmenuButtonControl::containsScene(QPointF scene) const {
    if (open_ && panel_ && panel_->isVisible() && panel_->contains(panel_->mapFromScene(scene))) return true;
    // A submenu button standing alone: its own button belongs to its menu.
    if (!container()) {
        QQuickItem* b = buttonItem();
        return b && b->contains(b->mapFromScene(scene));
    }
    return false;
}

void SubmenuButtonControl::update() {
    updateButton(true, inPanel() ? QStringLiteral("arrow_right") : QString());
    if (open_ && !entryEnabled())
        closeMenu();
    else if (open_)
        syncPanel();
}

void SubmenuButtonControl::clicked() {
    if (open_) {
        closeMenu();
        return;
    }
    openMenu();
    // Opened with the pointer, the menu still answers the keys: its button takes the focus (a click gives
    // buttons none by themselves).
    if (QQuickItem* b = buttonItem(); b && open_) b->forceActiveFocus(Qt::MouseFocusReason);
}

void SubmenuButtonControl::hovered(bool in) {
    if (!in) return;
    MenuContainer* c = container();
    if (inPanel()) {
        if (QQuickItem* b = buttonItem()) b->forceActiveFocus(Qt::MouseFocusReason);
        openMenu();
    } else if (c && c->openSubmenu() && c->openSubmenu() != this) {
        // Opening comes before focusing here: closing the neighbouring menu can give the focus
        // back to the neighbour's button, and this button has to get it last.
        openMenu();
        if (QQuickItem* b = buttonItem()) b->forceActiveFocus(Qt::MouseFocusReason);
    }
}

void SubmenuButtonControl::syncPanel() {
    if (!panel_) return;
    panel_->setTheme(themeObject());
    const Props p = props();
    const std::optional<MenuStyle> style = parseMenuStyle(p.raw("menu_style"), theme());
    const ResolvedButtonStyle look = style ? style->resolve({}) : ResolvedButtonStyle{};
    panel_->setLook(look, false);
    alignment_ = look.alignment;
    const auto& widgets = children_->buildWidgets(control(), "controls", panel_->rowParent());
    panel_->setRows({widgets.begin(), widgets.end()});
    if (themeObject() != panelTheme_ || control().disabled() != panelDisabled_) {
        panelTheme_ = themeObject();
        panelDisabled_ = control().disabled();
        panel_->updateWidgets();
    }
    place();
}

void SubmenuButtonControl::place() {
    QQuickItem* button = buttonItem();
    if (!panel_ || !button || placing_) return;
    QQuickItem* layer = panel_->parentItem();
    if (!layer) return;
    // layoutNow() can resize the panel, and its size signals call place() again; placing_ stops
    // that recursion.
    placing_ = true;
    panel_->setRootConstraints(LayoutConstraints::loose(layer->size()));
    panel_->layoutNow();
    const QSizeF s = panel_->size();
    const QRectF b = layer->mapRectFromItem(button, button->boundingRect());
    const QPointF offset = parseOffset(control().property("alignment_offset")).value_or(QPointF());
    double x, y;
    // Alignment runs from -1 to 1 across the button: with left 40 and width 100, an x of -1 gives
    // 40, 0 gives 90 and 1 gives 140.
    if (alignment_) {
        // The menu style's alignment: the point of the button where the submenu's corner goes.
        x = b.left() + (alignment_->x + 1) / 2 * b.width() + offset.x();
        y = b.top() + (alignment_->y + 1) / 2 * b.height() + offset.y();
    } else if (inPanel()) {
        x = b.right() + offset.x();
        // With a layer 800 wide, a button from 600 to 750 and a panel 200 wide, the right side
        // would end at 950, so the panel goes to 600 - 200 = 400. The offset changes its sign with
        // the side.
        if (x + s.width() > layer->width()) x = b.left() - s.width() - offset.x();
        // Taking off the panel's top padding lines its first row up with the button.
        y = b.top() - panel_->padding().top() + offset.y();
    } else {
        x = b.left() + offset.x();
        y = b.bottom() + offset.y();
    }
    // The limit at 0 is applied last, so a panel larger than the layer keeps its left and top
    // edges in view: a height of 700 in 600 gives -100, then 0.
    x = std::max(0.0, std::min(x, layer->width() - s.width()));
    y = std::max(0.0, std::min(y, layer->height() - s.height()));
    panel_->setPosition({x, y});
    placing_ = false;
}

void SubmenuButtonControl::openMenu(Focus focus) {
    if (!entryEnabled()) return;
    if (MenuContainer* c = container()) c->closeSubmenus(this);
    if (!open_) {
        open_ = true;
        if (!panel_) {
            // The menu layer: the item the page's overlay routes cover, just above them.
            QQuickItem* layer = OverlayRouteStack::coverOf(host());
            panel_ = new MenuPanel(Qt::Vertical, context().engine(), themeObject(), layer);
            panel_->setZ(OverlayRouteStack::kZ + 1);
            QPointer<QObject> guard = guard_.get();
            auto replace = [this, guard] {
                if (guard && open_ && !placing_) place();
            };
            QObject::connect(panel_, &QQuickItem::widthChanged, guard_.get(), replace);
            QObject::connect(panel_, &QQuickItem::heightChanged, guard_.get(), replace);
        }
        panel_->setVisible(true);
        syncPanel();
        if (!container() || container()->isBar()) {
            // The outermost open submenu watches the window for presses outside the menu.
            outsideFilter_ = std::make_unique<OutsidePressFilter>(*this);
            if (QQuickWindow* w = panel_->window()) w->installEventFilter(outsideFilter_.get());
        }
        control().triggerEvent("open");
    }
    // This also runs when the menu was open already, so a caller can move the focus into a menu
    // that hovering opened.
    if (focus != Focus::None) {
        // The entries' widgets lay out in the next frame; focus can be given now.
        const std::vector<MenuEntryNode*> entries = menuEntries();
        MenuEntryNode* target = nullptr;
        if (focus == Focus::First) {
            for (MenuEntryNode* e : entries)
                if (e->entryEnabled()) {
                    target = e;
                    break;
                }
        } else {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                if ((*it)->entryEnabled()) {
                    target = *it;
                    break;
                }
        }
        if (target && target->buttonItem()) target->buttonItem()->forceActiveFocus(Qt::TabFocusReason);
    }
}

void SubmenuButtonControl::closeMenu() {
    if (!open_) return;
    // Inner submenus close first, while menuEntries() still lists them; focus inside one then
    // climbs to its button in this panel, and from here to this submenu's button.
    closeSubmenus(nullptr);
    open_ = false;
    // The filter may be the caller (a press outside): it stops watching now and goes once the event is over.
    if (outsideFilter_) {
        if (panel_ && panel_->window()) panel_->window()->removeEventFilter(outsideFilter_.get());
        outsideFilter_.release()->deleteLater();
    }
    QQuickItem* focused = panel_ && panel_->window() ? panel_->window()->activeFocusItem() : nullptr;
    // Hiding an item does not take its keyboard focus in Qt Quick, so focus inside the panel is
    // moved to the button; otherwise keys would go on to a hidden entry.
    const bool hadFocus = focused && panel_->isAncestorOf(focused);
    if (panel_) panel_->setVisible(false);
    if (hadFocus)
        if (QQuickItem* b = buttonItem()) b->forceActiveFocus(Qt::OtherFocusReason);
    control().triggerEvent("close");
    QPointer<QObject> guard = guard_.get();
    QTimer::singleShot(0, guard_.get(), [this, guard] {
        if (guard && !open_) teardown();
    });
}

void SubmenuButtonControl::teardown() {
    // The widgets go before the panel they stand in; deleting the panel clears the QPointer, so
    // the next openMenu() makes a new one.
    children_->clear();
    delete panel_.data();
}

}  // namespace korvel
