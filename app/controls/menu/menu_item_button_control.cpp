/*
 * Makes the shared menu button an item that can be chosen. update() first lets the base class
 * build the view, because the accessible name and the first focus need it. The base class then
 * calls clicked() and hovered() for an enabled entry, and these act on the menu around it.
 */
#include "controls/menu/menu_item_button_control.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>

#include "rendering/korvel_core_extension.h"

namespace korvel {

MenuItemButtonControl::MenuItemButtonControl(ControlWidget& host)
    : MenuButtonControl(host, "MenuItemButton", "trailing_icon", false) {}

void MenuItemButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<MenuItemButtonControl>("MenuItemButtonControl");
}

void MenuItemButtonControl::update() {
    const Props p = props();
    updateButton(p.flag("on_click"), QString());
    // The accessible name is an attached property of the view, written through its QML context.
    if (QQuickItem* item = buttonItem()) {
        const std::optional<std::string> label = p.optionalText("semantics_label");
        // The flag remembers that a label was written. When the label is later removed, the
        // button's text is written once in its place; an item that never had one is left alone.
        if (label || accessibleNameSet_) {
            QQmlProperty::write(item, QStringLiteral("Accessible.name"),
                                label ? QString::fromStdString(*label) : item->property("text").toString(),
                                qmlContext(item));
            accessibleNameSet_ = label.has_value();
        }
    }
    if (!autofocusDone_) {
        // Set even when `autofocus` is off, so turning it on in a later update does not take the
        // focus.
        autofocusDone_ = true;
        if (p.flag("autofocus") && buttonItem()) buttonItem()->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void MenuItemButtonControl::clicked() {
    control().triggerEvent("click");
    if (props().flag("close_on_click", true)) closeAllMenus(container());
}

void MenuItemButtonControl::hovered(bool in) {
    if (!in) return;
    // In a bar, hovering an item leaves the open submenus as they are.
    if (inPanel()) {
        if (MenuContainer* c = container()) c->closeSubmenus(nullptr);
    }
    if (props().flag("focus_on_hover", true) && buttonItem()) buttonItem()->forceActiveFocus(Qt::MouseFocusReason);
}

}  // namespace korvel
