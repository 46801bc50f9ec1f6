/*
 * Shows menu entries in one horizontal panel, which the first update() creates and later ones
 * reuse. Each update() applies the theme and the style, then builds the child widgets inside the
 * panel's row item and hands them to the panel in order. menuEntries() reads the menu tree's
 * entries from those same widgets.
 */
#include "controls/menu/menu_bar_control.h"

#include "controls/menu/menu_panel.h"
#include "controls/menu/menu_style.h"
#include "controls/menu/submenu_button_control.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"

namespace korvel {

MenuBarControl::MenuBarControl(ControlWidget& host)
    : ControlRenderer(host), children_(std::make_unique<ChildWidgets>(host)) {}

MenuBarControl::~MenuBarControl() {
    // The submenus close before their buttons go.
    closeSubmenus(nullptr);
    children_.reset();
}

void MenuBarControl::registerRenderer() { KorvelCoreExtension::registerRenderer<MenuBarControl>("MenuBarControl"); }

std::vector<MenuEntryNode*> MenuBarControl::menuEntries() const { return menuEntriesOf(children_->widgets()); }

// The point is in scene coordinates. Before the first update() there is no panel, so no point
// counts as inside.
bool MenuBarControl::containsScene(QPointF scene) const {
    return panel_ && panel_->isVisible() && panel_->contains(panel_->mapFromScene(scene));
}

void MenuBarControl::update() {
    const Props p = props();
    if (!panel_) {
        panel_ = new MenuPanel(Qt::Horizontal, context().engine(), themeObject());
        setRoot(panel_);
    }
    panel_->setTheme(themeObject());
    const std::optional<MenuStyle> style = parseMenuStyle(p.raw("style"), theme());
    panel_->setLook(style ? style->resolve({}) : ResolvedButtonStyle{},
                    p.enumeration("clip_behavior", ClipBehavior::None) != ClipBehavior::None);
    const auto& widgets = children_->buildWidgets(control(), "controls", panel_->rowParent());
    panel_->setRows({widgets.begin(), widgets.end()});
    // Thrown after setRows(), so the panel has already dropped its old rows when the error is
    // raised.
    if (widgets.empty()) throw KorvelError("MenuBar must have at minimum one visible child control");
}

}  // namespace korvel
