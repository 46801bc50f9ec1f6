// AutoComplete, SearchBar and AutofillGroup in a real window: the options offered for the typed text,
// Enter choosing the first, the order value-change-select; the search bar's methods and their errors,
// its capitalisation keeping the user's caret, and the group's missing content.
#include <QQuickItem>

#include "controls/autocomplete/auto_complete_control.h"
#include "controls/search/search_bar_control.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/error_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Each test shows one control, with _i 2, in a column with _i 1, so findWidget(root, 2) finds it.
// What the control reports is read back from session->sent and session->events.
class SearchTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    static Value column(std::vector<Value> controls) {
        return map({{"_c", "TestColumn"}, {"_i", 1}, {"controls", Value(List(controls.begin(), controls.end()))}});
    }
    // Shows the control and returns its renderer, or null when that isn't an R. Typing needs an
    // active window and a focused editor, so both are set up first; what that set off is then
    // cleared, and a test sees only the messages it causes itself.
    template <class R>
    R* showControl(const Value& description) {
        window->resize(400, 400);
        show(column({description}));
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ControlWidget* w = findWidget(root, 2);
        R* r = w ? dynamic_cast<R*>(w->renderer()) : nullptr;
        if (r) r->editorItem()->forceActiveFocus();
        settle();
        session->sent.clear();
        session->events.clear();
        return r;
    }
    // One key click per character, so the control sees each intermediate text; typing ki reports k
    // and then ki.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window.get(), *c);
        settle(20);
    }
    // The answer comes through a callback, perhaps later, so events are processed for up to 100
    // waits of 10 ms, about a second. Without an answer by then the result is a failure reading
    // "no answer".
    static InvokeResult call(const ControlPtr& c, const std::string& name, const Value& args = {}) {
        std::optional<InvokeResult> result;
        c->invokeMethod(name, args, 300, [&](InvokeResult r) { result = std::move(r); });
        for (int i = 0; i < 100 && !result; ++i) QTest::qWait(10);
        return result.value_or(InvokeResult::failure("no answer"));
    }
    using Sent = std::vector<std::string>;
};

// The empty suggestion in the middle has neither key nor value. It is not offered but keeps its
// place in the list, so banana has index 2.
Value autoComplete() {
    return map(
        {{"_c", "AutoComplete"},
         {"_i", 2},
         {"on_change", true},
         {"on_select", true},
         {"suggestions", List{map({{"key", "apple"}, {"value", "Apple"}}), Value(Map{}), map({{"key", "banana"}})}}});
}

TEST_F(SearchTest, AutoCompleteOffersMatchesAndEnterTakesTheFirst) {
    auto* ac = showControl<AutoCompleteControl>(autoComplete());
    ASSERT_TRUE(ac);
    EXPECT_TRUE(ac->options().empty()) << "nothing while the text is empty";
    // Matching ignores case: AN is found in banana, and not in Apple.
    type("AN");
    ASSERT_EQ(ac->options().size(), 1u) << "only banana contains an";
    EXPECT_TRUE(ac->suggestionList()->property("visible").toBool());
    EXPECT_EQ(ac->suggestionList()->property("options").toStringList(), QStringList{"banana"})
        << "a missing value takes the key";
    // Drops the updates from typing AN, so the list below holds only what Enter causes.
    session->sent.clear();
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(ac->editorItem()->property("text").toString(), "banana");
    EXPECT_EQ(session->sent, (Sent{"update value=banana", "event change", "update _selected_index=2", "event select"}))
        << "the index is the suggestion's position in the list";
    const Map& select = *session->named("select").back().data.asMap();
    EXPECT_EQ(select.get("index"), Value(2));
    EXPECT_EQ(select.get("selection").asMap()->get("key"), Value("banana"));
    EXPECT_EQ(select.get("selection").asMap()->get("value"), Value("banana"));
    EXPECT_FALSE(ac->suggestionList()->property("visible").toBool());

    // Arrow keys move the highlight; Enter takes the highlighted one.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A has selected banana, so this a replaces it. Both Apple and banana contain an a.
    type("a");
    ASSERT_EQ(ac->options().size(), 2u);
    // The highlight starts on the first option, so one Down moves it from Apple to banana.
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(ac->editorItem()->property("text").toString(), "banana");
}

TEST_F(SearchTest, AutoCompleteTakesPythonsValueSilently) {
    auto* ac = showControl<AutoCompleteControl>(autoComplete());
    // Changes the value from the program's side and not by typing: the text, caret and options
    // follow it, but nothing is reported back.
    findWidget(root, 2)->control()->update(Map{{"value", "app"}}, true);
    settle();
    EXPECT_EQ(ac->editorItem()->property("text").toString(), "app");
    EXPECT_EQ(ac->editorItem()->property("cursorPosition").toInt(), 3);
    EXPECT_TRUE(session->sent.empty());
    EXPECT_EQ(ac->options().size(), 1u);
}

Value searchBar(std::initializer_list<Map::Entry> props = {}) {
    Map m{{"_c", "SearchBar"},
          {"_i", 2},
          {"on_change", true},
          {"on_submit", true},
          {"on_tap", true},
          {"bar_hint_text", "Search"},
          {"controls", List{map({{"_c", "Text"}, {"_i", 3}, {"value", "Suggestion one"}}),
                            map({{"_c", "Text"}, {"_i", 4}, {"value", "Suggestion two"}})}}};
    // Set after the defaults, so a test can override one of them or add a property such as
    // capitalization.
    for (const auto& e : props) m.set(e.first, e.second);
    return Value(std::move(m));
}

TEST_F(SearchTest, SearchBarMethods) {
    auto* bar = showControl<SearchBarControl>(searchBar());
    ASSERT_TRUE(bar);
    ControlPtr c = findWidget(root, 2)->control();

    const InvokeResult closedClose = call(c, "close_view", map({{"text", "ignored"}}));
    EXPECT_TRUE(closedClose.ok());
    EXPECT_TRUE(closedClose.value.isNil());
    EXPECT_TRUE(session->sent.empty()) << "close_view with the view closed does nothing";

    EXPECT_TRUE(call(c, "open_view").ok());
    settle(200);
    EXPECT_TRUE(bar->viewOpen());
    EXPECT_TRUE(bar->searchView()->property("visible").toBool());
    window->grabWindow().save(QString(KORVEL_BINARY_DIR) + "/tests/render/textfield/search-view.png");
    EXPECT_TRUE(bar->editorItem()->hasActiveFocus()) << "the view's header takes the typing";
    type("ki");
    EXPECT_EQ(session->sent, (Sent{"update value=k", "event change", "update value=ki", "event change"}));

    session->sent.clear();
    EXPECT_TRUE(call(c, "close_view", map({{"text", "kiwi"}})).ok());
    settle(200);
    EXPECT_FALSE(bar->viewOpen());
    EXPECT_EQ(bar->editorItem()->property("text").toString(), "kiwi");
    // close_view with a text sets the value and reports it, but fires neither change nor submit,
    // though both are switched on.
    EXPECT_EQ(session->sent, (Sent{"update value=kiwi"}));

    EXPECT_EQ(call(c, "bogus").error, "Unknown SearchBar method: bogus");
    EXPECT_TRUE(call(c, "focus").ok());
    EXPECT_TRUE(bar->editorItem()->hasActiveFocus());
}

TEST_F(SearchTest, SearchBarCapitalisationKeepsTheCaret) {
    auto* bar = showControl<SearchBarControl>(searchBar({{"capitalization", "words"}}));
    type("hello world");
    EXPECT_EQ(bar->editorItem()->property("text").toString(), "Hello World");
    // Hello World has 11 characters; five steps left bring the caret from 11 to 6, just before the
    // W. The x goes in there, giving xWorld, which is then recapitalised to Xworld with the caret
    // at 7.
    for (int i = 0; i < 5; ++i) QTest::keyClick(window.get(), Qt::Key_Left);
    settle(20);
    session->sent.clear();
    type("x");
    EXPECT_EQ(bar->editorItem()->property("text").toString(), "Hello Xworld") << "a word's rest is lower-cased";
    EXPECT_EQ(bar->editorItem()->property("cursorPosition").toInt(), 7) << "the caret stays after the typed letter";
    // Only the capitalised text is reported; the raw xWorld in between is not.
    EXPECT_EQ(session->sent, (Sent{"update value=Hello Xworld", "event change"}));
    session->sent.clear();
    QTest::keyClick(window.get(), Qt::Key_Left);
    settle(20);
    EXPECT_TRUE(session->sent.empty()) << "moving the caret is not a change";
}

TEST_F(SearchTest, AutofillGroupWithoutContentShowsTheErrorBox) {
    // Calls show() directly, since showControl() expects a renderer with an editor to focus.
    show(column({map({{"_c", "AutofillGroup"}, {"_i", 2}})}));
    ControlWidget* w = findWidget(root, 2);
    ASSERT_TRUE(w && w->errorBox());
    EXPECT_EQ(w->errorBox()->message(), "AutofillGroup control has no content.");
}

}  // namespace
