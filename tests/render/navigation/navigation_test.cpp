// Navigation bar, rail and drawer in a real window: a click writes the index, then sends "change"; disabled
// destinations and disabled bars take no choice; the rail's label forms, missing label and unbounded
// height; the drawer counts destinations only.
#include "controls/navigation/navigation_bar_control.h"
#include "controls/navigation/navigation_drawer_control.h"
#include "controls/navigation/navigation_rail_control.h"
#include "render/navigation/navigation_fixture.h"
#include "rendering/error_control.h"
#include "rendering/kit/bounded_axis_box.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Fixture shared by the bar, rail and drawer tests. Each test shows a control tree, gets the
// control's renderer by id, clicks its destination items and compares the messages recorded in the
// session with each item's "checked" property. The message list builds up within a test, so the
// exact lists and sizes expected also prove that nothing else was sent.
class Navigation : public NavigationFixture {
protected:
    // Null when no widget has the id or when its renderer is of another type, so callers assert on
    // the result before using it.
    template <class R>
    R* renderer(std::int64_t id) {
        ControlWidget* w = widget(id);
        return w ? dynamic_cast<R*>(w->renderer()) : nullptr;
    }
};

// The ids are 10 to 12 and the last destination is disabled, so index 2 is the one that must
// refuse a click. The type is a parameter because the bar and the rail each have their own
// destination type.
std::vector<Value> barDestinations(const char* type) {
    return {destination(10, type, "Home", "home"), destination(11, type, "Search", "search"),
            destination(12, type, "Settings", "settings", {{"disabled", true}})};
}

TEST_F(Navigation, BarClickWritesTheIndexThenSendsChange) {
    showFresh(container("Column", 1,
                        {withProps(Map{{"_c", "NavigationBar"},
                                       {"_i", 2},
                                       {"on_change", true},
                                       {"destinations", Value(barDestinations("NavigationBarDestination"))}},
                                   {})}));
    auto* bar = renderer<NavigationBarControl>(2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(size(2), QSizeF(400, 80));
    ASSERT_EQ(bar->destinationCount(), 3u);
    // No "selected_index" was given, and the first destination is checked.
    EXPECT_TRUE(bar->destinationItem(0)->property("checked").toBool());
    shot("navigation-bar-light");

    clickItem(bar->destinationItem(1));
    // The order matters: the index is written before the event goes out, so a "change" handler
    // already finds the new value.
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=1", "event change"}));
    EXPECT_EQ(session->named("change").back().data, Value(1));
    EXPECT_TRUE(bar->destinationItem(1)->property("checked").toBool());
    EXPECT_FALSE(bar->destinationItem(0)->property("checked").toBool());

    // A disabled destination, and then the whole bar disabled: no choice.
    clickItem(bar->destinationItem(2));
    widget(2)->control()->update(Map{{"disabled", true}}, true);
    settle();
    // Destination 0 is itself enabled and not selected, so only the bar's own disabled state can
    // stop this click. The count stays at the two messages of the first click.
    clickItem(bar->destinationItem(0));
    EXPECT_EQ(session->sent.size(), 2u);
    EXPECT_TRUE(bar->destinationItem(1)->property("checked").toBool());
    // Enabled again so that the dark picture shows the bar's normal look.
    widget(2)->control()->update(Map{{"disabled", false}}, true);
    settle();
    dark();
    shot("navigation-bar-dark");
}

TEST_F(Navigation, Rail) {
    auto rail = [](std::initializer_list<Map::Entry> extra) {
        return withProps(Map{{"_c", "NavigationRail"},
                             {"_i", 2},
                             {"on_change", true},
                             {"destinations", Value(barDestinations("NavigationRailDestination"))}},
                         extra);
    };
    // An explicit null index means no selection: all three destinations stay unchecked, and the
    // first click then reports index 0 as a change.
    showFresh(container("Row", 1, {rail({{"selected_index", Value()}})}));
    auto* r = renderer<NavigationRailControl>(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(size(2), QSizeF(80, 300));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(r->destinationItem(i)->property("checked").toBool());
    shot("navigation-rail-light");

    clickItem(r->destinationItem(0));
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=0", "event change"}));
    clickItem(r->destinationItem(2));
    EXPECT_EQ(session->sent.size(), 2u) << "a disabled destination takes no click";

    // Extended: the wide form, labels beside the icons.
    showFresh(container("Row", 1, {rail({{"extended", true}, {"selected_index", 1}})}));
    // showFresh deletes the previous tree, so the renderer has to be fetched again; the old
    // pointer must not be used.
    r = renderer<NavigationRailControl>(2);
    EXPECT_EQ(size(2).width(), 256);
    EXPECT_EQ(r->destinationItem(1)->width(), 256);
    dark();
    shot("navigation-rail-extended-dark");

    // In a column there is no height to take.
    showFresh(container("Column", 1, {rail({})}));
    r = renderer<NavigationRailControl>(2);
    ASSERT_NE(r->frame()->error(), nullptr);
    EXPECT_EQ(r->frame()->error()->message(), "Error displaying NavigationRail: height is unbounded.");

    // A destination without a label shows the error in its place.
    showFresh(container(
        "Row", 1,
        {withProps(Map{{"_c", "NavigationRail"},
                       {"_i", 2},
                       {"destinations", Value(List{Value(Map{{"_c", "NavigationRailDestination"},
                                                             {"_i", 10},
                                                             {"icon", *iconCode(IconSet::Material, "home")}})})}},
                   {})}));
    // The error takes the place of the destination item itself, not of the whole rail, so the cast
    // is made on item 0.
    auto* error = qobject_cast<ErrorControl*>(renderer<NavigationRailControl>(2)->destinationItem(0));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), "label (string or visible Control) must be provided");
}

// The Text comes first in "controls" but takes no index. Index 2 is therefore Trash, the fourth
// control, and a click on Inbox, the second control, reports 0.
TEST_F(Navigation, DrawerCountsDestinationsOnly) {
    showFresh(container(
        "Row", 1,
        {withProps(Map{{"_c", "NavigationDrawer"},
                       {"_i", 2},
                       {"on_change", true},
                       {"selected_index", 2},
                       {"controls", Value(List{Value(Map{{"_c", "Text"}, {"_i", 9}, {"value", "Mail"}}),
                                               destination(10, "NavigationDrawerDestination", "Inbox", "inbox"),
                                               destination(11, "NavigationDrawerDestination", "Sent", "send"),
                                               destination(12, "NavigationDrawerDestination", "Trash", "delete")})}},
                   {})}));
    auto* drawer = renderer<NavigationDrawerControl>(2);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(size(2), QSizeF(360, 300));
    EXPECT_TRUE(drawer->destinationItem(2)->property("checked").toBool());
    // The Text is still laid out in its place, above the first destination.
    EXPECT_GT(drawer->destinationItem(0)->mapToScene({0, 0}).y(), pos(9).y());
    shot("navigation-drawer-light");

    clickItem(drawer->destinationItem(0));
    EXPECT_EQ(session->sent, (std::vector<std::string>{"update selected_index=0", "event change"}));
    EXPECT_TRUE(drawer->destinationItem(0)->property("checked").toBool());
    dark();
    shot("navigation-drawer-dark");
}

}  // namespace
