/*
 * Gathers the setup of the navigation controls in one call: registerNavigationControls() runs the
 * static registerRenderer() of each control class in turn. The classes share no state here, so the
 * function only has to reach them all. A navigation control added later needs its own call in this
 * list to be registered with them.
 */
#include "controls/navigation/navigation_renderers.h"

#include "controls/navigation/app_bar_control.h"
#include "controls/navigation/bottom_app_bar_control.h"
#include "controls/navigation/navigation_bar_control.h"
#include "controls/navigation/navigation_drawer_control.h"
#include "controls/navigation/navigation_rail_control.h"
#include "controls/navigation/tab_bar_control.h"
#include "controls/navigation/tab_bar_view_control.h"
#include "controls/navigation/tabs_control.h"

namespace korvel {

void registerNavigationControls() {
    AppBarControl::registerRenderer();
    BottomAppBarControl::registerRenderer();
    CupertinoNavigationBarControl::registerRenderer();
    NavigationBarControl::registerRenderer();
    NavigationBarDestinationControl::registerRenderer();
    NavigationRailControl::registerRenderer();
    NavigationDrawerControl::registerRenderer();
    TabsControl::registerRenderer();
    TabBarControl::registerRenderer();
    TabBarViewControl::registerRenderer();
    TabControl::registerRenderer();
}

}  // namespace korvel
