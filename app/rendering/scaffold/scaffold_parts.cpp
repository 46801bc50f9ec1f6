/*
 * Turns the child controls of a host control into widgets and puts them into the slots of a
 * ScaffoldItem. The owner first picks a place with appBarPlace, then passes it to build, which
 * refills all slots and can be repeated after changes. Method calls go from handleDrawerMethod to
 * the scaffold, and finished closes come back through the callback set in the constructor. The
 * scaffold is held by reference and must outlive this object, whose destructor still writes to it.
 */
#include "rendering/scaffold/scaffold_parts.h"

#include "rendering/control_widget.h"

namespace korvel {

ScaffoldParts::ScaffoldParts(ControlWidget& host, ScaffoldItem& scaffold)
    : scaffold_(scaffold),
      appBar_(host, /*notifyParent=*/true),
      drawer_(host),
      endDrawer_(host),
      bottomBar_(host),
      bottomSheet_(host),
      fab_(host) {
    ScaffoldItem* item = &scaffold;
    // Captures the scaffold item and looks up the drawer when the close is reported, so the event
    // goes to the drawer in place at that moment.
    scaffold.onDrawerClosed = [item](ScaffoldItem::DrawerSide side) {
        if (auto* w = qobject_cast<ControlWidget*>(item->drawer(side)))
            w->control()->triggerEventWithoutSubscribers("dismiss");
    };
}

// Ends the reporting of closes together with this object; the scaffold may live on.
ScaffoldParts::~ScaffoldParts() { scaffold_.onDrawerClosed = nullptr; }

ScaffoldParts::AppBarPlace ScaffoldParts::appBarPlace(const Control& c, bool cupertino, bool otherAsMaterial) {
    const ControlPtr bar = c.child("appbar");
    if (!bar) return AppBarPlace::None;
    if (bar->type() == "CupertinoAppBar") return AppBarPlace::Cupertino;
    if (bar->type() != "AppBar" && !otherAsMaterial) return AppBarPlace::None;
    // A bar of another type admitted by otherAsMaterial follows the same switch, so it too lands
    // in the Cupertino place when cupertino is set.
    return cupertino ? AppBarPlace::Cupertino : AppBarPlace::Material;
}

ControlWidget* ScaffoldParts::build(const Control& c, AppBarPlace appBarPlace, bool withBottomSheet,
                                    QQuickItem* cupertinoParent) {
    ControlWidget* appBar = nullptr;
    if (appBarPlace == AppBarPlace::None)
        appBar_.clear();
    else
        appBar = appBar_.buildWidget(c, "appbar", appBarPlace == AppBarPlace::Cupertino ? cupertinoParent : &scaffold_);
    // A Cupertino bar leaves the scaffold's own slot empty; otherwise the bar would be in two
    // layouts.
    scaffold_.setAppBar(appBarPlace == AppBarPlace::Material ? appBar : nullptr);

    scaffold_.setDrawer(ScaffoldItem::DrawerSide::Start, drawer_.buildWidget(c, "drawer", &scaffold_));
    scaffold_.setDrawer(ScaffoldItem::DrawerSide::End, endDrawer_.buildWidget(c, "end_drawer", &scaffold_));

    ControlPtr bar = c.child("navigation_bar");
    // With both present, "navigation_bar" wins and "bottom_appbar" is not built.
    if (!bar) bar = c.child("bottom_appbar");
    std::vector<ControlPtr> bars;
    if (bar) bars.push_back(std::move(bar));
    // The bar can come from either of two properties, so the chosen control is passed as a list of
    // at most one instead of by property name.
    const auto& barWidgets = bottomBar_.sync(bars, &scaffold_);
    scaffold_.setBottomBar(barWidgets.empty() ? nullptr : barWidgets.front());

    scaffold_.setBottomSheet(withBottomSheet ? bottomSheet_.buildWidget(c, "bottom_sheet", &scaffold_) : nullptr);
    if (!withBottomSheet) bottomSheet_.clear();

    scaffold_.setFloatingActionButton(fab_.buildWidget(c, "floating_action_button", &scaffold_));
    scaffold_.setFloatingActionButtonLocation(
        parseFloatingActionButtonLocation(c.property("floating_action_button_location")));
    return appBarPlace == AppBarPlace::Cupertino ? appBar : nullptr;
}

bool ScaffoldParts::handleDrawerMethod(const std::string& name) {
    using Side = ScaffoldItem::DrawerSide;
    if (name == "show_drawer")
        scaffold_.openDrawer(Side::Start);
    else if (name == "close_drawer")
        scaffold_.closeDrawer(Side::Start);
    else if (name == "show_end_drawer")
        scaffold_.openDrawer(Side::End);
    else if (name == "close_end_drawer")
        scaffold_.closeDrawer(Side::End);
    else
        return false;
    // True means that the name was recognised, not that a drawer moved: the scaffold ignores a
    // side without a drawer.
    return true;
}

bool ScaffoldParts::hasDrawers() const {
    return scaffold_.drawer(ScaffoldItem::DrawerSide::Start) || scaffold_.drawer(ScaffoldItem::DrawerSide::End);
}

}  // namespace korvel
