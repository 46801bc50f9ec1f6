// "SubmenuButton": a menu entry that opens a submenu of its `controls` (item buttons and further submenu
// buttons). In a menu bar, or standing alone, the submenu opens below the button; inside a submenu it
// opens beside it (to the right, or to the left where the page ends), moved by `alignment_offset`. The
// submenu's panel has the look of `menu_style` and stands in the page's menu layer, above the overlay
// routes; it does not block the page: a press outside the menu closes every submenu of it and goes on
// to what it hits.
//
// A click toggles the submenu; hovering opens it inside a submenu, and in the bar while another menu of
// the bar is open. Events: "open" and "close" as the submenu opens and closes, and those of every menu
// entry (menu_button_control.h).
#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "controls/menu/menu_button_control.h"
#include "controls/menu/menu_panel.h"
#include "values/geometry.h"

namespace korvel {

class ChildWidgets;
class ThemeObject;

class SubmenuButtonControl : public MenuButtonControl, public MenuContainer {
public:
    enum class Focus { None, First, Last };

    explicit SubmenuButtonControl(ControlWidget& host);
    ~SubmenuButtonControl() override;
    void update() override;
    static void registerRenderer();

    SubmenuButtonControl* asSubmenu() override { return this; }
    std::vector<MenuEntryNode*> menuEntries() const override;
    MenuContainer* outerContainer() const override { return container(); }
    bool containsScene(QPointF scene) const override;

    bool isOpen() const { return open_; }
    // Opens the submenu (closing the other open submenus beside it), focusing its first or last entry.
    void openMenu(Focus focus = Focus::None);
    // Closes the submenu and those open inside it. Its widgets are removed just after the event that
    // closed it (an entry inside may be the one that is running).
    void closeMenu();
    MenuPanel* panel() const { return panel_; }

protected:
    void clicked() override;
    void hovered(bool in) override;

private:
    void syncPanel();
    void place();
    void teardown();

    std::unique_ptr<ChildWidgets> children_;
    QPointer<MenuPanel> panel_;
    std::unique_ptr<QObject> outsideFilter_;
    std::unique_ptr<QObject> guard_;
    std::optional<Alignment> alignment_;  // the point of the button the submenu opens at
    ThemeObject* panelTheme_ = nullptr;
    bool panelDisabled_ = false;
    bool open_ = false;
    bool placing_ = false;
};

}  // namespace korvel
