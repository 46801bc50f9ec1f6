// Text fields in a real window with real key presses: the order of what reaches the Python side (the
// value update, then the event, never an echo of Python's own value), the edit gate in the field (filter,
// capitalisation, a Python value that fails the filter), caret against patches, Shift+Enter, focus
// tokens, the counter, the 300-wide default, hidden password text kept off the clipboard, the selection
// report, bad values shown in the error box, and the fields' look (PNGs, light and dark).
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include "controls/textfield/text_field_base.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/error_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// The id that field(), showField(), fieldOf(), controlOf() and patch() fall back to. column()
// takes id 1 for itself, so a test that shows several fields numbers them from 2 up.
constexpr int kField = 2;

// The helpers form one path: field() and column() build plain descriptions, showField() shows them
// and gives a field the keyboard, type() and patch() then act as the user and as Python. What the
// field sends is read from session->sent, a list of strings in sending order, and from
// session->events, which also carries the event data. Both lists keep growing, so a test clears
// them before the step it wants to judge.
class TextFieldTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Done here and not in a single test, because the table tests call TearDown() and SetUp()
        // between their cases and need the extension again each time.
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    static Value field(std::initializer_list<Map::Entry> props, const char* type = "TextField", int id = kField) {
        // The four on_ flags are set for each field, which is why the expected lists hold "event
        // change" without the test asking for it. on_selection_change is not among them; the
        // selection tests add it themselves.
        Map m{{"_c", type},        {"_i", id},         {"on_change", true},
              {"on_submit", true}, {"on_focus", true}, {"on_blur", true}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    static Value column(std::vector<Value> controls, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", "TestColumn"}, {"_i", 1}, {"controls", Value(List(controls.begin(), controls.end()))}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // Shows the fields and gives the first one keyboard focus in an active window.
    TextFieldBase* showField(const Value& description, int id = kField) {
        show(column({description}));
        // Qt Quick gives an item active focus only in an active window, and key clicks sent to the
        // window go to the item with active focus. Without this wait the typed keys could reach
        // nothing.
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        TextFieldBase* f = fieldOf(id);
        // A missing or different renderer comes back as null, so the caller's ASSERT_TRUE(f)
        // reports it instead of a crash here.
        if (f && f->editorItem()) f->editorItem()->forceActiveFocus();
        settle();
        // Cleared only after settle(), so that the focus event caused by forceActiveFocus() has
        // already arrived and is dropped with the rest. Tests can then compare the whole list with
        // what their own keys caused.
        session->sent.clear();
        session->events.clear();
        return f;
    }
    // Gives null both when no widget has the id and when its renderer is not a text field.
    TextFieldBase* fieldOf(int id = kField) {
        ControlWidget* w = findWidget(root, id);
        return w ? dynamic_cast<TextFieldBase*>(w->renderer()) : nullptr;
    }
    // Unlike fieldOf(), this needs the id to be in the shown tree.
    ControlPtr controlOf(int id = kField) { return findWidget(root, id)->control(); }
    // The Python program sets properties (a patch).
    void patch(std::initializer_list<Map::Entry> props, int id = kField) {
        // The update goes straight to the control and adds nothing to session->sent by itself, so
        // an entry found there after a patch was sent by the field.
        controlOf(id)->update(Map(props), true);
        settle();
    }
    // Each character is a key click and so an edit of its own: "ab" gives two value updates and
    // two change events, not one of each.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window.get(), *c);
        settle(20);
    }
    QString text(TextFieldBase* f) { return f->editorItem()->property("text").toString(); }
    int caret(TextFieldBase* f) { return f->editorItem()->property("cursorPosition").toInt(); }
    QString childText(TextFieldBase* f, const char* name) {
        auto* item = f->frameItem()->findChild<QObject*>(QString::fromLatin1(name));
        // The marker makes an absent item fail the comparison visibly, where an empty string could
        // pass for an item without text.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    // Turns the callback answer into a return value. The optional stays empty until the callback
    // runs; the loop stops at the first answer or after 100 waits of 10 ms, about a second, and
    // then the result is the failure "no answer".
    static InvokeResult call(const ControlPtr& c, const std::string& name, const Value& args = {}) {
        std::optional<InvokeResult> result;
        c->invokeMethod(name, args, 300, [&](InvokeResult r) { result = std::move(r); });
        for (int i = 0; i < 100 && !result; ++i) QTest::qWait(10);
        return result.value_or(InvokeResult::failure("no answer"));
    }
    using Sent = std::vector<std::string>;
};

TEST_F(TextFieldTest, EachEditSendsTheValueThenChangeAndPythonsValueIsNotEchoed) {
    TextFieldBase* f = showField(field({}));
    ASSERT_TRUE(f);
    type("ab");
    EXPECT_EQ(session->sent, (Sent{"update value=a", "event change", "update value=ab", "event change"}));
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    settle(20);
    // The four entries from typing are still in the list, so the pair for Backspace is read from
    // its end: the event is last and its update is the one before.
    EXPECT_EQ(session->sent.back(), "event change");
    EXPECT_EQ(session->sent[session->sent.size() - 2], "update value=a");

    session->sent.clear();
    patch({{"value", "hello"}});
    EXPECT_EQ(text(f), "hello");
    EXPECT_EQ(caret(f), 5) << "a new value puts the caret after its last letter";
    EXPECT_TRUE(session->sent.empty()) << "Python's own value is not sent back";
}

TEST_F(TextFieldTest, CaretAgainstPatches) {
    TextFieldBase* f = showField(field({}));
    type("hello");
    // Typing leaves the caret at 5, after the last letter; three steps left bring it to 2, between
    // "he" and "llo". A caret in the middle is needed here, since at the end a caret moved by the
    // patch would look the same as one left alone.
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTest::keyClick(window.get(), Qt::Key_Left);
    settle(20);
    ASSERT_EQ(caret(f), 2);
    session->sent.clear();

    patch({{"value", "hello"}});  // the text the field shows already
    EXPECT_EQ(caret(f), 2) << "the same text changes nothing";

    // A stale value arriving while the user types replaces the text; typing goes on from its end.
    type("X");
    ASSERT_EQ(text(f), "heXllo");
    // The caret stands at 3, after the X, when this value arrives. The text differs from "heXllo",
    // so the value is applied and the caret goes to its length, 5.
    patch({{"value", "hello"}});
    EXPECT_EQ(text(f), "hello");
    EXPECT_EQ(caret(f), 5);
    // The X sent its own update and event; they are dropped so that the list below holds the pair
    // for "!" alone.
    session->sent.clear();
    type("!");
    EXPECT_EQ(text(f), "hello!");
    EXPECT_EQ(session->sent, (Sent{"update value=hello!", "event change"}));
}

TEST_F(TextFieldTest, InputFilterInTheField) {
    TextFieldBase* f = showField(field({{"value", "12"}, {"input_filter", map({{"regex_string", "^[0-9]*$"}})}}));
    // Puts the caret after "12", so the digit typed later gives "123" whatever position the caret
    // had at first.
    QTest::keyClick(window.get(), Qt::Key_End);
    // The filter judges the whole text an edit would give, not the typed letter: "12a" does not
    // match the pattern, while "123" further down does.
    type("a");
    EXPECT_EQ(text(f), "12");
    EXPECT_TRUE(session->sent.empty()) << "a refused edit sends nothing";
    type("3");
    EXPECT_EQ(text(f), "123");
    EXPECT_EQ(session->sent, (Sent{"update value=123", "event change"}));

    // A Python value that fails the filter does not lock the field.
    patch({{"value", "ab"}});
    EXPECT_EQ(text(f), "ab") << "programmatic values are not filtered";
    session->sent.clear();
    // The edit would give "abc", which fails as "ab" does, so it is refused and the text stays as
    // Python set it.
    type("c");
    EXPECT_EQ(text(f), "ab");
    // With everything selected, the 7 replaces "ab" in a single edit. The outcome "7" passes the
    // filter, so the user gets out of the bad value and one update is sent, with no step in
    // between.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    type("7");
    EXPECT_EQ(text(f), "7");
    EXPECT_EQ(session->sent, (Sent{"update value=7", "event change"}));

    // An unanchored pattern: a digit anywhere passes.
    patch({{"value", ""}, {"input_filter", map({{"regex_string", "[0-9]"}})}});
    type("x");
    EXPECT_EQ(text(f), "") << "no digit in x";
}

TEST_F(TextFieldTest, WordsCapitalisationCollapsesSpaces) {
    TextFieldBase* f = showField(field({{"capitalization", "words"}}));
    // Thirteen keys give eleven characters: the three spaces shrink to one and both words get a
    // capital. The caret must end at 11, the end of the shortened text, and not at 13.
    type("hello   world");
    EXPECT_EQ(text(f), "Hello World");
    EXPECT_EQ(caret(f), 11);
    // The last entry is the change event, so the one before it is the last update. The test leaves
    // open what the extra spaces send on the way.
    EXPECT_EQ(session->sent[session->sent.size() - 2], "update value=Hello World");
}

TEST_F(TextFieldTest, SubmitAndShiftEnter) {
    TextFieldBase* f = showField(field({{"shift_enter", true}}));
    type("a");
    // Drops the update and event of the typed "a", so that the list compared after Enter holds the
    // submit alone.
    session->sent.clear();
    session->events.clear();
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle(20);
    EXPECT_EQ(text(f), "a") << "Enter inserts nothing";
    EXPECT_EQ(session->sent, (Sent{"event submit"}));
    EXPECT_TRUE(session->events.back().data.isNil()) << "no data from the Enter key";
    session->sent.clear();
    // With shift_enter on, plain Enter submits and Shift+Enter is an ordinary edit: it inserts a
    // newline and sends the usual update and change, without a submit.
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ShiftModifier);
    settle(20);
    EXPECT_EQ(text(f), "a\n");
    EXPECT_EQ(session->sent, (Sent{"update value=a\n", "event change"}));

    // A single-line field submits its text.
    patch({{"shift_enter", false}});
    // The field is looked up again and its editor focused again, so the test does not count on
    // either of them surviving the change of mode.
    f = fieldOf();
    f->editorItem()->forceActiveFocus();
    session->events.clear();
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle(20);
    // Must stop the test when no submit came, because back() on an empty list is undefined.
    ASSERT_FALSE(session->named("submit").empty());
    // The newline typed earlier is still part of the value, and this Enter adds none, so the
    // submitted text is "a\n".
    EXPECT_EQ(session->named("submit").back().data, Value("a\n"));
}

TEST_F(TextFieldTest, FocusTokens) {
    TextFieldBase* f = showField(field({}));
    // Takes away the focus that showField() gave, so that the first token has something to do. The
    // blur event this causes is cleared before the counting starts.
    f->editorItem()->setFocus(false);
    settle();
    session->events.clear();
    patch({{"focus", "t1"}});
    EXPECT_TRUE(f->editorItem()->hasActiveFocus());
    patch({{"blur", "b1"}});
    EXPECT_FALSE(f->editorItem()->hasActiveFocus());
    // The new hint makes this a patch with a real change in it, sent along with the old focus
    // token. The field takes the update but must not treat the token as a fresh request.
    patch({{"focus", "t1"}, {"hint_text", "again"}});
    EXPECT_FALSE(f->editorItem()->hasActiveFocus()) << "the same token does nothing";
    patch({{"focus", "t2"}});
    EXPECT_TRUE(f->editorItem()->hasActiveFocus()) << "a new token focuses again";
    // Only t1 and t2 moved the focus in, and only b1 moved it out; the repeated t1 adds to neither
    // count.
    EXPECT_EQ(session->named("focus").size(), 2u);
    EXPECT_EQ(session->named("blur").size(), 1u);

    // The field has focus already, so this checks that the method is known and answers, not that
    // focus moves.
    EXPECT_TRUE(call(controlOf(), "focus").ok());
    const InvokeResult bogus = call(controlOf(), "bogus");
    EXPECT_EQ(bogus.error, "Unknown TextField method: bogus");
}

TEST_F(TextFieldTest, CounterAndDefaultWidth) {
    // counter is the text expected once the placeholders are filled in. With "abc" and a limit of
    // 10, value_length is 3 and symbols_left is 10 - 3 = 7; with no limit, max_length reads
    // "None".
    struct Case {
        const char* name;
        Value field;
        const char* counter;
    };
    const Case cases[] = {
        {"with max_length", field({{"value", "abc"}, {"counter", "{value_length}/{max_length}"}, {"max_length", 10}}),
         "3/10"},
        {"without max_length", field({{"value", "abc"}, {"counter", "{value_length}/{max_length}"}}), "3/None"},
        {"symbols left", field({{"value", "abc"}, {"counter", "{symbols_left} left"}, {"max_length", 10}}), "7 left"},
        {"max_length alone shows the count", field({{"value", "abc"}, {"max_length", 10}}), "3/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFieldBase* f = showField(c.field);
        ASSERT_TRUE(f);
        EXPECT_EQ(childText(f, "counterText"), QString::fromLatin1(c.counter));
        EXPECT_EQ(findWidget(root, kField)->width(), 300) << "no width and no expand: 300 wide";
        // Each case gets a fresh window and session. The descriptions in cases are plain values
        // made before the loop, so they outlive the TearDown(). Ending each round with SetUp()
        // also leaves a live fixture for the code after the loop and for the TearDown() that the
        // test framework runs last.
        TearDown();
        SetUp();
    }
    TextFieldBase* f = showField(field({{"counter", "{value_length}"}, {"max_length", 4}}));
    // Six keys against a limit of 4: the first four are taken and "e" and "f" are refused, so the
    // counter stops at 4.
    type("abcdef");
    EXPECT_EQ(text(f), "abcd") << "max_length stops typing";
    EXPECT_EQ(childText(f, "counterText"), "4") << "the counter follows the edits";
}

TEST_F(TextFieldTest, HiddenPasswordStaysOffTheClipboard) {
    TextFieldBase* f = showField(field({{"value", "secret"}, {"password", true}, {"can_reveal_password", true}}));
    // A known text to compare with: if copy or cut put anything on the clipboard, "before" would
    // be gone.
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
    settle(20);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(text(f), "secret") << "cut removes nothing either";
    // The menu is a second way to copy and cut, so it is checked apart from the keys. Select all
    // stays allowed, since it gives nothing away.
    QObject* menu = f->showContextMenu({5, 5});
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->property("canCopy").toBool());
    EXPECT_FALSE(menu->property("canCut").toBool());
    EXPECT_TRUE(menu->property("canSelectAll").toBool());
    // Closed before the click on the eye, which an open menu could otherwise take.
    QMetaObject::invokeMethod(menu, "close");

    // Revealed, the text is the user's to copy.
    auto* eye = f->frameItem()->findChild<QQuickItem*>(QStringLiteral("suffixGlyph"));
    ASSERT_TRUE(eye);
    // mouseClick() takes window coordinates, so the point inside the glyph is mapped from the item
    // to the scene first.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, eye->mapToScene({12, 12}).toPoint());
    settle();
    // 0 is TextInput.Normal in Qt Quick, the mode that shows the text as typed.
    EXPECT_EQ(f->editorItem()->property("echoMode").toInt(), 0) << "revealed";
    // The mouse click may have moved the focus; the shortcuts below have to reach the editor.
    f->editorItem()->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    settle(20);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "secret");
}

TEST_F(TextFieldTest, SelectionReportsTheSelectedPart) {
    TextFieldBase* f = showField(field({{"value", "hello"}, {"on_selection_change", true}}));
    QTest::keyClick(window.get(), Qt::Key_End);
    settle(20);
    session->sent.clear();
    session->events.clear();
    // From the caret at 5, two steps left select backwards: the base stays at 5, the extent goes
    // to 3 and the selected part is "lo". The report keeps that direction, so its base is larger
    // than its extent.
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::ShiftModifier);
    settle(20);
    const auto reports = session->named("selection_change");
    ASSERT_FALSE(reports.empty());
    const Map& data = *reports.back().data.asMap();
    // The last report is the one to read, because the first Shift+Left can send a report of its
    // own with only "o" selected.
    EXPECT_EQ(data.get("selected_text"), Value("lo"));
    EXPECT_EQ(data.get("selection").asMap()->get("base_offset"), Value(5));
    EXPECT_EQ(data.get("selection").asMap()->get("extent_offset"), Value(3));
    // rfind() with start 0 can match only at the beginning, so a result of 0 means that the entry
    // starts with this prefix.
    EXPECT_EQ(session->sent.front().rfind("update selection=", 0), 0u) << "the update comes first";

    // Python's selection is applied, clamped, and not reported back.
    session->sent.clear();
    // The extent 99 is cut to the text length, 5, so letters 1 to 5 of "hello" are selected.
    patch({{"selection", map({{"base_offset", 1}, {"extent_offset", 99}})}});
    EXPECT_EQ(f->editorItem()->property("selectedText").toString(), "ello");
    EXPECT_TRUE(session->sent.empty());
}

TEST_F(TextFieldTest, BadValuesShowTheErrorBox) {
    struct Case {
        const char* name;
        Value field;
        // Just the property name or the pattern, so the test holds when the rest of the wording
        // changes.
        const char* message;  // a part of the error text
    };
    const Case cases[] = {
        {"invalid regex", field({{"input_filter", map({{"regex_string", "[0-9"}})}}), "[0-9"},
        {"max_length below -1", field({{"max_length", -2}}), "max_length"},
        {"max_length zero", field({{"max_length", 0}}), "max_length"},
        {"min_lines above max_lines", field({{"multiline", true}, {"min_lines", 3}, {"max_lines", 2}}), "min_lines"},
        {"password and multiline", field({{"multiline", true}, {"password", true}}), "password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses show() and not showField(), since a control in error has no editor to type into.
        show(column({c.field}));
        ControlWidget* w = findWidget(root, kField);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->errorBox());
        EXPECT_TRUE(w->errorBox()->message().contains(QString::fromLatin1(c.message)))
            << w->errorBox()->message().toStdString();
        TearDown();
        SetUp();
    }
    // A good value after a bad one brings the field back.
    show(column({field({{"max_length", -2}})}));
    // The patch goes to the control, which exists even while its widget shows the error box.
    patch({{"max_length", 5}});
    EXPECT_TRUE(fieldOf() && fieldOf()->editorItem());
}

TEST_F(TextFieldTest, CupertinoField) {
    TextFieldBase* f = showField(
        field({{"placeholder_text", "Name"}, {"clear_button_visibility_mode", "editing"}}, "CupertinoTextField"));
    ASSERT_TRUE(f);
    auto* clear = f->frameItem()->findChild<QQuickItem*>(QStringLiteral("clearButton"));
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->isVisible()) << "editing mode: hidden while empty";
    type("ab");
    // The Cupertino field follows the same sending order as TextField: each key gives its update,
    // then the event.
    EXPECT_EQ(session->sent, (Sent{"update value=a", "event change", "update value=ab", "event change"}));
    EXPECT_TRUE(clear->isVisible());
    session->sent.clear();
    // Clearing with the button counts as an edit by the user, so it sends an update and a change
    // event, unlike a value set by a patch.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, clear->mapToScene({9, 9}).toPoint());
    settle();
    EXPECT_EQ(text(f), "");
    EXPECT_EQ(session->sent, (Sent{"update value=", "event change"}));
    // The error names the control's own type, so the shared method handling must not answer with
    // "TextField" here.
    EXPECT_EQ(call(controlOf(), "bogus").error, "Unknown CupertinoTextField method: bogus");
}

TEST_F(TextFieldTest, LooksLightAndDark) {
    const char* modes[] = {"light", "dark"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        // Fixed size and background for both modes, so the two PNGs can be compared and no earlier
        // window size affects them.
        window->resize(400, 520);
        window->setColor(QString::fromLatin1(mode) == "dark" ? QColor(0x14, 0x12, 0x18) : QColor(Qt::white));
        show(column(
            {
                field({{"label", "Empty"}, {"hint_text", "Hint"}}, "TextField", 2),
                field({{"label", "Focused"}, {"value", "Typed text"}}, "TextField", 3),
                field({{"label", "With error"}, {"value", "oops"}, {"error", "Something is wrong"}}, "TextField", 4),
                field({{"label", "Counter"},
                       {"value", "abc"},
                       {"max_length", 10},
                       {"helper", "Helper text"},
                       {"border", "underline"},
                       {"filled", true}},
                      "TextField", 5),
                field({{"placeholder_text", "iOS style"}}, "CupertinoTextField", 6),
            },
            {{"theme_mode", mode}, {"spacing", 8}}));
        TextFieldBase* focused = fieldOf(3);
        ASSERT_TRUE(focused);
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Focus is given only after all five fields are shown, and the wait lets the focused look
        // be drawn before the window is grabbed.
        focused->editorItem()->forceActiveFocus();
        settle(300);
        const QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/textfield/fields-" + mode + ".png");

        // The focused outline is 2 px of the primary color on the field's left edge.
        ControlWidget* fw = findWidget(root, 3);
        // x = 1 lies inside the outline, which covers 0 to 2. The scene point is used directly as
        // an image pixel, which holds for a device pixel ratio of 1.
        const QPointF edge = fw->mapToScene({1, fw->height() / 2 - 10});
        const QColor c = img.pixelColor(edge.toPoint());
        const QColor primary = fw->theme().colorScheme.primary;
        // Adds up the differences of the three channels instead of asking for an exact match: 10
        // off in each makes 30 and passes, while a clearly different color goes over the limit.
        EXPECT_LT(std::abs(c.red() - primary.red()) + std::abs(c.green() - primary.green()) +
                      std::abs(c.blue() - primary.blue()),
                  40)
            << c.name().toStdString() << " vs " << primary.name().toStdString();
        // The error field's frame is in the error color.
        ControlWidget* ew = findWidget(root, 4);
        // Measured from the top and not from the middle, so the sample point does not depend on
        // the widget's full height.
        const QColor e = img.pixelColor(ew->mapToScene({1, 28}).toPoint());
        const QColor error = ew->theme().colorScheme.error;
        EXPECT_LT(
            std::abs(e.red() - error.red()) + std::abs(e.green() - error.green()) + std::abs(e.blue() - error.blue()),
            60)
            << e.name().toStdString();
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// Searches depth first, the item itself before its children, and gives the first match or null. It
// goes by the selectedText property and not by a C++ class, so it finds whichever item does the
// selecting. The item passed in must not be null.
QQuickItem* findSelectable(QQuickItem* item) {
    if (item->metaObject()->indexOfProperty("selectedText") >= 0) return item;
    for (QQuickItem* c : item->childItems())
        if (QQuickItem* found = findSelectable(c)) return found;
    return nullptr;
}

// A selectable Text reports the part of its value that is selected, not the whole value.
TEST_F(TextFieldTest, SelectableTextReportsTheSelectedPart) {
    show(column({map(
        {{"_c", "Text"}, {"_i", 2}, {"value", "hello world"}, {"selectable", true}, {"on_selection_change", true}})}));
    QQuickItem* text = findSelectable(findWidget(root, 2));
    ASSERT_TRUE(text);
    // The end position is not included: 6 to 11 in "hello world" covers the five letters of
    // "world". The selection is made by a call on the item, so this test needs no window focus.
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, 6), Q_ARG(int, 11));
    settle();
    const auto reports = session->named("selection_change");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().data.asMap()->get("selected_text"), Value("world"));
}

}  // namespace
