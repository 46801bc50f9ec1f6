// How the parts of a cascading menu find each other. A menu bar or a submenu button holds its entries
// (submenu buttons and item buttons) as child widgets, so an entry's container is the renderer of its
// widget's logical parent, and the containers chain up to the menu bar (or to a submenu button that
// stands alone). Key handling for every entry lives here:
//
// - in the bar: Left and Right move along the bar (the open submenu follows), Down, Enter and Space open
//   a submenu with its first entry focused, Up with its last;
// - in a submenu: Up, Down, Home and End move among its enabled entries, Right opens a submenu entry or
//   moves on to the next menu of the bar, Left closes a nested submenu or moves back along the bar,
//   Escape closes the submenu and gives the focus back to its button.
#pragma once

#include <QPointF>
#include <vector>

class QKeyEvent;
class QQuickItem;

namespace korvel {

class ControlWidget;
class SubmenuButtonControl;

class MenuEntryNode {
public:
    virtual ~MenuEntryNode() = default;
    // The focusable button of the entry.
    virtual QQuickItem* buttonItem() const = 0;
    virtual bool entryEnabled() const = 0;
    virtual SubmenuButtonControl* asSubmenu() { return nullptr; }
};

class MenuContainer {
public:
    virtual ~MenuContainer() = default;
    // The entries, in order.
    virtual std::vector<MenuEntryNode*> menuEntries() const = 0;
    // The container this one is an entry of, or null at the root.
    virtual MenuContainer* outerContainer() const = 0;
    virtual bool isBar() const { return false; }
    // Whether a window point lies on this container's own surface (the bar, an open submenu panel).
    virtual bool containsScene(QPointF scene) const = 0;

    // The open submenu among the entries, if any.
    SubmenuButtonControl* openSubmenu() const;
    // Closes the open submenus among the entries, except `keep`.
    void closeSubmenus(const MenuEntryNode* keep);
    // The outermost container of the chain.
    MenuContainer* root();
};

// The container of an entry shown by this widget (its logical parent's renderer), or null.
MenuContainer* menuContainerOf(const ControlWidget& widget);
// The entries of these widgets (those whose renderer is one).
std::vector<MenuEntryNode*> menuEntriesOf(const std::vector<ControlWidget*>& widgets);
// Closes every submenu of the menu that holds this container.
void closeAllMenus(MenuContainer* container);
// Whether a window point lies on any open part of the menu of this container (bar and open panels).
bool menuContainsScene(MenuContainer* root, QPointF scene);
// The navigation keys of an entry (see above); true when the key was used.
bool handleMenuKey(MenuEntryNode& entry, MenuContainer* container, QKeyEvent* event);

}  // namespace korvel
