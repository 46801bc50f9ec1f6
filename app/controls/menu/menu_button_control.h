// The button of a cascading menu's entry (SubmenuButtonControl, MenuItemButtonControl): a MenuButton
// view with the label (`content`, text or a control) between a leading and a trailing control, a button
// style (`style`) over the menu-button defaults (foreground the primary color; background, overlay and
// shadow transparent; elevation 0; padding 8; the button shape), "hover" (true or false, while enabled),
// "focus" and "blur" events, the focus token (`focus`: a new value takes the keyboard focus) and the
// navigation keys of menu_tree.h. An entry with neither a label nor a leading or trailing control shows
// an error box.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "controls/button/button_interaction.h"
#include "controls/button/button_style.h"
#include "controls/menu/menu_tree.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

class MenuButtonControl : public ControlRenderer, public MenuEntryNode {
public:
    MenuButtonControl(ControlWidget& host, const char* typeName, const char* trailingProperty, bool clipByDefault);
    ~MenuButtonControl() override;

    QQuickItem* buttonItem() const override { return view_.item(); }
    bool entryEnabled() const override;
    // Whether the entry stands in a submenu panel (not in a bar, not alone).
    bool inPanel() const;
    MenuContainer* container() const { return menuContainerOf(host()); }

protected:
    // Builds the view on the first call and applies the common properties; pressable: the entry
    // reacts to presses (otherwise it is shown disabled).
    void updateButton(bool pressable, const QString& trailingGlyph);
    virtual void clicked() = 0;
    virtual void hovered(bool in) = 0;

    ButtonInteraction interaction_;
    StyleView view_;

private:
    void applyStyle();

    const char* typeName_;
    const char* trailingProperty_;
    bool clipByDefault_;
    QPointer<ImplicitSizeBox> box_;
    std::unique_ptr<ChildWidgets> label_, leading_, trailing_;
    std::unique_ptr<QObject> keys_;
    std::optional<ButtonStyle> style_;
    std::optional<std::string> lastFocusToken_;
    bool enabled_ = false;
};

}  // namespace korvel
