// The child controls a view or a pagelet puts into its scaffold: app bar, start and end drawers, bottom
// bar ("navigation_bar", else "bottom_appbar"), optional persistent bottom sheet and floating action
// button with its location. Drawers that the user (or a method) closes send "dismiss" to their control.
#pragma once

#include <memory>
#include <string>

#include "rendering/child_widgets.h"
#include "rendering/scaffold/scaffold_item.h"

namespace korvel {

class ControlWidget;

class ScaffoldParts {
public:
    ScaffoldParts(ControlWidget& host, ScaffoldItem& scaffold);
    ~ScaffoldParts();

    // Where the app bar goes.
    enum class AppBarPlace { None, Material, Cupertino };
    // Where the control's "appbar" goes: an iOS-style bar always in the iOS-style frame; a material bar
    // there too when `cupertino` (an iOS-style design or an adaptive control); other controls as a
    // material bar when `otherAsMaterial`, else nowhere.
    static AppBarPlace appBarPlace(const Control& control, bool cupertino, bool otherAsMaterial);
    // Builds the parts from the host's control into the scaffold. The app bar widget is returned for a
    // Cupertino place (the owner puts it into its page scaffold); a material one goes into the scaffold.
    ControlWidget* build(const Control& control, AppBarPlace appBarPlace, bool withBottomSheet,
                         QQuickItem* cupertinoParent);
    // Answers the drawer methods ("show_drawer", "close_drawer", "show_end_drawer", "close_end_drawer");
    // false for any other name.
    bool handleDrawerMethod(const std::string& name);
    bool hasDrawers() const;

private:
    ScaffoldItem& scaffold_;
    ChildWidgets appBar_, drawer_, endDrawer_, bottomBar_, bottomSheet_, fab_;
};

}  // namespace korvel
