// Dialogs, sheets, snack bars, banners and pickers on the overlay route stack and the page messenger,
// with real pointer and key input: opened once however often `open` is set, closed by the barrier,
// Escape or the Python side with one `open` false and one "dismiss", modal dialogs that stay, a picker
// over a dialog closed by identity, snack bar timing and re-opening, dates written as the UTC instant of
// a local midnight (this test runs under TZ=Asia/Tokyo) and cancelled pickers that keep their values.
#include <QQuickItem>
#include <algorithm>

#include "controls/dialog/alert_dialog_control.h"
#include "controls/dialog/picker_controls.h"
#include "render/rendering/render_fixture.h"
#include "rendering/error_control.h"
#include "rendering/navigator/overlay_routes.h"
#include "rendering/navigator/page_messenger.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// The fixture builds controls as property maps, shows them in a Column and drives them with
// property updates plus real clicks and keys. What happened is read from three places: the overlay
// route stack for dialogs, sheets and pickers, the page messenger for snack bars and banners, and
// the session's log of what was sent to the Python side. A test calls `showColumn` first, since
// the lookups by id need a page; `set` then updates and settles, so the checks can follow at once.
// The log grows through a test unless it is cleared, so the expected counts add up.
class Dialogs : public RenderFixture {
protected:
    // Widgets are looked up by id later, so an id has to be unique within one page.
    static Value control(const char* type, int id, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", type}, {"_i", id}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // The Column itself takes id 1, so the controls passed in need other ids.
    ControlWidget* showColumn(std::vector<Value> controls) {
        return show(control("Column", 1, {{"controls", Value(List(controls.begin(), controls.end()))}}));
    }
    // The id must belong to a widget on the current page, because the lookup's result is used
    // straight away.
    ControlPtr controlOf(int id) { return findWidget(root, id)->control(); }
    // Sends all the given properties in a single update, as the Python side would, then settles so
    // that routes and events are in place when it returns.
    void set(int id, std::initializer_list<Map::Entry> props) {
        Map m;
        for (const auto& e : props) m.set(e.first, e.second);
        controlOf(id)->update(m, true);
        settle(250);
    }
    OverlayRouteStack* stack() { return OverlayRouteStack::of(*root); }
    // Counts log entries that equal the whole string. The strings used here carry no control id,
    // so closings of different controls add up in one count.
    std::size_t count(const std::string& entry) const {
        return std::size_t(std::count(session->sent.begin(), session->sent.end(), entry));
    }
    // The saved picture is for looking at and is compared with nothing; the checks sample the
    // returned image.
    QImage shot(const QString& name) {
        QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/dialog/" + name + ".png");
        return img;
    }
    // Gives null when the control's renderer is no picker, for instance. Tests fetch the view
    // again after each opening and don't keep the one from an earlier opening.
    QQuickItem* pickerView(int id) {
        auto* p = dynamic_cast<PickerControl*>(findWidget(root, id)->renderer());
        return p ? p->view() : nullptr;
    }
    // Repeater delegates are visual children only, so the search walks the item tree.
    static QQuickItem* findNamed(QQuickItem* item, const QString& name) {
        // Depth first, starting with the item itself: with several items of one name, the first in
        // child order wins.
        if (item->objectName() == name) return item;
        for (QQuickItem* c : item->childItems())
            if (QQuickItem* found = findNamed(c, name)) return found;
        return nullptr;
    }
    // Clicks the middle of the item through the window, so the event takes the normal delivery
    // path. A failed ASSERT in here leaves only this helper; the calling test goes on.
    void clickChild(QQuickItem* view, const char* name) {
        QQuickItem* item = findNamed(view, QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        settle(250);
    }
    // Takes four ids in a row: 10 gives the dialog 10, its text 11 and its buttons 12 and 13.
    // Other controls on the page must stay clear of them, which is why the next one is usually 20.
    static Value dialog(int id, std::initializer_list<Map::Entry> more = {}) {
        Map m{{"_c", "AlertDialog"},
              {"_i", id},
              {"title", "Delete?"},
              {"on_dismiss", true},
              {"content", control("Text", id + 1, {{"value", "The file goes for good."}})},
              {"actions", List{control("TextButton", id + 2, {{"content", "Cancel"}}),
                               control("TextButton", id + 3, {{"content", "Delete"}})}}};
        for (const auto& e : more) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    void SetUp() override {
        RenderFixture::SetUp();
        // The position checks rest on this size: a centred dialog has its middle at x 320, and a
        // bottom sheet ends at y 560.
        window->resize(640, 560);
    }
};

// Closes one dialog three ways, by barrier, Escape and Python. The log is never cleared, so the
// expected count of each message goes 1, 2, 3.
TEST_F(Dialogs, AlertDialogOpensOnceAndClosesOnceByBarrierEscapeOrPython) {
    showColumn({dialog(10)});
    set(10, {{"open", true}});
    set(10, {{"open", true}});
    controlOf(10)->update(Map{{"title", "Delete now?"}}, true);
    settle(250);
    // Two `open` true updates and a title change while open must still leave a single route.
    ASSERT_EQ(stack()->routes().size(), 1u);
    // The widget's renderer is a wrapper; the control that has the dialog box is its delegate.
    auto* renderer = dynamic_cast<AlertDialogControl*>(
        dynamic_cast<DelegatingControl*>(findWidget(root, 10)->renderer())->delegate());
    ASSERT_NE(renderer, nullptr);
    DialogBox* box = renderer->box();
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->width(), 280);
    EXPECT_NEAR(box->x() + box->width() / 2, 320, 1);  // centred
    const QImage open = shot("alert-light");
    // The barrier dims the page at 54 %: white becomes about 117.
    EXPECT_NEAR(open.pixelColor(5, 5).red(), 117, 6);
    // Samples 20 px inside the box, away from its edge and corner. Only the red channel is
    // compared with the theme's surface color.
    EXPECT_TRUE(std::abs(open.pixelColor(box->mapToScene({20, 20}).toPoint()).red() -
                         root->theme().colorScheme.surfaceContainerHigh.red()) < 6);

    // A tap on the barrier: one `open` false and one "dismiss".
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    settle(250);
    EXPECT_TRUE(stack()->routes().empty());
    EXPECT_EQ(count("update open=false"), 1u);
    EXPECT_EQ(count("event dismiss"), 1u);
    EXPECT_FALSE(controlOf(10)->getBool("_open"));

    // Escape closes it too; the Python side closing it gives the same pair.
    set(10, {{"open", true}});
    // Makes sure the dialog is really open again; otherwise Escape would have nothing to close.
    ASSERT_EQ(stack()->routes().size(), 1u);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle(250);
    EXPECT_EQ(count("event dismiss"), 2u);
    set(10, {{"open", true}});
    set(10, {{"open", false}});
    EXPECT_TRUE(stack()->routes().empty());
    // The third pair comes from the Python side's own `open` false: the update is sent back even
    // though Python started it.
    EXPECT_EQ(count("update open=false"), 3u);
    EXPECT_EQ(count("event dismiss"), 3u);
}

// The barrier has its own color here, so the same pixel also shows that `barrier_color` is used.
TEST_F(Dialogs, ModalDialogIgnoresTheBarrierAndEscape) {
    showColumn({dialog(10, {{"modal", true}, {"barrier_color", "#80ff0000"}})});
    set(10, {{"open", true}});
    const QImage img = shot("alert-modal");
    // Half transparent red (alpha 0x80) over white keeps red at 255 and takes green down to about
    // 127. The default dark barrier would give about 117 for red and fail here.
    EXPECT_GT(img.pixelColor(5, 5).red(), 200);
    EXPECT_LT(img.pixelColor(5, 5).green(), 160);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle(250);
    EXPECT_EQ(stack()->routes().size(), 1u);
    EXPECT_EQ(count("event dismiss"), 0u);
}

// Each control is invalid in its own way. The error has to appear in the control's place on the
// page, and no overlay may open.
TEST_F(Dialogs, NothingToShowIsAnErrorInThePage) {
    showColumn({control("AlertDialog", 10, {}), control("SnackBar", 20, {{"content", "x"}, {"duration", -5}}),
                control("DateRangePicker", 30,
                        {{"start_value", Value(DateTime{1'700'000'000'000'000, true})},
                         {"end_value", Value(DateTime{1'600'000'000'000'000, true})}}),
                control("DatePicker", 40, {{"entry_mode", "sideways"}})});
    set(10, {{"open", true}});
    set(30, {{"open", true}});
    set(40, {{"open", true}});
    ASSERT_NE(findWidget(root, 10)->errorBox(), nullptr);
    EXPECT_EQ(findWidget(root, 10)->errorBox()->message(),
              "AlertDialog has nothing to display. Provide at minimum one of the following: title, content, actions.");
    // The snack bar is never opened: its negative duration is reported while it is still closed.
    ASSERT_NE(findWidget(root, 20)->errorBox(), nullptr);
    ASSERT_NE(findWidget(root, 30)->errorBox(), nullptr);
    EXPECT_EQ(findWidget(root, 30)->errorBox()->message(), "DateRangePicker.end_value must not be before start_value");
    ASSERT_NE(findWidget(root, 40)->errorBox(), nullptr);
    // The three controls that were told to open must not have pushed a route despite their errors.
    EXPECT_TRUE(stack()->routes().empty());
}

// A picker opened over a dialog: closing the dialog closes the dialog's own route, not the picker on top.
TEST_F(Dialogs, ClosingADialogUnderAPickerClosesTheDialog) {
    showColumn({dialog(10), control("DatePicker", 20, {{"on_change", true}, {"on_dismiss", true}})});
    set(10, {{"open", true}});
    set(20, {{"open", true}});
    ASSERT_EQ(stack()->routes().size(), 2u);
    // Drops what opening sent, so the counts below cover only the closing of the dialog.
    session->sent.clear();
    set(10, {{"open", false}});
    // Popping the top route would also leave one, so the next check on the id is what proves the
    // right one went.
    ASSERT_EQ(stack()->routes().size(), 1u);
    EXPECT_EQ(stack()->top()->controlId(), 20);
    EXPECT_TRUE(controlOf(20)->getBool("open"));
    EXPECT_EQ(count("event dismiss"), 1u);  // the dialog's only
    EXPECT_EQ(count("event change"), 0u);
    // Closing it again when it is gone only clears `_open`.
    set(10, {{"open", true}});
    set(10, {{"open", false}});
    // After another round of opening and closing the dialog, the picker's route is still the only
    // one.
    EXPECT_EQ(stack()->routes().size(), 1u);
}

// No `open` false is ever sent here; losing the control has to be enough to close the route.
TEST_F(Dialogs, RemovedControlClosesItsDialog) {
    showColumn({dialog(10)});
    set(10, {{"open", true}});
    ASSERT_EQ(stack()->routes().size(), 1u);
    // The Python program removes the dialog from the page.
    root->control()->update(Map{{"controls", List{control("Text", 99, {{"value", "gone"}})}}}, true);
    // The Column stays and only its children change, so `root` is still valid for reaching the
    // route stack.
    settle(500);
    EXPECT_TRUE(stack()->routes().empty());
}

TEST_F(Dialogs, SnackBarTimesOutOnceAndStaysDismissed) {
    showColumn(
        {control("SnackBar", 10, {{"content", "Saved"}, {"duration", 300}, {"on_dismiss", true}, {"on_visible", true}}),
         control("SnackBar", 20, {{"content", "Second"}, {"action", "Undo"}, {"on_dismiss", true}})});
    set(10, {{"open", true}});
    PageMessenger* messenger = PageMessenger::of(*root);
    ASSERT_NE(messenger->current(PageMessenger::Kind::SnackBar), nullptr);
    shot("snack-bar");
    EXPECT_EQ(count("event visible"), 1u);
    // Waits well past the duration of 300, so that the bar has timed out and left before the
    // checks.
    QTest::qWait(800);
    EXPECT_EQ(messenger->current(PageMessenger::Kind::SnackBar), nullptr);
    // One time-out gives exactly one of each: `_dismissed` set, `open` cleared and one "dismiss".
    EXPECT_EQ(count("update _dismissed=true"), 1u);
    EXPECT_EQ(count("update open=false"), 1u);
    EXPECT_EQ(count("event dismiss"), 1u);
    // Dismissed: opening again shows nothing until the Python side clears `_dismissed`.
    set(10, {{"open", true}});
    // The step after this sends only `_dismissed` false, with no new `open`, and that alone brings
    // the bar up.
    EXPECT_EQ(messenger->current(PageMessenger::Kind::SnackBar), nullptr);
    set(10, {{"_dismissed", false}});
    EXPECT_NE(messenger->current(PageMessenger::Kind::SnackBar), nullptr);
    // A second snack bar removes the first at once; the first reports its dismissal.
    set(20, {{"open", true}});
    // One dismissal from the time-out and one from being replaced by the second bar.
    EXPECT_EQ(count("event dismiss"), 2u);
    // The entry refers to its control weakly, so it has to be locked to read the id.
    EXPECT_EQ(messenger->current(PageMessenger::Kind::SnackBar)->control().lock()->id(), 20);
    // With an action it persists.
    QTest::qWait(4500);
    // Control 20 gives no duration, yet its bar is still there after 4.5 seconds because of the
    // action.
    EXPECT_NE(messenger->current(PageMessenger::Kind::SnackBar), nullptr);
}

TEST_F(Dialogs, BannerShowsAtTheTopAndHidesByIdentity) {
    showColumn({control("Banner", 10,
                        {{"content", "Offline"},
                         {"leading", 69374},
                         {"on_dismiss", true},
                         {"actions", List{control("TextButton", 11, {{"content", "Retry"}})}}}),
                control("Banner", 20, {{"content", "No actions"}})});
    set(10, {{"open", true}});
    PageMessenger* messenger = PageMessenger::of(*root);
    // Gives the banner time to come to rest before its position is read.
    QTest::qWait(200);
    // The entry belongs to this opening, so it is read before the banner is closed below.
    PageMessenger::Entry* entry = messenger->current(PageMessenger::Kind::Banner);
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->content()->y(), 0, 1);
    shot("banner");
    set(10, {{"open", false}});
    // Hiding from the Python side reports a dismissal too, just as for dialogs.
    EXPECT_EQ(count("event dismiss"), 1u);
    set(20, {{"open", true}});
    ASSERT_NE(findWidget(root, 20)->errorBox(), nullptr);
    EXPECT_EQ(findWidget(root, 20)->errorBox()->message(),
              "Banner.actions must be provided and at least one action should be visible");
}

// Under Asia/Tokyo the leap day picked goes out as its local midnight: 2024-02-28T15:00:00Z.
TEST_F(Dialogs, DatePickerWritesTheLocalMidnightAsUtc) {
    // In UTC this instant is 2024-02-29T15:00, so its UTC date and month differ from the local
    // ones. That lets the test tell a local reading from a UTC one.
    const std::int64_t march1Tokyo = 1'709'218'800'000'000;  // 2024-03-01T00:00+09:00
    showColumn({control("DatePicker", 10,
                        {{"value", Value(DateTime{march1Tokyo, true})}, {"on_change", true}, {"on_dismiss", true}})});
    set(10, {{"open", true}});
    QQuickItem* view = pickerView(10);
    ASSERT_NE(view, nullptr);
    // From the local date, 1 March, this leads to February. Read as a UTC date the picker would
    // start in February, the click would lead to January, and the value checked below would not
    // match.
    clickChild(view, "previousMonth");
    shot("date-picker-february");
    clickChild(view, "day29");
    clickChild(view, "confirm");
    const Value value = controlOf(10)->property("value");
    ASSERT_TRUE(value.isDateTime());
    // One day before the starting value: 1,709,218,800 s less 86,400 s is 1,709,132,400 s.
    EXPECT_EQ(value.asDateTime().micros, 1'709'132'400'000'000);  // 2024-02-28T15:00:00Z
    EXPECT_TRUE(value.asDateTime().utc);
    ASSERT_EQ(session->named("change").size(), 1u);
    // The data of "dismiss" tells how the picker closed: false after a confirm, true after a
    // cancel.
    EXPECT_EQ(session->named("dismiss").back().data, Value(false));

    // Cancelled: the value stays, "dismiss" says so and no "change".
    set(10, {{"open", true}});
    // Picks another day first, so the cancel has a pending choice to throw away.
    clickChild(pickerView(10), "day3");
    clickChild(pickerView(10), "cancel");
    EXPECT_EQ(controlOf(10)->property("value"), value);
    EXPECT_EQ(session->named("change").size(), 1u);
    EXPECT_EQ(session->named("dismiss").back().data, Value(true));

    // `open` false from the Python side closes it as a cancel.
    set(10, {{"open", true}});
    set(10, {{"open", false}});
    EXPECT_TRUE(stack()->routes().empty());
    EXPECT_EQ(session->named("dismiss").back().data, Value(true));
    EXPECT_EQ(controlOf(10)->property("value"), value);
}

// First changes the hour and cancels, then types an hour and confirms, on the same control.
TEST_F(Dialogs, TimePickerCancelKeepsTheTime) {
    showColumn({control("TimePicker", 10,
                        {{"value", Value(TimeOfDay{9, 30})},
                         {"hour_format", "h24"},
                         {"on_change", true},
                         {"on_dismiss", true},
                         {"on_entry_mode_change", true}})});
    set(10, {{"open", true}});
    QQuickItem* view = pickerView(10);
    ASSERT_NE(view, nullptr);
    shot("time-picker");
    QTest::keyClick(window.get(), Qt::Key_Up);
    settle();
    // The key moves the hour from 9 to 10 in the view only; the control's value is checked after
    // the cancel.
    EXPECT_EQ(view->property("hour").toInt(), 10);
    clickChild(view, "cancel");
    EXPECT_EQ(controlOf(10)->property("value"), Value(TimeOfDay{9, 30}));
    EXPECT_TRUE(session->named("change").empty());
    EXPECT_EQ(session->named("dismiss").back().data, Value(true));

    // Typed in the input mode and confirmed: the new time goes out.
    set(10, {{"open", true}});
    view = pickerView(10);
    clickChild(view, "entryModeSwitch");
    // Switching the mode is written to the control and reported at once, without waiting for a
    // confirm.
    EXPECT_EQ(controlOf(10)->getString("entry_mode"), "input");
    ASSERT_EQ(session->named("entry_mode_change").size(), 1u);
    // `findChild` follows QObject parents, not visual children as `findNamed` does, so the field
    // has to be a QObject descendant of the view.
    auto* hour = view->findChild<QQuickItem*>(QStringLiteral("hourField"));
    ASSERT_NE(hour, nullptr);
    hour->setProperty("text", QStringLiteral("17"));
    clickChild(view, "confirm");
    // Only the hour was typed, so the minutes stay at 30. The hour 17 goes in as it is because the
    // format is `h24`.
    EXPECT_EQ(controlOf(10)->property("value"), Value(TimeOfDay{17, 30}));
    // The cancelled round sent no "change", so the confirm's is the only one.
    ASSERT_EQ(session->named("change").size(), 1u);
}

TEST_F(Dialogs, BottomSheetClosesOnBarrierUnlessNotDismissible) {
    showColumn(
        {control("BottomSheet", 10,
                 {{"content", control("Text", 11, {{"value", "Sheet"}})},
                  {"show_drag_handle", true},
                  {"on_dismiss", true}}),
         control("BottomSheet", 20, {{"content", control("Text", 21, {{"value", "Stays"}})}, {"dismissible", false}})});
    set(10, {{"open", true}});
    ASSERT_EQ(stack()->routes().size(), 1u);
    QQuickItem* sheet = stack()->top()->content();
    ASSERT_NE(sheet, nullptr);
    // The sheet's top plus its height has to meet the window's height set in `SetUp`.
    EXPECT_NEAR(sheet->y() + sheet->height(), 560, 1);  // at the bottom edge
    shot("bottom-sheet");
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    settle(300);
    EXPECT_TRUE(stack()->routes().empty());
    EXPECT_EQ(count("event dismiss"), 1u);
    set(20, {{"open", true}});
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    settle(300);
    // The first sheet's route is already gone, so the one left is that of the sheet that can't be
    // dismissed.
    EXPECT_EQ(stack()->routes().size(), 1u);
}

}  // namespace
