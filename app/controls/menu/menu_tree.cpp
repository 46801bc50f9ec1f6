/*
 * Finds the way through a cascading menu and turns key presses into opening, closing and focus
 * moves. No state is kept here: each call asks the renderers for their entries and outer
 * containers, so the answers follow the current widget tree. handleMenuKey first splits on whether
 * the entry sits in a submenu panel, then uses neighbour to pick a target and focusEntry or
 * openMenu to go there. moveAlongBar carries an open menu from one bar entry to the next.
 */
#include "controls/menu/menu_tree.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <algorithm>

#include "controls/menu/submenu_button_control.h"
#include "rendering/control_widget.h"

namespace korvel {

SubmenuButtonControl* MenuContainer::openSubmenu() const {
    for (MenuEntryNode* e : menuEntries())
        if (SubmenuButtonControl* s = e->asSubmenu(); s && s->isOpen()) return s;
    return nullptr;
}

// With a null `keep` no entry is spared, which is how closeAllMenus empties a bar.
void MenuContainer::closeSubmenus(const MenuEntryNode* keep) {
    for (MenuEntryNode* e : menuEntries())
        if (SubmenuButtonControl* s = e->asSubmenu(); s && e != keep && s->isOpen()) s->closeMenu();
}

MenuContainer* MenuContainer::root() {
    MenuContainer* c = this;
    while (MenuContainer* outer = c->outerContainer()) c = outer;
    return c;
}

MenuContainer* menuContainerOf(const ControlWidget& widget) {
    ControlWidget* parent = widget.logicalParent();
    return parent ? dynamic_cast<MenuContainer*>(parent->renderer()) : nullptr;
}

// Keeps the order of the widgets but drops null ones and those with other renderers, so an index
// here can differ from the child index.
std::vector<MenuEntryNode*> menuEntriesOf(const std::vector<ControlWidget*>& widgets) {
    std::vector<MenuEntryNode*> out;
    for (ControlWidget* w : widgets)
        if (auto* e = w ? dynamic_cast<MenuEntryNode*>(w->renderer()) : nullptr) out.push_back(e);
    return out;
}

void closeAllMenus(MenuContainer* container) {
    if (!container) return;
    MenuContainer* root = container->root();
    // A submenu button at the root must close itself, since closeSubmenus would reach only the
    // menus nested in it. A bar stays and loses just its open menus.
    if (auto* standalone = dynamic_cast<SubmenuButtonControl*>(root))
        standalone->closeMenu();
    else
        root->closeSubmenus(nullptr);
}

bool menuContainsScene(MenuContainer* container, QPointF scene) {
    if (!container) return false;
    if (container->containsScene(scene)) return true;
    // Goes down through open submenus only; a closed one ends the search on its branch.
    for (MenuEntryNode* e : container->menuEntries())
        if (SubmenuButtonControl* s = e->asSubmenu(); s && s->isOpen() && menuContainsScene(s, scene)) return true;
    return false;
}

namespace {

void focusEntry(MenuEntryNode* e) {
    if (e && e->buttonItem()) e->buttonItem()->forceActiveFocus(Qt::TabFocusReason);
}

// The enabled entry `step` places before or after `from` (wrapping), or null; from null: the first
// (step > 0) or last enabled entry.
MenuEntryNode* neighbour(const std::vector<MenuEntryNode*>& list, const MenuEntryNode* from, int step) {
    const int n = int(list.size());
    if (n == 0) return nullptr;
    const auto it = std::find(list.begin(), list.end(), from);
    // A `from` outside the list starts just before or after it, so the first step lands on an end:
    // with n = 4 and step -1, i goes from 4 to 3.
    int i = it == list.end() ? (step > 0 ? -1 : n) : int(it - list.begin());
    // The n-th try comes back to `from` itself, so a lone enabled entry is its own neighbour.
    for (int tries = 0; tries < n; ++tries) {
        // The remainder of a negative number is negative in C++, hence the second addition: from 0
        // with step -1 and n = 3, -1 becomes 2.
        i = ((i + step) % n + n) % n;
        if (list[std::size_t(i)]->entryEnabled()) return list[std::size_t(i)];
    }
    return nullptr;
}

// Moves along the bar from one of its entries; the bar's open submenu (if any) moves along.
void moveAlongBar(MenuContainer* bar, MenuEntryNode* from, int step, bool keepOpen) {
    MenuEntryNode* next = neighbour(bar->menuEntries(), from, step);
    if (!next) return;
    // Read before closeSubmenus, which would otherwise close the very menu this looks for.
    keepOpen = keepOpen || bar->openSubmenu();
    bar->closeSubmenus(next);
    if (SubmenuButtonControl* s = next->asSubmenu(); s && keepOpen)
        s->openMenu(SubmenuButtonControl::Focus::First);
    else
        focusEntry(next);
}

bool isActivation(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

}  // namespace

bool handleMenuKey(MenuEntryNode& entry, MenuContainer* container, QKeyEvent* event) {
    const int key = event->key();
    SubmenuButtonControl* submenu = entry.asSubmenu();
    // A null container counts as not in a panel, so a button standing alone takes the branch
    // below.
    const bool inPanel = container && !container->isBar();
    if (!inPanel) {
        // In the bar, or a submenu button standing alone.
        const bool bar = container && container->isBar();
        if (bar && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            moveAlongBar(container, &entry, key == Qt::Key_Right ? 1 : -1, false);
            return true;
        }
        if (submenu && (key == Qt::Key_Down || isActivation(key))) {
            // Enter and Space toggle the menu, while Down asks for the first entry even when the
            // menu is already open.
            if (submenu->isOpen() && isActivation(key))
                submenu->closeMenu();
            else
                submenu->openMenu(SubmenuButtonControl::Focus::First);
            return true;
        }
        if (submenu && key == Qt::Key_Up) {
            submenu->openMenu(SubmenuButtonControl::Focus::Last);
            return true;
        }
        if (key == Qt::Key_Escape && submenu && submenu->isOpen()) {
            submenu->closeMenu();
            focusEntry(&entry);
            return true;
        }
        // Leaves the key to the caller, for example Enter on an item button in the bar.
        return false;
    }

    // In a submenu: the container is the submenu button whose panel shows this entry.
    auto* owner = dynamic_cast<SubmenuButtonControl*>(container);
    const std::vector<MenuEntryNode*> list = container->menuEntries();
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up: focusEntry(neighbour(list, &entry, key == Qt::Key_Down ? 1 : -1)); return true;
        // A null `from` makes the search start outside the list, so Home finds the first enabled
        // entry and End the last.
        case Qt::Key_Home: focusEntry(neighbour(list, nullptr, 1)); return true;
        case Qt::Key_End: focusEntry(neighbour(list, nullptr, -1)); return true;
        case Qt::Key_Right:
            if (submenu) {
                submenu->openMenu(SubmenuButtonControl::Focus::First);
                return true;
            }
            // Right on an entry without a submenu goes on to the bar handling below.
            break;
        case Qt::Key_Left:
        case Qt::Key_Escape: break;
        default:
            if (submenu && isActivation(key)) {
                submenu->openMenu(SubmenuButtonControl::Focus::First);
                return true;
            }
            return false;
    }
    if (!owner) return false;
    MenuContainer* outer = owner->outerContainer();
    const bool ownerInBar = outer && outer->isBar();
    // Left in a menu directly under the bar is let through, because there it moves to the previous
    // bar entry instead of closing one level.
    if (key == Qt::Key_Escape || (key == Qt::Key_Left && !ownerInBar)) {
        owner->closeMenu();
        focusEntry(owner);
        return true;
    }
    // Left or Right past the edge of a menu: on to the neighbouring menu of the bar.
    MenuContainer* top = owner;
    while (top->outerContainer() && !top->outerContainer()->isBar()) top = top->outerContainer();
    // `top` is now the submenu held directly by the bar, or the root if there is no bar. For bar,
    // File, Recent and an entry of Recent, the owner is Recent and `top` climbs to File.
    MenuContainer* bar = top->outerContainer();
    auto* topEntry = dynamic_cast<MenuEntryNode*>(top);
    if (!bar || !topEntry) {
        if (key == Qt::Key_Left) {
            owner->closeMenu();
            focusEntry(owner);
        }
        return true;
    }
    // Starts from the bar's own entry, not the nested one, and passes true so that a neighbouring
    // submenu opens at once.
    moveAlongBar(bar, topEntry, key == Qt::Key_Right ? 1 : -1, true);
    return true;
}

}  // namespace korvel
