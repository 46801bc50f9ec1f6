// The app bar on a pagelet's scaffold: the title and actions, the menu button a drawer implies (a click
// opens the drawer), and the scrolled-under look while the body is scrolled by the wheel.
#include <QWheelEvent>

#include "controls/navigation/app_bar_control.h"
#include "render/navigation/navigation_fixture.h"
#include "rendering/pagelet_control.h"
#include "rendering/scaffold/scaffold_item.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Adds one typed lookup to the fixture. Both tests show a tree from pagelet(), which gives the app
// bar id 3, so bar() relies on such a tree being on screen. The dynamic_cast yields null when the
// renderer is of another type, which the first test asserts against before using it.
class AppBarTest : public NavigationFixture {
protected:
    AppBarControl* bar() { return dynamic_cast<AppBarControl*>(widget(3)->renderer()); }
};

// Builds the tree with fixed ids the tests look up: 2 for the pagelet, 3 for the bar, 4 for its
// action. The 30 rows of 40 with no spacing make 1200 of content, far more than the window shows,
// so the column has something to scroll.
Value pagelet(bool withDrawer) {
    List rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(Value(
            Map{{"_c", "Container"}, {"_i", 100 + i}, {"height", 40}, {"bgcolor", i % 2 ? "#e0e0e0" : "#ffffff"}}));
    Map m{{"_c", "Pagelet"},
          {"_i", 2},
          {"appbar",
           Value(Map{{"_c", "AppBar"},
                     {"_i", 3},
                     {"title", "Inbox"},
                     {"actions",
                      Value(List{Value(Map{
                          {"_c", "Container"}, {"_i", 4}, {"width", 40}, {"height", 40}, {"bgcolor", "#6750a4"}})})}})},
          {"content",
           Value(Map{{"_c", "Column"}, {"_i", 5}, {"scroll", "auto"}, {"spacing", 0}, {"controls", Value(rows)}})}};
    // Without a drawer the key is left out altogether, and the bar then implies no leading button.
    if (withDrawer)
        m.set("drawer",
              Value(Map{{"_c", "NavigationDrawer"},
                        {"_i", 6},
                        {"controls", Value(List{destination(10, "NavigationDrawerDestination", "Inbox", "inbox")})}}));
    return Value(std::move(m));
}

TEST_F(AppBarTest, TitleActionsAndTheImpliedMenuButton) {
    showFresh(pagelet(true));
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(size(3), QSizeF(400, 56));
    // The action is 40 wide in a bar of 400, so x = 360 puts it flush with the right edge.
    EXPECT_EQ(pos(4).x(), 400 - 40);
    EXPECT_EQ(bar()->impliedLeading(), AppBarControl::ImpliedLeading::Menu);
    ASSERT_NE(bar()->leadingButton(), nullptr);
    EXPECT_TRUE(bar()->leadingButton()->isVisible());
    shot("app-bar-light");

    auto* scaffold = dynamic_cast<PageletControl*>(widget(2)->renderer())->scaffold();
    clickItem(bar()->leadingButton());
    // The wait follows the drawer's own duration constant plus a 50 ms margin, so the screenshot
    // shows the drawer at rest even if that duration is changed.
    QTest::qWait(ScaffoldItem::kDrawerDurationMs + 50);
    EXPECT_TRUE(scaffold->isDrawerOpen(ScaffoldItem::DrawerSide::Start));
    shot("app-bar-drawer-open");

    showFresh(pagelet(false));
    EXPECT_EQ(bar()->impliedLeading(), AppBarControl::ImpliedLeading::None);
}

TEST_F(AppBarTest, ElevationWhileContentScrollsUnderIt) {
    showFresh(pagelet(false));
    const Theme& theme = widget(3)->theme();
    EXPECT_FALSE(bar()->scrolledUnder());
    EXPECT_EQ(bar()->surface()->property("containerColor").value<QColor>(), theme.colorScheme.surface);

    // The point lies below the 56 high bar, over the rows. An angle delta of -120 is one wheel
    // notch towards the end of the content; the pixel delta stays empty, as with an ordinary
    // mouse.
    QWheelEvent e(QPointF(200, 200), window->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window.get(), &e);
    settle(300);
    EXPECT_TRUE(bar()->scrolledUnder());
    // Both colour checks must come before dark(), which replaces the theme the expected values are
    // taken from.
    EXPECT_EQ(bar()->surface()->property("containerColor").value<QColor>(), theme.colorScheme.surfaceContainer);
    EXPECT_EQ(bar()->surface()->property("elevation").toDouble(), 3);
    shot("app-bar-scrolled-light");
    dark();
    shot("app-bar-scrolled-dark");
}

}  // namespace
