// Buttons in a real window with real pointer and key input: the Material 3 look of each kind (light and
// dark), style state maps resolved against the pointer, the events in order (click after the link,
// long press instead of click, hover, focus and blur, Enter and Space), nothing from a disabled button,
// the error boxes, icon button toggles and the adaptive forms.
#include <QQuickItem>

#include "controls/button/button_control.h"
#include "controls/button/cupertino_button_control.h"
#include "controls/button/delegating_control.h"
#include "controls/button/icon_button_control.h"
#include "render/rendering/render_fixture.h"
#include "rendering/error_control.h"
#include "rendering/render_context.h"
#include "services/link_opener.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Builds pages on the base fixture's window, root and session. Tests show a column, find a
// button's drawn item with viewOf, send input to the window, settle, and then compare colours or
// the events recorded in session.
class Buttons : public RenderFixture {
protected:
    void TearDown() override {
        // The handler is static and may hold references to a test's locals, which are gone by now,
        // so it is removed before the base class tears down the rest.
        LinkOpener::setHandler({});
        RenderFixture::TearDown();
    }
    static Value control(const char* type, int id, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", type}, {"_i", id}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // A page-like column holding the controls at their natural size.
    ControlWidget* showColumn(std::vector<Value> controls, std::initializer_list<Map::Entry> columnProps = {}) {
        Map m{{"_c", "Column"}, {"_i", 1}, {"controls", Value(List(controls.begin(), controls.end()))}, {"spacing", 8}};
        for (const auto& e : columnProps) m.set(e.first, e.second);
        return show(Value(std::move(m)));
    }
    // Some renderers only forward to a delegate, so that layer is taken off before the concrete
    // kind is looked for. Returns null for an unknown id or another kind of renderer. An item must
    // be looked up again after a platform change, which can swap the delegate.
    QQuickItem* viewOf(int id) {
        ControlWidget* w = findWidget(root, id);
        if (!w) return nullptr;
        ControlRenderer* r = w->renderer();
        if (auto* d = dynamic_cast<DelegatingControl*>(r)) r = d->delegate();
        if (auto* b = dynamic_cast<ButtonControl*>(r)) return b->view();
        if (auto* i = dynamic_cast<MaterialIconButtonControl*>(r)) return i->view();
        if (auto* c = dynamic_cast<CupertinoButtonControl*>(r)) return c->view();
        return nullptr;
    }
    // Scene coordinates are the window's own, so the result can go straight to QTest's mouse
    // functions and to pixel().
    QPoint centerOf(QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }
    // Grabs the whole window on each call; take one image with shot() to check many points of the
    // same frame.
    QColor pixel(QPoint p) { return window->grabWindow().pixelColor(p); }
    QImage shot(const QString& name) {
        QImage img = window->grabWindow();
        // The picture is for looking at. No check reads it back, and a failed save does not fail
        // the test.
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/button/" + name + ".png");
        return img;
    }
    // Changes the window colour along with the theme, because buttons without a container of their
    // own show the window behind them.
    void useTheme(Brightness b) {
        root->setTheme(std::make_shared<const Theme>(Theme::fromSeed(QColor("#6750A4"), b)));
        window->setColor(b == Brightness::Dark ? QColor("#141218") : QColor(Qt::white));
        settle();
    }
    // Turns the recorded events into "name" or "name=data", such as "click" and "hover=true", in
    // the order they were sent.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : session->events) out.push_back(e.name + (e.data.isNil() ? "" : "=" + e.data.toString()));
        return out;
    }
};

// Compares channel by channel and ignores alpha. With the default tolerance #0506f9 counts as
// #0000ff (differences 5, 6 and 6), while #0700ff does not.
bool near(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Each kind shows its Material 3 container at its center-left (away from the label), light and dark.
TEST_F(Buttons, KindsHaveTheirMaterialLook) {
    std::vector<Value> kinds;
    const char* types[] = {"Button", "FilledButton", "FilledTonalButton", "OutlinedButton", "TextButton"};
    // Ids run from 10 to 14 in the order of types, so the outlined button, at index 3, has id 13.
    for (int i = 0; i < 5; ++i) kinds.push_back(control(types[i], 10 + i, {{"content", types[i]}}));
    showColumn(kinds);
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        useTheme(b);
        // Read again in each round, because useTheme has just replaced the theme these colours
        // belong to.
        const ColorScheme& s = root->theme().colorScheme;
        const QColor background = window->color();
        // In the same order as types. The outlined and text buttons have no fill, so the window's
        // colour is expected there.
        const QColor expected[] = {s.surfaceContainerLow, s.primary, s.secondaryContainer, background, background};
        const QImage img = shot(b == Brightness::Dark ? "kinds-dark" : "kinds-light");
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(types[i]);
            QQuickItem* v = viewOf(10 + i);
            ASSERT_NE(v, nullptr);
            EXPECT_NEAR(v->height(), 40, 0.5);
            // Eight pixels in from the left edge at half height lies inside the container but
            // before the label, so no glyph is sampled.
            const QPoint p = v->mapToScene({8, v->height() / 2}).toPoint();
            EXPECT_TRUE(near(img.pixelColor(p), expected[i])) << img.pixelColor(p).name().toStdString();
        }
        // The outlined button's outline is the theme's outline color.
        QQuickItem* outlined = viewOf(13);
        // The middle of the top edge lies on the outline. The wider tolerance allows for a thin
        // line blending with the colours on either side of it.
        const QPoint edge = outlined->mapToScene({outlined->width() / 2, 0}).toPoint();
        EXPECT_TRUE(near(img.pixelColor(edge), s.outline, 40)) << img.pixelColor(edge).name().toStdString();
    }
}

// A lone bgcolor leaves the default look; a style's state map uses bgcolor as its default and turns red
// under the pointer, in the order the map was sent.
TEST_F(Buttons, StyleStateMapsFollowThePointer) {
    showColumn(
        {control("Button", 10, {{"content", "plain"}, {"bgcolor", "#0000ff"}}),
         control(
             "Button", 11,
             {{"content", "styled"}, {"bgcolor", "#0000ff"}, {"style", Map{{"bgcolor", Map{{"hovered", "#ff0000"}}}}}}),
         control("Button", 12,
                 {{"content", "ordered"},
                  {"style", Map{{"bgcolor", Map{{"pressed", "#00ff00"}, {"hovered", "#ff0000"}, {"", "#ffff00"}}}}}})});
    const ColorScheme& s = root->theme().colorScheme;
    QQuickItem* plain = viewOf(10);
    QQuickItem* styled = viewOf(11);
    QQuickItem* ordered = viewOf(12);
    // Samples the container clear of the centred label, as in the test above.
    auto left = [this](QQuickItem* v) { return v->mapToScene({8, v->height() / 2}).toPoint(); };
    // Parks the pointer away from the buttons, so that the first colours are those of the state
    // without hover.
    QTest::mouseMove(window.get(), QPoint(390, 290));
    settle();
    EXPECT_TRUE(near(pixel(left(plain)), s.surfaceContainerLow));
    EXPECT_TRUE(near(pixel(left(styled)), QColor("#0000ff")));
    EXPECT_TRUE(near(pixel(left(ordered)), QColor("#ffff00")));

    QTest::mouseMove(window.get(), centerOf(styled));
    settle(150);
    shot("style-hovered");
    // The same blue bgcolor was the colour without hover; now the "hovered" entry takes over. The
    // button needs a "style" for this: the first one, with bgcolor alone, keeps the theme's
    // colour.
    EXPECT_TRUE(near(pixel(left(styled)), QColor("#ff0000"), 30)) << pixel(left(styled)).name().toStdString();

    // Pressed and hovered: the first entry sent that matches wins.
    QTest::mouseMove(window.get(), centerOf(ordered));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, centerOf(ordered));
    settle(150);
    // While the button is held both "pressed" and "hovered" match, and "pressed" was sent first,
    // so green wins. Reading the property instead of a pixel keeps anything drawn over the
    // container out of the comparison.
    EXPECT_TRUE(near(ordered->property("containerColor").value<QColor>(), QColor("#00ff00")));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, centerOf(ordered));
    settle(150);
    // The pointer is still over the button after the release, so "hovered" is now the first match.
    // The entry with the empty key, yellow here, applies only when no state matches.
    EXPECT_TRUE(near(ordered->property("containerColor").value<QColor>(), QColor("#ff0000")));
}

TEST_F(Buttons, PointerAndKeysSendTheEventsInOrder) {
    std::vector<std::string> opened;
    // Writes the opened link into the same list that records sent messages, so the order of link
    // and event can be compared directly.
    LinkOpener::setHandler([&](const QUrl& url, LaunchMode) {
        opened.push_back(url.toString().toStdString());
        session->sent.push_back("open " + url.toString().toStdString());
        return true;
    });
    showColumn({control("FilledButton", 10,
                        {{"content", "go"},
                         {"url", "https://example.org/a"},
                         {"on_click", true},
                         {"on_hover", true},
                         {"on_long_press", true},
                         {"on_focus", true},
                         {"on_blur", true}}),
                control("TextButton", 11, {{"content", "link only"}, {"url", "https://example.org/b"}}),
                control("Button", 12,
                        {{"content", "off"},
                         {"disabled", true},
                         {"on_click", true},
                         {"on_hover", true},
                         {"on_long_press", true}})});
    QQuickItem* go = viewOf(10);
    QTest::mouseMove(window.get(), centerOf(go));
    settle();
    EXPECT_EQ(events(), std::vector<std::string>{"hover=true"});
    // Both lists are cleared, so index 0 below is the first thing the click causes and the earlier
    // hover does not count.
    session->sent.clear();
    session->events.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centerOf(go));
    settle();
    // The link opens before "click" is sent.
    ASSERT_GE(session->sent.size(), 2u);
    EXPECT_EQ(session->sent[0], "open https://example.org/a");
    EXPECT_EQ(session->sent[1], "event click");

    // Held 500 ms: a long press and no click.
    session->events.clear();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, centerOf(go));
    // Well past the 500 ms limit, so a slow machine does not turn the long press into a click.
    QTest::qWait(650);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, centerOf(go));
    settle();
    EXPECT_EQ(events(), std::vector<std::string>{"long_press"});

    // Leaving sends hover false; the link-only button opens its link and sends nothing.
    session->events.clear();
    QQuickItem* link = viewOf(11);
    // Moving to the second button takes the pointer off the first, which sends its hover=false.
    // The second has no events switched on, so its click shows only in opened.
    QTest::mouseMove(window.get(), centerOf(link));
    settle();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centerOf(link));
    settle();
    EXPECT_EQ(events(), std::vector<std::string>{"hover=false"});
    EXPECT_EQ(opened.back(), "https://example.org/b");

    // Keys: the "focus" method, then Enter and Space each click once; focus leaving sends blur.
    session->events.clear();
    ControlWidget* w = findWidget(root, 10);
    std::optional<InvokeResult> result;
    // The answer comes through a callback, so result stays empty until it has run; that is why the
    // test settles before looking at it.
    w->control()->invokeMethod("focus", Value(), 300, [&](InvokeResult r) { result = r; });
    settle();
    ASSERT_TRUE(result && result->ok());
    // Keys go to the item with focus, so the "focus" call above must have worked first, and its
    // own event heads the expected list.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_Space);
    settle();
    // Takes the focus away directly, to get the blur without involving another control.
    go->setFocus(false);
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{"focus", "click", "click", "blur"}));

    // The disabled button sends nothing at all.
    session->events.clear();
    QQuickItem* off = viewOf(12);
    // Repeats the whole course of hover, long hold, release and leaving, so each of the three
    // events switched on for this button had its chance to be sent.
    QTest::mouseMove(window.get(), centerOf(off));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, centerOf(off));
    QTest::qWait(650);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, centerOf(off));
    QTest::mouseMove(window.get(), QPoint(390, 290));
    settle();
    EXPECT_TRUE(events().empty());

    std::optional<InvokeResult> unknown;
    w->control()->invokeMethod("shake", Value(), 300, [&](InvokeResult r) { unknown = r; });
    settle();
    ASSERT_TRUE(unknown);
    // The control is a FilledButton, yet the message says "Button": the text does not follow the
    // control's own type name.
    EXPECT_EQ(unknown->error, std::optional<std::string>("Unknown Button method: shake"));
}

TEST_F(Buttons, MissingPartsShowTheirErrorBoxes) {
    showColumn({control("Button", 10, {{"icon", 65604}}), control("IconButton", 11, {}),
                control("FloatingActionButton", 12, {}), control("TextButton", 13, {})});
    shot("errors");
    ControlWidget* button = findWidget(root, 10);
    // The icon button without content still has a ButtonControl, and its error box sits inside the
    // button's view. That is why it is found as a child there, while controls 11 and 12 have the
    // box on the widget itself.
    auto* b = dynamic_cast<ButtonControl*>(dynamic_cast<DelegatingControl*>(button->renderer())->delegate());
    ASSERT_NE(b, nullptr);
    auto* label = b->view()->findChild<ErrorControl*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->message(), "Error displaying Button");
    EXPECT_EQ(label->details(), "\"icon\" must be specified together with \"content\"");
    ASSERT_NE(findWidget(root, 11)->errorBox(), nullptr);
    EXPECT_EQ(findWidget(root, 11)->errorBox()->message(),
              "IconButton must have either icon or a visible content specified.");
    ASSERT_NE(findWidget(root, 12)->errorBox(), nullptr);
    EXPECT_EQ(findWidget(root, 12)->errorBox()->message(),
              "FloatingActionButton has nothing to display. Provide at minimum one of these: icon, content");
    // An empty text button is a button, not an error.
    EXPECT_EQ(findWidget(root, 13)->errorBox(), nullptr);
    // Having no error box is not enough; there must also be a drawn button for the empty text
    // button.
    ASSERT_NE(viewOf(13), nullptr);
}

// A toggle icon button shows the selection Python sets: a click reports "click" and keeps the state.
TEST_F(Buttons, IconButtonSelectionIsThePythonPrograms) {
    showColumn({control("FilledIconButton", 10, {{"icon", 65604}, {"selected", false}, {"on_click", true}})});
    QQuickItem* v = viewOf(10);
    ASSERT_NE(v, nullptr);
    const ColorScheme& s = root->theme().colorScheme;
    // The unselected colour is checked first, so that the change to primary further down is known
    // to come from the update.
    EXPECT_TRUE(near(v->property("containerColor").value<QColor>(), s.surfaceContainerHighest));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centerOf(v));
    settle();
    EXPECT_EQ(events(), std::vector<std::string>{"click"});
    // The click has been reported by now, and the button still shows the old state; it does not
    // flip by itself.
    EXPECT_FALSE(v->property("checked").toBool());
    // Plays the part of the program answering the click. Only this update changes the checked
    // state and the colour.
    findWidget(root, 10)->control()->update(Map{{"selected", true}}, true);
    settle();
    EXPECT_TRUE(v->property("checked").toBool());
    EXPECT_TRUE(near(v->property("containerColor").value<QColor>(), s.primary));
}

// On a macOS page an adaptive button is the iOS-style one, and becomes material again elsewhere.
TEST_F(Buttons, AdaptiveFormsFollowThePlatform) {
    // Set before the page is shown, so the delegates are chosen for macOS from the start; the
    // change further down tests the switch on a page already on screen.
    context->setPlatform(QStringLiteral("macos"));
    showColumn({control("FilledButton", 10, {{"content", "ios"}, {"adaptive", true}}),
                control("IconButton", 11, {{"icon", 65604}, {"adaptive", true}}),
                control("FilledButton", 12, {{"content", "material"}})});
    // Asks the renderer anew on each call, since a platform change replaces the delegate. A
    // pointer kept from before, such as cupertino below, must not be used after it.
    auto delegateOf = [this](int id) {
        return dynamic_cast<DelegatingControl*>(findWidget(root, id)->renderer())->delegate();
    };
    auto* cupertino = dynamic_cast<CupertinoButtonControl*>(delegateOf(10));
    ASSERT_NE(cupertino, nullptr);
    // The iOS-style form of a FilledButton must keep its fill, so the control's kind survives the
    // change of look.
    EXPECT_TRUE(cupertino->view()->property("filled").toBool());
    EXPECT_NE(dynamic_cast<CupertinoButtonControl*>(delegateOf(11)), nullptr);
    // Without "adaptive" the button stays material even on macOS.
    EXPECT_NE(dynamic_cast<ButtonControl*>(delegateOf(12)), nullptr);
    shot("adaptive-macos");
    context->setPlatform(QStringLiteral("linux"));
    settle();
    // The same control 10 now has a material delegate, without the page having been shown again.
    EXPECT_NE(dynamic_cast<ButtonControl*>(delegateOf(10)), nullptr);
}

}  // namespace
