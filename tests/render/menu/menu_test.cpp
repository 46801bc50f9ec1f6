// Menus in a real window with real pointer and key input: the pop-up menu button (choice, check items,
// disabled entries and dividers, cancel by Escape and by a tap outside, keys), the context menu (the
// menu of each mouse button at the pointer, its payloads and coordinates, the "open" method and its
// errors, a long press, a second press while a menu is open), and the menu bar (cascading submenus, the
// navigation keys, close_on_click, focus tokens) with the error boxes of bad input.
#include <QWheelEvent>

#include "controls/gesture/pointer_area.h"
#include "controls/menu/context_menu_control.h"
#include "controls/menu/menu_bar_control.h"
#include "controls/menu/popup_menu.h"
#include "controls/menu/popup_menu_button_control.h"
#include "controls/menu/submenu_button_control.h"
#include "render/toggle/controls_fixture.h"
#include "rendering/navigator/overlay_routes.h"
#include "values/theme_object.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Common ground for the three groups of menu tests. Lookups start at the window's content item
// instead of the page, because open panels aren't children of the page's items.
class Menus : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // The window exists only after the base set-up. Its size matters to the tests: 30 entries
        // of 48 need 1440 of height and can't fit in 420, and clicks near the bottom right corner
        // are meant to miss any menu.
        window->resize(480, 420);
    }
    template <class R>
    R* renderer(std::int64_t id) const {
        // Null stands for both a missing widget and a renderer that isn't an `R`, which lets
        // callers test for either with one check.
        ControlWidget* w = findWidget(window->contentItem(), id);
        return w ? dynamic_cast<R*>(w->renderer()) : nullptr;
    }
    // Any widget below the window (menu panels stand outside the page's tree of items).
    ControlWidget* anyWidget(std::int64_t id) const { return findWidget(window->contentItem(), id); }
    static Value item(int id, std::initializer_list<Map::Entry> props) {
        // `props` is set last and so wins over the defaults. An item given no props has neither
        // content nor icon and becomes a divider.
        Map m{{"_c", "PopupMenuItem"}, {"_i", id}, {"on_click", true}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    std::vector<SentEvent> events(const std::string& name) const { return session->named(name); }
    // A null menu counts as closed, so this can be asked before any menu was opened.
    bool menuOpen(PopupMenu* m) const { return m && m->isOpen(); }
    void key(Qt::Key k) {
        // The key goes to whatever has the focus in the window. Settling afterwards means that the
        // next line already sees the focus, highlight or closing it caused.
        QTest::keyClick(window.get(), k);
        settle();
    }
    QQuickItem* focused() const { return window->activeFocusItem(); }
    // The button item of a menu entry's widget.
    QQuickItem* entryButton(std::int64_t id) const {
        // Submenu buttons and menu item buttons are both reached through MenuEntryNode, so the
        // menu bar tests can use one lookup for either kind.
        auto* e = anyWidget(id) ? dynamic_cast<MenuEntryNode*>(anyWidget(id)->renderer()) : nullptr;
        return e ? e->buttonItem() : nullptr;
    }
};

// ---- PopupMenuButton ----

class PopupMenus : public Menus {
protected:
    // Entry indices in these tests count the menu's entries: 0 Plain, 1 Check, 2 the divider, 3
    // Disabled, 4 Last. The Text with id 16 has no index. `extra` replaces a default of the same
    // name.
    void showButton(std::initializer_list<Map::Entry> extra = {}) {
        Map props{
            {"items", list({item(11, {{"content", "Plain"}}), item(12, {{"content", "Check"}, {"checked", false}}),
                            item(13, {}), item(14, {{"content", "Disabled"}, {"disabled", true}}),
                            item(15, {{"content", "Last"}, {"icon", 65604}}),
                            control("Text", 16, {{"value", "not an entry"}})})},
            {"on_open", true},
            {"on_select", true},
            {"on_cancel", true}};
        for (const auto& e : extra) props.set(e.first, e.second);
        Map button{{"_c", "PopupMenuButton"}, {"_i", 2}};
        for (const auto& [k, v] : props) button.set(k, v);
        show(column({Value(std::move(button))}));
        // ASSERT macros can only be used in functions returning void, and a failure leaves just
        // this helper, not the test that called it.
        ASSERT_NE(button_(), nullptr);
    }
    PopupMenuButtonControl* button_() const { return renderer<PopupMenuButtonControl>(2); }
    // Goes through the button without a null check, so showButton has to come first.
    PopupMenu* menu() const { return button_()->menu(); }
    void openByClick() {
        click(at(button_()->view()));
        // The longer settle gives the menu time to open fully, because the tests read positions
        // and pixels from it straight afterwards.
        settle(200);
        ASSERT_TRUE(menuOpen(menu()));
    }
};

TEST_F(PopupMenus, ChoosingACheckEntrySendsItsClickWithTheNewStateThenSelect) {
    showButton();
    openByClick();
    ASSERT_EQ(sent(), (std::vector<std::string>{"event open"}));
    // Five entries: the Text child is left out; the entry without content or icon is a 16-high divider.
    ASSERT_NE(menu()->entryItem(4), nullptr);
    // An index past the last entry gives null, which together with the check on 4 proves that
    // there are exactly five entries.
    EXPECT_EQ(menu()->entryItem(5), nullptr);
    EXPECT_DOUBLE_EQ(menu()->entryItem(2)->height(), 16);
    EXPECT_DOUBLE_EQ(menu()->entryItem(0)->height(), 48);
    // The menu opens over the button, its corner on the button's.
    const QPointF corner = menu()->panel()->mapToScene(QPointF(0, 0));
    const QPointF buttonCorner = button_()->view()->mapToScene(QPointF(0, 0));
    // A menu keeps 8 away from the window's edge, so a button closer than that doesn't share its
    // corner: with a button at x 0 the menu is expected at 8.
    EXPECT_NEAR(corner.x(), std::max(8.0, buttonCorner.x()), 1.5);
    EXPECT_NEAR(corner.y(), std::max(8.0, buttonCorner.y()), 1.5);
    // The menu surface is drawn in the theme's surface-container color.
    const QColor surface = anyWidget(2)->themeObject()->property("surfaceContainer").value<QColor>();
    // The sample lies 6 in from the right and 4 down, within the 8 of padding above the first
    // entry, so no label or highlight covers the surface color.
    EXPECT_TRUE(near(pixel(at(menu()->panel(), QPointF(menu()->panel()->width() - 6, 4))), surface))
        << pixel(at(menu()->panel(), QPointF(menu()->panel()->width() - 6, 4))).name().toStdString();
    grabBoth("menu", "popup-open");

    click(at(menu()->entryItem(1)));
    settle(200);
    EXPECT_FALSE(menuOpen(menu()));
    ASSERT_EQ(sent(), (std::vector<std::string>{"event open", "event click", "event select"}));
    ASSERT_EQ(events("click").size(), 1u);
    EXPECT_EQ(events("click")[0].target, 12);
    EXPECT_EQ(events("click")[0].data, Value(true));  // the opposite of `checked`; `checked` stays as it was
    ASSERT_EQ(events("select").size(), 1u);
    EXPECT_EQ(events("select")[0].target, 2);
    // The button reports the chosen item's id as a string, unlike the context menu, whose "select"
    // carries it as an integer.
    EXPECT_EQ(events("select")[0].data, Value("12"));
}

// Both ways of cancelling must send the same single event and no "select". The recorded events
// aren't cleared in between, so the second round is checked as a longer list.
TEST_F(PopupMenus, DisabledEntriesAndDividersCannotBeChosenAndEscapeOrATapOutsideCancels) {
    showButton();
    openByClick();
    click(at(menu()->entryItem(3)));  // disabled
    click(at(menu()->entryItem(2)));  // divider
    // A click on an entry that can't be chosen is swallowed by the menu: it neither closes it nor
    // counts as a tap outside.
    EXPECT_TRUE(menuOpen(menu()));
    EXPECT_TRUE(events("click").empty());
    // The disabled entry's label is drawn in the disabled color.
    const QColor disabled = anyWidget(2)->themeObject()->property("disabledContentColor").value<QColor>();
    // Compared through rgba(), that is by 8-bit channels, because QColor's own equality also looks
    // at how the color is stored.
    EXPECT_EQ(menu()->entryItem(3)->findChild<QQuickItem*>("label")->property("color").value<QColor>().rgba(),
              disabled.rgba());
    key(Qt::Key_Escape);
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    EXPECT_EQ(sent(), (std::vector<std::string>{"event open", "event cancel"}));

    openByClick();
    click(QPoint(window->width() - 10, window->height() - 10));
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    EXPECT_EQ(sent(), (std::vector<std::string>{"event open", "event cancel", "event open", "event cancel"}));
    EXPECT_TRUE(events("select").empty());
}

TEST_F(PopupMenus, KeysMoveOverDisabledEntriesAndDividersAndEnterChooses) {
    showButton({{"menu_position", "under"}});
    openByClick();
    // "under": the menu's top edge is the button's bottom edge.
    EXPECT_NEAR(menu()->panel()->mapToScene(QPointF(0, 0)).y(),
                button_()->view()->mapToScene(QPointF(0, button_()->view()->height())).y(), 1.5);
    // Nothing is highlighted after opening by a click, so the first Down lands on entry 0 and the
    // second on 1. The third passes 2 and 3 and lands on 4.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) key(k);  // Plain, Check, (divider, disabled) Last
    EXPECT_TRUE(menu()->entryItem(4)->property("highlighted").toBool());
    key(Qt::Key_Down);  // wraps to Plain
    EXPECT_TRUE(menu()->entryItem(0)->property("highlighted").toBool());
    key(Qt::Key_Return);
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    ASSERT_EQ(events("select").size(), 1u);
    EXPECT_EQ(events("select")[0].data, Value("11"));
    // A plain entry's click has no data.
    ASSERT_EQ(events("click").size(), 1u);
    // Only an entry with `checked` has a state to report, so the click on Plain carries nil
    // instead of a boolean.
    EXPECT_TRUE(events("click")[0].data.isNil());
}

TEST_F(PopupMenus, KeyboardOpensTheMenuAndTheFocusComesBackToTheButton) {
    showButton();
    // The Tab reason makes this the same as reaching the button by keyboard, so that Space then
    // acts on the focused button.
    button_()->view()->forceActiveFocus(Qt::TabFocusReason);
    settle();
    key(Qt::Key_Space);
    settle(150);
    ASSERT_TRUE(menuOpen(menu()));
    // The panel itself holds the focus, and moving between entries changes their `highlighted`
    // property. In the menu bar, by contrast, the focus moves from button to button.
    EXPECT_TRUE(menu()->panel()->hasActiveFocus());
    key(Qt::Key_End);
    EXPECT_TRUE(menu()->entryItem(4)->property("highlighted").toBool());
    key(Qt::Key_Escape);
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    // Without this return of the focus, the next key press after Escape would have no button to
    // act on.
    EXPECT_EQ(focused(), button_()->view());
    EXPECT_EQ(sent(), (std::vector<std::string>{"event open", "event cancel"}));
}

// The entries need 30 * 48 = 1440 plus 16 of padding, while a 420-high window with 8 kept free at
// each end leaves 404, so the menu has to scroll.
TEST_F(PopupMenus, MenuTallerThanThePageScrollsAndKeysBringEntriesIntoView) {
    List entries;
    for (int i = 0; i < 30; ++i) entries.push_back(item(100 + i, {{"content", "Entry " + std::to_string(i)}}));
    show(column({control("PopupMenuButton", 2, {{"items", Value(std::move(entries))}, {"on_select", true}})}));
    openByClick();
    MenuPanel* panel = menu()->panel();
    const QRectF shown(panel->mapToScene(QPointF(0, 0)), panel->size());
    EXPECT_GE(shown.top(), 8 - 0.5);
    EXPECT_LE(shown.bottom(), window->height() - 8 + 0.5);
    // Asserted first, since the offset checks below mean nothing for a list that fits.
    ASSERT_TRUE(panel->rows()->scrollable());
    // End: the last entry is scrolled into view, inside the panel's padding.
    key(Qt::Key_End);
    const QRectF last(menu()->entryItem(29)->mapToScene(QPointF(0, 0)), menu()->entryItem(29)->size());
    // The panel's bottom padding of 8 stays below the last entry, so its bottom is 8 above the
    // panel's, not level with it.
    EXPECT_NEAR(last.bottom(), shown.bottom() - 8, 1.5);
    EXPECT_GT(panel->rows()->scrollOffset(), 0);
    // The wheel scrolls back to the top; the first entry can then be clicked.
    for (int i = 0; i < 40; ++i) {
        // One notch is an angle of 120, and positive turns back towards the start. In a 404-high
        // panel the offset is at most 1456 - 404 = 1052, so forty notches reach the top if each
        // moves 27 or more; further ones must leave it at 0.
        const QPointF p = at(panel);
        QWheelEvent e(p, window->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, which is why the event can live on the
        // stack.
        QGuiApplication::sendEvent(window.get(), &e);
    }
    settle();
    EXPECT_DOUBLE_EQ(panel->rows()->scrollOffset(), 0);
    click(at(menu()->entryItem(0)));
    ASSERT_EQ(events("select").size(), 1u);
    // The ids start at 100, so the first entry reports "100". This also shows that a click after
    // scrolling finds the entry now drawn there.
    EXPECT_EQ(events("select")[0].data, Value("100"));
}

TEST_F(PopupMenus, EntryLabelStyleFollowsHover) {
    const Value style(
        Map{{"hovered", Value(Map{{"color", "#ff0000"}})}, {"default", Value(Map{{"color", "#0000ff"}})}});
    show(column({control("PopupMenuButton", 2,
                         {{"items", list({item(11, {{"content", "Styled"}, {"label_text_style", style}}),
                                          item(12, {{"content", "Other"}})})}})}));
    click(at(button_()->view()));
    settle(200);
    ASSERT_TRUE(menuOpen(menu()));
    QQuickItem* label = menu()->entryItem(0)->findChild<QQuickItem*>("label");
    // The menu opens over the button and so under the pointer, which may already hover the first
    // entry. Moving to the other entry first makes sure the default color is what gets read.
    QTest::mouseMove(window.get(), at(menu()->entryItem(1)));
    settle();
    EXPECT_EQ(label->property("color").value<QColor>(), QColor("#0000ff"));
    QTest::mouseMove(window.get(), at(menu()->entryItem(0)));
    settle();
    EXPECT_EQ(label->property("color").value<QColor>(), QColor("#ff0000"));
}

TEST_F(PopupMenus, DisabledButtonDoesNotOpen) {
    showButton({{"disabled", true}});
    EXPECT_FALSE(button_()->view()->isEnabled());
    const QColor disabled = anyWidget(2)->themeObject()->property("disabledContentColor").value<QColor>();
    EXPECT_EQ(button_()->view()->property("currentContentColor").value<QColor>().rgba(), disabled.rgba());
    grabBoth("menu", "popup-button-disabled");
    click(at(button_()->view()));
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    // Not even "open" is sent, so a disabled button can't be told from one that was not clicked.
    EXPECT_TRUE(sent().empty());
}

// ---- ContextMenu ----

class ContextMenus : public Menus {
protected:
    // The content is 300 by 200, which gives the centre (150, 100) that the "open" test expects.
    // There are three secondary items, one item for the method and no primary ones, so the count
    // in an event tells which list was shown.
    void showArea(std::initializer_list<Map::Entry> extra = {}) {
        Map m{{"_c", "ContextMenu"},
              {"_i", 2},
              {"content", control("Container", 3, {{"width", 300}, {"height", 200}, {"bgcolor", "#e0e0ff"}})},
              {"secondary_items", list({item(21, {{"content", "Cut"}}), item(22, {{"content", "Copy"}}),
                                        item(23, {{"content", "Paste"}})})},
              {"items", list({item(31, {{"content", "From the method"}})})},
              {"on_select", true},
              {"on_dismiss", true}};
        for (const auto& e : extra) m.set(e.first, e.second);
        // The 40-high box pushes the area down from the top of the page, so that window and local
        // positions differ and a mix-up of the two would show.
        show(column({control("Container", 4, {{"height", 40}}), Value(std::move(m))}));
        ASSERT_NE(area(), nullptr);
    }
    ContextMenuControl* area() const { return renderer<ContextMenuControl>(2); }
    PopupMenu* menu() const { return area()->menu(); }
    void press(Qt::MouseButton button, QPoint p) {
        QTest::mouseClick(window.get(), button, {}, p);
        settle(200);
    }
    // Turns the callback into a return value by running the event loop until the answer comes. It
    // waits up to 600 * 5 = 3000 ms, the same number that invokeMethod gets. The result starts as
    // a failure, so a missing answer can't pass for success.
    InvokeResult call(const std::string& method, const Value& args) {
        InvokeResult result = InvokeResult::failure("no answer");
        bool done = false;
        anyWidget(2)->control()->invokeMethod(method, args, 3000, [&](InvokeResult r) {
            result = std::move(r);
            done = true;
        });
        for (int i = 0; i < 600 && !done; ++i) QTest::qWait(5);
        EXPECT_TRUE(done) << method;
        return result;
    }
    static Value point(double x, double y) { return Value(Map{{"x", x}, {"y", y}}); }
};

TEST_F(ContextMenus, RightClickOpensTheSecondaryItemsAtThePointerAndReportsTheChoice) {
    showArea();
    const QPointF origin = area()->area()->mapToScene(QPointF(0, 0));
    // Rounded to whole pixels, as the mouse click takes a QPoint. The checks below compare with
    // `p` and not with the unrounded sum.
    const QPoint p = (origin + QPointF(40, 30)).toPoint();
    press(Qt::LeftButton, p);  // the primary trigger is "disabled" by default
    EXPECT_FALSE(menuOpen(menu()));
    press(Qt::RightButton, p);
    ASSERT_TRUE(menuOpen(menu()));
    // The menu's corner is at the pointer.
    EXPECT_NEAR(menu()->panel()->mapToScene(QPointF(0, 0)).x(), p.x(), 1.5);
    EXPECT_NEAR(menu()->panel()->mapToScene(QPointF(0, 0)).y(), p.y(), 1.5);
    grabBoth("menu", "context-open");
    click(at(menu()->entryItem(1)));
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    ASSERT_EQ(events("select").size(), 1u);
    const Value d = events("select")[0].data;
    EXPECT_EQ(d["b"], Value("secondary"));
    EXPECT_EQ(d["tr"], Value("down"));
    // Here the id is 22 and the index 1 for the second of three entries, and "ic" equals the
    // number of entries shown.
    EXPECT_EQ(d["id"], Value(22));
    EXPECT_EQ(d["idx"], Value(1));
    EXPECT_EQ(d["ic"], Value(3));
    EXPECT_DOUBLE_EQ(d["g"]["x"].toDouble(), p.x());
    EXPECT_DOUBLE_EQ(d["g"]["y"].toDouble(), p.y());
    // The local position is the window position less the content's origin, so about (40, 30) for
    // this press.
    EXPECT_NEAR(d["l"]["x"].toDouble(), p.x() - origin.x(), 0.01);
    EXPECT_NEAR(d["l"]["y"].toDouble(), p.y() - origin.y(), 0.01);
    // A choice also closes the menu, but it must be reported once, as a selection and not as a
    // dismissal too.
    EXPECT_TRUE(events("dismiss").empty());
}

TEST_F(ContextMenus, SecondPressWhileOpenDismissesTheFirstMenuThenOpensAgainAndEscapeDismisses) {
    showArea();
    const QPointF origin = area()->area()->mapToScene(QPointF(0, 0));
    press(Qt::RightButton, (origin + QPointF(20, 20)).toPoint());
    ASSERT_TRUE(menuOpen(menu()));
    const QPoint second = (origin + QPointF(250, 150)).toPoint();
    // One press does two things: it closes the open menu, which reports its own dismissal, and
    // opens a new menu at the new place.
    press(Qt::RightButton, second);
    ASSERT_TRUE(menuOpen(menu()));
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss")[0].data["ic"], Value(3));
    // The dismissal carries the position of the press that opened the first menu, 20, not that of
    // the press that closed it, 250.
    EXPECT_EQ(events("dismiss")[0].data["l"]["x"].toDouble(), 20);
    // The second menu is moved in so it stays inside the page.
    const QRectF panel = QRectF(menu()->panel()->mapToScene(QPointF(0, 0)), menu()->panel()->size());
    EXPECT_LE(panel.right(), window->width() - 8 + 0.5);
    key(Qt::Key_Escape);
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    ASSERT_EQ(events("dismiss").size(), 2u);
    const Value d = events("dismiss")[1].data;
    EXPECT_EQ(d["b"], Value("secondary"));
    // The key is left out altogether when nothing was chosen, so the test asks for its presence
    // instead of comparing with nil.
    EXPECT_FALSE(d.asMap()->contains("id"));
    EXPECT_DOUBLE_EQ(d["g"]["x"].toDouble(), second.x());
}

// Two children are given but neither is a menu item, so the count is 0 and no menu appears. The
// press is still answered by one dismissal.
TEST_F(ContextMenus, ItemsOfAnotherTypeDismissAtOnceWithNoEntries) {
    showArea(
        {{"secondary_items", list({control("Text", 41, {{"value", "a"}}), control("Text", 42, {{"value", "b"}})})}});
    press(Qt::RightButton, at(area()->area()));
    EXPECT_FALSE(menuOpen(menu()));
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss")[0].data["ic"], Value(0));
    EXPECT_EQ(events("dismiss")[0].data["b"], Value("secondary"));
}

TEST_F(ContextMenus, LongPressTriggerOpensThePrimaryItems) {
    showArea({{"primary_trigger", "longPress"}, {"primary_items", list({item(51, {{"content", "Held"}})})}});
    const QPoint p = (area()->area()->mapToScene(QPointF(60, 50))).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, p);
    // The hold is checked on both sides of its limit: after 250 ms there must be no menu, and
    // after 250 + 450 = 700 ms in all there must be one.
    QTest::qWait(250);
    EXPECT_FALSE(menuOpen(menu()));
    QTest::qWait(450);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, p);
    settle(150);
    // The button is released with the menu already under the pointer. That release belongs to the
    // hold and must neither choose an entry nor close the menu.
    ASSERT_TRUE(menuOpen(menu()));
    click(at(menu()->entryItem(0)));
    settle(150);
    ASSERT_EQ(events("select").size(), 1u);
    EXPECT_EQ(events("select")[0].data["b"], Value("primary"));
    EXPECT_EQ(events("select")[0].data["tr"], Value("longPress"));
    EXPECT_EQ(events("select")[0].data["ic"], Value(1));
}

TEST_F(ContextMenus, TouchOpensOnlyLongPressMenus) {
    showArea({{"primary_trigger", "down"}, {"primary_items", list({item(51, {{"content", "Held"}})})}});
    // Static, so that the touch device is created and registered once for the process, however
    // often the test body runs.
    static QPointingDevice* touch = QTest::createTouchDevice();
    const QPoint p = area()->area()->mapToScene(QPointF(60, 50)).toPoint();
    // "down" answers mouse buttons only.
    QTest::touchEvent(window.get(), touch).press(0, p);
    // Each of these temporary sequences sends its touch when it is destroyed at the end of the
    // statement, so press and release arrive as separate events.
    QTest::touchEvent(window.get(), touch).release(0, p);
    settle(150);
    EXPECT_FALSE(menuOpen(menu()));
    // Checks the whole event list, because a touch that opens nothing must not send a dismissal
    // either.
    EXPECT_TRUE(session->events.empty());
    // "longPress" answers any pointer.
    anyWidget(2)->control()->updateProperties(Map{{"primary_trigger", "longPress"}}, false, true);
    settle();
    QTest::touchEvent(window.get(), touch).press(0, p);
    // The same 700 ms as in the mouse test, long enough for the hold to be recognised.
    QTest::qWait(700);
    QTest::touchEvent(window.get(), touch).release(0, p);
    settle(150);
    ASSERT_TRUE(menuOpen(menu()));
    key(Qt::Key_Escape);
    settle(150);
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss")[0].data["tr"], Value("longPress"));
    EXPECT_NEAR(events("dismiss")[0].data["l"]["x"].toDouble(), 60, 1);
}

TEST_F(ContextMenus, OpenMethodShowsTheItemsAndOtherMethodsFail) {
    showArea();
    const QPointF origin = area()->area()->mapToScene(QPointF(0, 0));
    // No position: the content's centre.
    InvokeResult r = call("open", Value(Map{}));
    // The message is evaluated only when the assertion fails, so the error is read only where the
    // call did not succeed.
    ASSERT_TRUE(r.ok()) << *r.error;
    settle(150);
    ASSERT_TRUE(menuOpen(menu()));
    key(Qt::Key_Escape);
    settle(150);
    ASSERT_EQ(events("dismiss").size(), 1u);
    Value d = events("dismiss")[0].data;
    // No mouse button or trigger opened this menu, so both values are nil.
    EXPECT_TRUE(d["b"].isNil());
    EXPECT_TRUE(d["tr"].isNil());
    // The one entry of "items" was shown. The three secondary items would give 3.
    EXPECT_EQ(d["ic"], Value(1));
    EXPECT_DOUBLE_EQ(d["l"]["x"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(d["l"]["y"].toDouble(), 100);
    EXPECT_NEAR(d["g"]["x"].toDouble(), origin.x() + 150, 0.01);

    // Only the local position: the window position follows from it; then a choice.
    r = call("open", Value(Map{{"local_position", point(10, 20)}}));
    ASSERT_TRUE(r.ok());
    settle(150);
    // The local x of 10 is added to the area's origin, and the result is then held at least 8 from
    // the window's edge: an origin at 0 gives 10.
    EXPECT_NEAR(menu()->panel()->mapToScene(QPointF(0, 0)).x(), std::max(8.0, origin.x() + 10), 1.5);
    click(at(menu()->entryItem(0)));
    settle(150);
    ASSERT_EQ(events("select").size(), 1u);
    d = events("select")[0].data;
    EXPECT_EQ(d["id"], Value(31));
    EXPECT_EQ(d["idx"], Value(0));
    // The event carries the window position although the call gave only the local one: 20 below
    // the area's origin.
    EXPECT_NEAR(d["g"]["y"].toDouble(), origin.y() + 20, 0.01);

    // Only the window position: the local one follows.
    r = call("open", Value(Map{{"global_position", point(origin.x() + 100, origin.y() + 60)}}));
    ASSERT_TRUE(r.ok());
    settle(150);
    key(Qt::Key_Escape);
    settle(150);
    ASSERT_EQ(events("dismiss").size(), 2u);
    EXPECT_NEAR(events("dismiss")[1].data["l"]["x"].toDouble(), 100, 0.01);
    EXPECT_NEAR(events("dismiss")[1].data["l"]["y"].toDouble(), 60, 0.01);

    r = call("close", Value());
    ASSERT_FALSE(r.ok());
    // The failure names the method that was asked for, so a caller can see which one was wrong.
    EXPECT_EQ(*r.error, "Unsupported method: close");
}

TEST_F(ContextMenus, ControlRemovedWhileItsMenuIsOpenSendsNothing) {
    showArea();
    press(Qt::RightButton, at(area()->area()));
    ASSERT_TRUE(menuOpen(menu()));
    // Fetched before the control goes, as there is no widget to ask afterwards. The open menu is
    // the single route on the stack.
    OverlayRouteStack* stack = OverlayRouteStack::of(*widget(2));
    ASSERT_EQ(stack->routes().size(), 1u);
    page->update(Map{{"controls", list({})}}, true);
    settle(200);
    EXPECT_EQ(widget(2), nullptr);
    EXPECT_TRUE(stack->routes().empty());
    // The control that would send the events is gone, so its menu has to close without reporting
    // anything.
    EXPECT_TRUE(events("dismiss").empty());
    EXPECT_TRUE(events("select").empty());
    // The page takes input again.
    click(QPoint(20, 20));
    // A route left behind would catch this click as a press outside the menu and could still
    // report it.
    EXPECT_TRUE(session->events.empty());
}

TEST_F(ContextMenus, MissingContentShowsTheErrorBox) {
    show(column({control("ContextMenu", 2, {{"secondary_items", list({item(21, {{"content", "Cut"}})})}})}));
    EXPECT_EQ(errorText(widget(2)), "ContextMenu.content must be visible");
}

// ---- MenuBar ----

class MenuBars : public Menus {
protected:
    // Sends clicks by default; `extra` is set last and can replace any entry, as the tests do to
    // disable an item or to keep the menu open.
    static Value menuItem(int id, const char* text, std::initializer_list<Map::Entry> extra = {}) {
        Map m{{"_c", "MenuItemButton"}, {"_i", id}, {"content", text}, {"on_click", true}};
        for (const auto& e : extra) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    static Value submenu(int id, const char* text, Value controls) {
        return control("SubmenuButton", id,
                       {{"content", text}, {"controls", std::move(controls)}, {"on_open", true}, {"on_close", true}});
    }
    // The tree the bar tests rely on: File (10) holds New 11, the disabled Open 12, the submenu
    // Recent 20 with 21 and 22, and Quit 13; Edit (30) holds 31 and 32; Help (40) is a plain item
    // in the bar. `itemExtra` reaches New only.
    void showBar(std::initializer_list<Map::Entry> itemExtra = {}) {
        const Value recent = submenu(20, "Recent", list({menuItem(21, "a.txt"), menuItem(22, "b.txt")}));
        const Value file = submenu(10, "File",
                                   list({menuItem(11, "New", itemExtra), menuItem(12, "Open", {{"disabled", true}}),
                                         recent, menuItem(13, "Quit")}));
        const Value edit = submenu(30, "Edit", list({menuItem(31, "Undo"), menuItem(32, "Redo")}));
        show(column(
            {control("MenuBar", 2, {{"controls", list({file, edit, menuItem(40, "Help", {{"on_focus", true}})})}})}));
        ASSERT_NE(bar(), nullptr);
    }
    MenuBarControl* bar() const { return renderer<MenuBarControl>(2); }
    SubmenuButtonControl* sub(std::int64_t id) const { return renderer<SubmenuButtonControl>(id); }
    // False also when the submenu has no widget, as for Recent while File is closed, so closed and
    // not built read the same.
    bool isOpen(std::int64_t id) const { return sub(id) && sub(id)->isOpen(); }
    // The events of one control, by name, in order.
    std::vector<std::string> eventsOf(std::int64_t id) const {
        // Focus events are dropped because clicks and keys move the focus as they go, and they
        // would break up the sequences of open, close and click.
        std::vector<std::string> r;
        for (const auto& e : session->events)
            if (e.target == id && e.name != "focus" && e.name != "blur") r.push_back(e.name);
        return r;
    }
};

TEST_F(MenuBars, ClickOpensASubmenuBelowItsButtonAndAnItemClosesEveryMenu) {
    showBar();
    click(at(entryButton(10)));
    ASSERT_TRUE(isOpen(10));
    MenuPanel* panel = sub(10)->panel();
    ASSERT_NE(panel, nullptr);
    // Taken in window coordinates, like the panel's corner, because the button and the panel lie
    // in different branches of the item tree.
    const QRectF button(entryButton(10)->mapToScene(QPointF(0, 0)), entryButton(10)->size());
    EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).y(), button.bottom(), 1.5);
    EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).x(), button.left(), 1.5);
    // Hovering the nested submenu button opens its submenu beside it.
    QTest::mouseMove(window.get(), at(entryButton(20)));
    settle(100);
    ASSERT_TRUE(isOpen(20));
    EXPECT_NEAR(sub(20)->panel()->mapToScene(QPointF(0, 0)).x(), panel->mapToScene(QPointF(panel->width(), 0)).x(),
                1.5);
    grabBoth("menu", "menubar-open");
    // In the bar, hovering another menu's button while a menu is open switches to that menu.
    QTest::mouseMove(window.get(), at(entryButton(30)));
    settle(100);
    // The hover does both halves of the switch: Edit opens and File closes, and Recent goes with
    // File.
    EXPECT_TRUE(isOpen(30));
    EXPECT_FALSE(isOpen(10));
    QTest::mouseMove(window.get(), at(entryButton(10)));
    settle(100);
    ASSERT_TRUE(isOpen(10));
    QTest::mouseMove(window.get(), at(entryButton(20)));
    settle(100);
    ASSERT_TRUE(isOpen(20));
    // The disabled item shows disabled and does not react.
    EXPECT_FALSE(entryButton(12)->isEnabled());
    click(at(entryButton(21)));
    settle(100);
    // The click is two levels down, yet the whole chain closes and not just the submenu that held
    // the item.
    EXPECT_FALSE(isOpen(10));
    EXPECT_FALSE(isOpen(20));
    EXPECT_EQ(eventsOf(21), (std::vector<std::string>{"click"}));
    // File opens by the click, closes when the pointer goes to Edit, opens again on the way back
    // and closes with the choice. Recent goes through the same pairs, while Edit opens and closes
    // once.
    EXPECT_EQ(eventsOf(10), (std::vector<std::string>{"open", "close", "open", "close"}));
    EXPECT_EQ(eventsOf(20), (std::vector<std::string>{"open", "close", "open", "close"}));
    EXPECT_EQ(eventsOf(30), (std::vector<std::string>{"open", "close"}));
}

// The alignment x 1, y -1 names the top right corner of the button, and the panel's top left
// corner is put there. The default would be below the button.
TEST_F(MenuBars, StandaloneSubmenuOpensAtItsMenuStyleAlignmentWithItsColors) {
    show(column(
        {control("Container", 5, {{"height", 30}}),
         control("SubmenuButton", 2,
                 {{"content", "Options"},
                  {"menu_style",
                   Value(Map{{"bgcolor", "#ff0000"}, {"alignment", Value(Map{{"x", 1}, {"y", -1}})}, {"padding", 0}})},
                  {"controls", list({menuItem(3, "One"), menuItem(4, "Two")})}})}));
    click(at(entryButton(2)));
    ASSERT_TRUE(isOpen(2));
    MenuPanel* panel = sub(2)->panel();
    const QRectF button(entryButton(2)->mapToScene(QPointF(0, 0)), entryButton(2)->size());
    EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).x(), button.right(), 1.5);
    EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).y(), button.top(), 1.5);
    // No padding: the first item starts at the panel's top.
    EXPECT_NEAR(entryButton(3)->mapToScene(QPointF(0, 0)).y(), button.top(), 1.5);
    // Sampled 3 in from the right edge at half height, past the end of the short labels, where the
    // background color shows.
    EXPECT_TRUE(near(pixel(at(panel, QPointF(panel->width() - 3, panel->height() / 2))), QColor(255, 0, 0), 30));
    // Escape on an item closes the submenu and gives the focus back to its button.
    entryButton(3)->forceActiveFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(focused(), entryButton(2));
    // A press outside closes it too.
    click(at(entryButton(2)));
    ASSERT_TRUE(isOpen(2));
    // The far corner is clear of both the panel and the button. A click on the button would close
    // the menu too and prove less.
    click(QPoint(window->width() - 5, window->height() - 5));
    EXPECT_FALSE(isOpen(2));
}

TEST_F(MenuBars, KeyboardMovesThroughCascadingMenusAndAlongTheBar) {
    showBar();
    // Starts from a closed bar with the focus on File, so that everything after this is done by
    // keys alone.
    entryButton(10)->forceActiveFocus(Qt::TabFocusReason);
    settle();
    key(Qt::Key_Down);  // opens File with New focused
    ASSERT_TRUE(isOpen(10));
    EXPECT_EQ(focused(), entryButton(11));
    key(Qt::Key_Down);  // over the disabled Open to Recent
    EXPECT_EQ(focused(), entryButton(20));
    key(Qt::Key_Right);  // opens Recent
    ASSERT_TRUE(isOpen(20));
    EXPECT_EQ(focused(), entryButton(21));
    key(Qt::Key_Left);  // closes Recent, back on its button
    EXPECT_FALSE(isOpen(20));
    EXPECT_EQ(focused(), entryButton(20));
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), entryButton(11));
    key(Qt::Key_Up);  // wraps to the last entry
    EXPECT_EQ(focused(), entryButton(13));
    // Quit has no submenu for Right to open, so the key passes to the bar. As a menu was open
    // there, the neighbour opens as well and its first entry gets the focus.
    key(Qt::Key_Right);  // past the edge of File: on to Edit, open
    EXPECT_FALSE(isOpen(10));
    ASSERT_TRUE(isOpen(30));
    EXPECT_EQ(focused(), entryButton(31));
    key(Qt::Key_Escape);  // closes Edit, focus on its button
    EXPECT_FALSE(isOpen(30));
    EXPECT_EQ(focused(), entryButton(30));
    // With Edit closed by Escape, moving along the bar shifts the focus without opening anything.
    key(Qt::Key_Right);  // along the bar to Help
    EXPECT_EQ(focused(), entryButton(40));
    key(Qt::Key_Right);  // wraps to File
    EXPECT_EQ(focused(), entryButton(10));
    key(Qt::Key_Return);  // opens File
    ASSERT_TRUE(isOpen(10));
    // Return opened File with the focus already on its first entry, so a second Return chooses New
    // with no arrow key between.
    key(Qt::Key_Return);  // chooses New
    EXPECT_FALSE(isOpen(10));
    EXPECT_EQ(eventsOf(11), (std::vector<std::string>{"click"}));
    // The first pair is Down and then Right to Edit, the second is Return and then the choice of
    // New.
    EXPECT_EQ(eventsOf(10), (std::vector<std::string>{"open", "close", "open", "close"}));
    EXPECT_EQ(eventsOf(30), (std::vector<std::string>{"open", "close"}));
}

TEST_F(MenuBars, MenuOpenedByAClickAnswersTheKeys) {
    showBar();
    click(at(entryButton(10)));
    ASSERT_TRUE(isOpen(10));
    // A click opens the menu without focusing an entry, so this first Down goes to New and not
    // past it.
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), entryButton(11));
    key(Qt::Key_Down);
    key(Qt::Key_Return);  // over the disabled Open: Recent opens
    ASSERT_TRUE(isOpen(20));
    // Opening a submenu by Return puts the focus on its first entry, as Right does.
    EXPECT_EQ(focused(), entryButton(21));
}

TEST_F(MenuBars, CloseOnClickFalseKeepsTheMenuAndAPressOutsideClosesIt) {
    // The property goes to New alone, so the menu stays open for that item while a press outside
    // still closes it.
    showBar({{"close_on_click", false}});
    click(at(entryButton(10)));
    click(at(entryButton(11)));
    EXPECT_TRUE(isOpen(10));
    EXPECT_EQ(eventsOf(11), (std::vector<std::string>{"click"}));
    click(QPoint(window->width() - 10, window->height() - 10));
    EXPECT_FALSE(isOpen(10));
    // Clicking the open submenu's button again closes it.
    click(at(entryButton(10)));
    ASSERT_TRUE(isOpen(10));
    // The press on the button counts as a toggle. Were it handled only as a press outside, the
    // menu would close and open again at once.
    click(at(entryButton(10)));
    EXPECT_FALSE(isOpen(10));
}

TEST_F(MenuBars, MenuStyleDensityTakesFromThePanelPadding) {
    for (const char* density : {"standard", "comfortable", "compact"}) {
        show(column({control("SubmenuButton", 2,
                             {{"content", "Dense"},
                              {"menu_style", Value(Map{{"visual_density", density}})},
                              {"controls", list({menuItem(3, "One")})}})}));
        click(at(entryButton(2)));
        ASSERT_TRUE(isOpen(2)) << density;
        // The distance from the panel's top to the first item is the padding that is left.
        const double top =
            entryButton(3)->mapToScene(QPointF(0, 0)).y() - sub(2)->panel()->mapToScene(QPointF(0, 0)).y();
        // Each step of density takes 4 from the 8: 8 - 0, 8 - 4 and 8 - 8.
        const double expected = std::string(density) == "standard" ? 8 : std::string(density) == "comfortable" ? 4 : 0;
        EXPECT_NEAR(top, expected, 0.5) << density;
        // Every round uses the same ids, so the old tree has to go before the next is shown. The
        // pointer is cleared so that the deleted object isn't used again.
        delete root;
        root = nullptr;
        settle();
    }
}

TEST_F(MenuBars, LongLabelsAreCutAtThePanelOrWrapWithAVerticalOverflowAxis) {
    const char* longText = "A label far too long to fit in a menu of at most 280 pixels across";
    show(column(
        {control("SubmenuButton", 2,
                 {{"content", "Long"},
                  {"controls", list({menuItem(3, longText), menuItem(4, longText, {{"overflow_axis", "VERTICAL"}}),
                                     menuItem(5, "Short")})}})}));
    click(at(entryButton(2)));
    ASSERT_TRUE(isOpen(2));
    settle();
    // The panel is at most 280 wide whatever the labels ask for; the half pixel allows for
    // rounding.
    EXPECT_LE(sub(2)->panel()->width(), 280 + 0.5);
    for (std::int64_t id : {3, 4}) EXPECT_LE(entryButton(id)->width(), 280 + 0.5) << id;
    QQuickItem* cut = entryButton(3)->findChild<QQuickItem*>("label");
    QQuickItem* wrapped = entryButton(4)->findChild<QQuickItem*>("label");
    EXPECT_TRUE(cut->clip());
    EXPECT_EQ(cut->property("lineCount").toInt(), 1);
    // The label's rectangle is mapped into its button, so this catches a label that is clipped but
    // still reaches past the button's right edge.
    EXPECT_LE(entryButton(3)->mapRectFromItem(cut, QRectF(0, 0, cut->width(), cut->height())).right(),
              entryButton(3)->width());
    // A cut label leaves the entry at its usual 48, while the wrapped one below makes its entry
    // grow to hold all its lines.
    EXPECT_DOUBLE_EQ(entryButton(3)->height(), 48);
    EXPECT_GE(wrapped->property("lineCount").toInt(), 2);
    EXPECT_GE(entryButton(4)->height(), wrapped->height());
    EXPECT_LE(entryButton(4)->mapRectFromItem(wrapped, QRectF(0, 0, wrapped->width(), wrapped->height())).right(),
              entryButton(4)->width());
    grabBoth("menu", "submenu-long-labels");
}

TEST_F(MenuBars, FocusTokenTakesTheFocusOncePerNewValue) {
    showBar();
    ControlWidget* help = widget(40);
    ASSERT_NE(help, nullptr);
    // Makes sure that the focus comes from the token and wasn't there from the start.
    EXPECT_NE(focused(), entryButton(40));
    help->control()->updateProperties(Map{{"focus", "t1"}}, false, true);
    settle();
    EXPECT_EQ(focused(), entryButton(40));
    // eventsOf leaves out focus events, so zero means that taking the focus didn't also click the
    // item. The focus event is counted separately in the next line, and Help is the one item that
    // asks for it.
    ASSERT_EQ(eventsOf(40).size(), 0u);
    ASSERT_EQ(session->named("focus").size(), 1u);
    // Moves the focus away, since a token that is wrongly applied again would otherwise go
    // unnoticed.
    entryButton(10)->forceActiveFocus();
    settle();
    // The same token again changes nothing; a new one takes the focus back.
    help->control()->updateProperties(Map{{"focus", "t1"}, {"content", "Help!"}}, false, true);
    settle();
    // The update carried a new label, so the control did change, but the known token "t1" must not
    // pull the focus back from File.
    EXPECT_EQ(focused(), entryButton(10));
    help->control()->updateProperties(Map{{"focus", "t2"}}, false, true);
    settle();
    EXPECT_EQ(focused(), entryButton(40));
}

// The second bar has a child, so the bar itself is valid and the error appears on the item without
// content, leading or trailing icon.
TEST_F(MenuBars, BadInputShowsErrorBoxes) {
    show(column({control("MenuBar", 2, {{"controls", list({})}}),
                 control("MenuBar", 3, {{"controls", list({control("MenuItemButton", 4, {{"on_click", true}})})}})}));
    EXPECT_EQ(errorText(widget(2)), "MenuBar must have at minimum one visible child control");
    EXPECT_EQ(errorText(widget(4)), "MenuItemButton must have a visible content, leading or trailing_icon control");
}

}  // namespace
