// List tiles, expansion tiles and expansion panel lists in a real window with real pointer input: the
// tap order (notifier, link, click), tiles that only open a link, expansion both ways with and without
// kept state, and panels toggled by their buttons.
#include "controls/tile/expansion_box.h"
#include "controls/tile/expansion_panel_list_control.h"
#include "controls/tile/expansion_tile_control.h"
#include "controls/tile/list_tile_control.h"
#include "render/toggle/controls_fixture.h"
#include "services/link_opener.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Tests show a column of tiles, click them by id through clickWidget(), and compare what the
// session recorded. Links go through LinkOpener, whose handler is shared by the whole process, so
// a test that replaces it relies on TearDown() to take its handler out again.
class Tiles : public ControlsFixture {
protected:
    void TearDown() override {
        // The handler set by a test captures that test's local list by reference. It must be gone
        // before another test can open a link, or it would write to a list that no longer exists.
        LinkOpener::setHandler({});
        ControlsFixture::TearDown();
    }
    // A negative x, as in the default, means no point was chosen and leaves the choice to at(). A
    // failed ASSERT_NE leaves only this helper; the calling test goes on.
    void clickWidget(std::int64_t id, QPointF local = {-1, -1}) {
        ControlWidget* w = widget(id);
        ASSERT_NE(w, nullptr);
        click(at(w, local.x() < 0 ? std::optional<QPointF>() : local));
    }
};

TEST_F(Tiles, TapOpensTheLinkAndSendsClickOnlyWhenSubscribed) {
    std::vector<QUrl> opened;
    // Records the address instead of opening a browser, so the test can see which tile opened
    // what.
    LinkOpener::setHandler([&](const QUrl& url, LaunchMode) {
        opened.push_back(url);
        return true;
    });
    show(column({control("ListTile", 2, {{"title", "Link only"}, {"url", "https://example.org/a"}}),
                 control("ListTile", 3,
                         {{"title", "Both"},
                          {"subtitle", "Second line"},
                          {"url", "https://example.org/b"},
                          {"on_click", true},
                          {"leading", 69217}}),
                 control("ListTile", 4, {{"title", "Plain"}, {"trailing", "42"}})}));
    // Tile 2 has a url but no on_click: the link opens and nothing goes to Python.
    clickWidget(2);
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://example.org/a")}));
    EXPECT_TRUE(session->sent.empty());
    clickWidget(3);
    // Tile 3 has both, so a single tap adds the second link and sends one click event.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(sent(), (std::vector<std::string>{"event click"}));
    // Two lines make the taller tile; a tile with no handler sends nothing.
    EXPECT_DOUBLE_EQ(widget(2)->height(), 56);
    EXPECT_DOUBLE_EQ(widget(3)->height(), 72);
    clickWidget(4);
    EXPECT_EQ(sent().size(), 1u);
    grabBoth("tile", "list-tiles");
}

TEST_F(Tiles, SelectedTileAndLongPress) {
    show(column({control(
        "ListTile", 2,
        {{"title", "Selected"}, {"selected", true}, {"on_long_press", true}, {"selected_tile_color", "#ffe0e0"}})}));
    auto* tile = dynamic_cast<ListTileControl*>(widget(2)->renderer());
    ASSERT_NE(tile, nullptr);
    // A point near the corner is clear of the title, so the pixel shows the tile's background.
    EXPECT_TRUE(near(pixel(at(widget(2), QPointF(4, 4))), QColor("#ffe0e0")));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at(widget(2)));
    // The button is held for a full second so that the press counts as a long one; click() would
    // release it too early. The count of 1 also shows that the release adds no second report.
    QTest::qWait(1000);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at(widget(2)));
    settle();
    EXPECT_EQ(session->named("long_press").size(), 1u);
}

// A tile without a color makes its surface (ink, pointer target) only when first hovered or pressed.
TEST_F(Tiles, SurfaceIsMadeOnFirstHoverOrPress) {
    show(column({control("ListTile", 2, {{"title", "Pressed first"}, {"on_click", true}}),
                 control("ListTile", 3, {{"title", "Hovered first"}, {"on_click", true}}),
                 control("ListTile", 4, {{"title", "Colored"}, {"bgcolor", "#e0e0ff"}})}));
    const auto tile = [&](std::int64_t id) { return dynamic_cast<ListTileControl*>(widget(id)->renderer()); };
    // Checked before the pointer goes near the tiles, since a hover alone would already make the
    // surface.
    EXPECT_EQ(tile(2)->surface(), nullptr);
    EXPECT_EQ(tile(3)->surface(), nullptr);
    // A tile with a color needs its surface from the start, because the color is painted there.
    ASSERT_NE(tile(4)->surface(), nullptr);
    EXPECT_TRUE(near(pixel(at(widget(4), QPointF(4, 4))), QColor("#e0e0ff")));
    // The press that makes the surface presses it, and its release clicks.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at(widget(2)));
    settle();
    ASSERT_NE(tile(2)->surface(), nullptr);
    EXPECT_TRUE(tile(2)->surface()->property("pressed").toBool());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at(widget(2)));
    settle();
    EXPECT_FALSE(tile(2)->surface()->property("pressed").toBool());
    EXPECT_EQ(sent(), (std::vector<std::string>{"event click"}));
    // Only a move, with no button down: hovering must be enough to make the surface, and the new
    // surface must already know that the pointer is over it.
    QTest::mouseMove(window.get(), at(widget(3)));
    settle(150);
    ASSERT_NE(tile(3)->surface(), nullptr);
    EXPECT_TRUE(tile(3)->surface()->property("hovered").toBool());
    EXPECT_EQ(tile(3)->surface()->cursor().shape(), Qt::PointingHandCursor);
    grabBoth("tile", "tile-hovered");
}

TEST_F(Tiles, CupertinoTileNeedsItsTitle) {
    show(column({control("CupertinoListTile", 2,
                         {{"title", "General"},
                          {"additional_info", "On"},
                          {"trailing", 131415},
                          {"on_click", true},
                          {"notched", true}}),
                 control("CupertinoListTile", 3, {})}));
    // Tile 3, without a title, shows an error in its own place; the tile next to it must still
    // react to clicks.
    clickWidget(2);
    EXPECT_EQ(session->named("click").size(), 1u);
    EXPECT_EQ(errorText(widget(3)), QStringLiteral("CupertinoListTile.title must be provided and visible"));
    grabBoth("tile", "cupertino-tiles");
}

// showTile() puts a checkbox with id 3 inside the tile with id 2. Whether widget(3) exists
// therefore tells if the tile's contents have been built, and tile() reaches the renderer for its
// inner state.
class Expansion : public Tiles {
protected:
    ExpansionTileControl* tile(std::int64_t id) const {
        return dynamic_cast<ExpansionTileControl*>(widget(id)->renderer());
    }
    void showTile(bool maintain) {
        show(column({control("ExpansionTile", 2,
                             {{"title", "More"},
                              {"maintain_state", maintain},
                              {"on_change", true},
                              {"controls", list({control("Checkbox", 3, {{"label", "Inside"}})})}}),
                     control("Text", 4, {{"value", "below"}})}));
    }
};

TEST_F(Expansion, TapExpandsAndCollapsedControlsAreDroppedOrKept) {
    for (bool maintain : {false, true}) {
        SCOPED_TRACE(maintain ? "maintain_state" : "no maintain_state");
        // The collapse at the end of the first round sends entries too; without this they would
        // show up in the list compared in the second round.
        session->sent.clear();
        showTile(maintain);
        ASSERT_NE(tile(2), nullptr);
        // Contents are not built before the first expansion, whatever maintain_state says.
        EXPECT_EQ(widget(3), nullptr);
        const double collapsed = widget(2)->height();
        // The point (40, 20) lies in the header, which stays at the top when the tile opens. The
        // same point therefore closes it again without hitting the checkbox.
        clickWidget(2, QPointF(40, 20));
        // Waits for the expansion to finish, since the heights compared below change while it
        // runs.
        settle(400);
        EXPECT_EQ(sent(), (std::vector<std::string>{"update expanded=true", "event change"}));
        ASSERT_NE(widget(3), nullptr);
        EXPECT_TRUE(widget(3)->isVisible());
        EXPECT_GT(widget(2)->height(), collapsed + 20);
        if (maintain) grabBoth("tile", "expansion-open");
        // Collapse: the control is dropped, or kept hidden, disabled and out of focus.
        QPointer<ControlWidget> inside = widget(3);
        clickWidget(2, QPointF(40, 20));
        settle(400);
        EXPECT_DOUBLE_EQ(widget(2)->height(), collapsed);
        if (maintain) {
            ASSERT_FALSE(inside.isNull());
            EXPECT_FALSE(inside->isVisible());
            EXPECT_FALSE(inside->isEnabled());
        } else {
            EXPECT_TRUE(inside.isNull());
        }
        // The next round must start from a new tree, not patch this one. Setting root to null
        // keeps the fixture from using or deleting the old tree again.
        delete root;
        root = nullptr;
    }
}

TEST_F(Expansion, ExpandedFromPythonAppliesAfterTheFrame) {
    showTile(false);
    widget(2)->control()->update(Map{{"expanded", true}}, true);
    // Applies the update at once, without waiting for a frame. The box must still be closed at
    // this point, which shows that the expansion itself is put off until later.
    widget(2)->flushUpdates();
    EXPECT_FALSE(tile(2)->box()->expanded());
    settle(400);
    EXPECT_TRUE(tile(2)->box()->expanded());
    EXPECT_NE(widget(3), nullptr);
    // Nothing went back: the value came from Python.
    EXPECT_TRUE(sent().empty());
}

TEST_F(Expansion, BaselineAlignmentAndMissingTitleShowErrors) {
    // Tile 2 has a title, so its error can come only from the alignment; tile 3 has neither
    // property, so it can complain only about the title.
    show(column({control("ExpansionTile", 2, {{"title", "x"}, {"expanded_cross_axis_alignment", "baseline"}}),
                 control("ExpansionTile", 3, {})}));
    EXPECT_TRUE(errorText(widget(2)).startsWith("CrossAxisAlignment.BASELINE is not supported"));
    EXPECT_EQ(errorText(widget(3)), QStringLiteral("ExpansionTile.title must be provided and visible"));
}

TEST_F(Expansion, PanelButtonTogglesThePanelAndTheListSendsItsIndex) {
    show(column({control("ExpansionPanelList", 2,
                         {{"on_change", true},
                          {"controls", list({control("ExpansionPanel", 3,
                                                     {{"header", control("Text", 5, {{"value", "First"}})},
                                                      {"content", control("Text", 6, {{"value", "Body one"}})}}),
                                             control("ExpansionPanel", 4, {{"can_tap_header", true}})})}})}));
    auto* panels = dynamic_cast<ExpansionPanelListControl*>(widget(2)->renderer());
    ASSERT_NE(panels, nullptr);
    // Panels are counted from 0, so 1 is the second panel, the one with id 4. It has no header of
    // its own.
    ASSERT_NE(panels->expandButton(1), nullptr);
    click(at(panels->expandButton(1)));
    settle(400);
    // The two entries come from different controls: the expanded value belongs to the panel, while
    // the change event is sent by the list, which has on_change, with the panel's index as data.
    EXPECT_EQ(sent(), (std::vector<std::string>{"update expanded=true", "event change"}));
    EXPECT_EQ(session->named("change").at(0).data, Value(std::int64_t(1)));
    // Looks at the control and not the widget, to show that the new state is stored where Python's
    // properties live.
    ControlPtr second = widget(2)->control()->children("controls").at(1);
    EXPECT_TRUE(second->getBool("expanded"));
    grabBoth("tile", "panels");
    // The header of a panel with can_tap_header toggles it too; the placeholder header is a tile.
    click(at(panels->expandButton(1), QPointF(-100, 20)));
    settle(400);
    EXPECT_FALSE(second->getBool("expanded"));
    // A disabled list does not toggle.
    widget(2)->control()->update(Map{{"disabled", true}}, true);
    settle();
    // Uses the first panel's button, which has not been clicked before. The count stays at 2, one
    // change from the button and one from the header.
    click(at(panels->expandButton(0)));
    EXPECT_EQ(session->named("change").size(), 2u);
}

}  // namespace
