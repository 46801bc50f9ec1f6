// "MenuBar": a horizontal bar of menu entries (`controls`, usually submenu buttons and item buttons) on
// the menu surface, with the look of its menu `style` and `clip_behavior`. Without a visible entry it
// shows an error box. Its submenus open below their buttons; see menu_tree.h for the keys.
#pragma once

#include <QPointer>
#include <memory>

#include "controls/menu/menu_panel.h"
#include "controls/menu/menu_tree.h"
#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;

class MenuBarControl : public ControlRenderer, public MenuContainer {
public:
    explicit MenuBarControl(ControlWidget& host);
    ~MenuBarControl() override;
    void update() override;
    static void registerRenderer();

    std::vector<MenuEntryNode*> menuEntries() const override;
    MenuContainer* outerContainer() const override { return nullptr; }
    bool isBar() const override { return true; }
    bool containsScene(QPointF scene) const override;

    MenuPanel* panel() const { return panel_; }

private:
    QPointer<MenuPanel> panel_;
    std::unique_ptr<ChildWidgets> children_;
};

}  // namespace korvel
