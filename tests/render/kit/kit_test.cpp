// The renderer kit in a real window: the method handler through a swap of the control object, style
// views whose overrides give the theme binding back, the value-control order (update, then event, never
// an echo), inherited disabled, loud registration, the text's accessible name and the badge's patches.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>

#include "controls/card/card_control.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/control_renderer.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout_control.h"
#include "rendering/text_item.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// The tests describe controls as maps, show them inside a TestColumn and find the one under test
// by its id. They then patch or click it, let the window settle, and check the widget, its pixels
// or the messages recorded by the session.
class Kit : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    static Value control(const char* type, int id, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", type}, {"_i", id}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // The column itself takes id 1, so the controls put into it are numbered from 2.
    static Value column(std::vector<Value> controls) {
        return control("TestColumn", 1, {{"controls", Value(List(controls.begin(), controls.end()))}});
    }
    // Calls a method on the control and waits for the answer (or the time-out).
    static InvokeResult call(const ControlPtr& c, const std::string& name, const Value& args = {}) {
        std::optional<InvokeResult> result;
        c->invokeMethod(name, args, 300, [&](InvokeResult r) { result = std::move(r); });
        // Waiting in short steps keeps the event loop running so that the answer can arrive. It
        // ends after 100 steps of 10 ms, about one second.
        for (int i = 0; i < 100 && !result; ++i) QTest::qWait(10);
        // Without an answer the caller gets an ordinary failure whose text matches none of the
        // expected errors.
        return result.value_or(InvokeResult::failure("no answer"));
    }
    // The point is given in the item's own coordinates. Scene coordinates are used directly as
    // image pixels, which holds for a device pixel ratio of 1.
    QColor pixelAt(QQuickItem* item, QPointF local) {
        const QImage img = window->grabWindow();
        const QPointF p = item->mapToScene(local);
        return img.pixelColor(int(p.x()), int(p.y()));
    }
};

// Each colour channel is compared on its own and alpha is ignored. With the default tolerance, 160
// accepts 157 to 163.
bool near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A control received again is a new object with the same id: the widget keeps its renderer and the
// renderer's methods must follow the new object, or calls wait for a listener until they time out.
TEST_F(Kit, MethodsFollowTheWidgetsControlObject) {
    struct Case {
        const char* name;
        Value description;
        std::string method;
        std::optional<std::string> error;  // the expected rejection, or none for success
    };
    // One method is rejected and the other succeeds, yet both prove the point: even a rejection
    // with this exact text has to come from a handler that received the call.
    const Case cases[] = {
        {"pagelet", control("Pagelet", 2, {{"content", control("Text", 3, {{"value", "x"}})}}), "bogus",
         "Unknown Pagelet method: bogus"},
        {"scrolling column", control("Column", 2, {{"scroll", "auto"}, {"controls", List{control("Text", 3, {{"value", "x"}})}}}),
         "scroll_to", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlWidget* w = findWidget(show(column({c.description})), 2);
        ASSERT_NE(w, nullptr);
        const InvokeResult first = call(w->control(), c.method);
        EXPECT_FALSE(first.timedOut);
        EXPECT_EQ(first.error, c.error);

        // Built from the same description, this is a separate object with the same id, as if the
        // control had been received again.
        ControlPtr again = Control::fromMap(c.description, session->weakRef(), page);
        // Holding the old object keeps it alive past the swap, so its listeners can be checked at
        // the end.
        ControlPtr old = w->control();
        w->setControl(again);
        settle();
        // The call goes to the new object directly, so an answer shows that the handler has moved
        // over to it.
        const InvokeResult second = call(again, c.method);
        EXPECT_FALSE(second.timedOut) << second.error.value_or("");
        EXPECT_EQ(second.error, c.error);
        // The old object must have let go of the handler too, not just shared it with the new one.
        EXPECT_FALSE(old->hasInvokeMethodListeners());
        // Each case starts from a fresh tree. Resetting the pointer keeps anything that uses root
        // later from touching the deleted widget.
        delete root;
        root = nullptr;
    }
}

TEST_F(Kit, CardOverridesGiveTheThemeBindingBack) {
    // The text is empty so that the middle of the 120 x 80 card, sampled below at (60, 40), shows
    // nothing but the background.
    ControlWidget* w = findWidget(show(column({control("Card", 2,
                                                       {{"bgcolor", "#00a000"},
                                                        {"width", 120},
                                                        {"height", 80},
                                                        {"content", control("Text", 3, {{"value", ""}})}})})),
                                  2);
    ASSERT_NE(w, nullptr);
    auto* card = dynamic_cast<CardControl*>(w->renderer());
    ASSERT_NE(card, nullptr);
    // Kept to show later that removing the override changes this view and does not build another.
    QQuickItem* surface = card->box()->surface();
    ASSERT_NE(surface, nullptr);
    grab("kit-card-green");
    EXPECT_TRUE(near(pixelAt(surface, {60, 40}), QColor(0, 0xa0, 0))) << pixelAt(surface, {60, 40}).name().toStdString();

    // The override goes: the surface is the theme's again, and it is the same view.
    w->control()->update(Map{{"bgcolor", Value()}}, true);
    settle();
    EXPECT_EQ(card->box()->surface(), surface);
    // This is a copy, so it still holds the old theme's colour after the theme is replaced below.
    const QColor themed = w->theme().colorScheme.surfaceContainerLow;
    EXPECT_TRUE(near(surface->property("containerColor").value<QColor>(), themed));

    // Bound again, it follows a theme change.
    root->setTheme(std::make_shared<const Theme>(Theme::fromSeed(QColor("#ff0000"), Brightness::Dark)));
    settle();
    EXPECT_TRUE(near(surface->property("containerColor").value<QColor>(), w->theme().colorScheme.surfaceContainerLow));
    // Guards the check above: if both themes had nearly the same colour, a surface stuck on the
    // old one would pass. At least one channel must differ by more than 10.
    EXPECT_FALSE(near(w->theme().colorScheme.surfaceContainerLow, themed, 10));
}

TEST_F(Kit, ValueControlSendsUpdateThenEventAndNeverEchoes) {
    ControlWidget* w = findWidget(show(column({control("Switch", 2, {{"on_change", true}, {"on_focus", true}})})), 2);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->content(), nullptr);
    // The centre in window coordinates, worked out once and used for both clicks, so the switch
    // must not move in between.
    const QPointF center = w->content()->mapToScene(QPointF(w->content()->width() / 2, w->content()->height() / 2));

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, center.toPoint());
    settle();
    // The whole list is compared, so a reversed order, a repeated update or any extra message
    // fails.
    const std::vector<std::string> expected = {"update value=true", "event change"};
    std::vector<std::string> sent;
    // Clicking may also give the switch focus and send an event for it. That event is left out
    // because only the order of update and change matters here.
    for (const auto& s : session->sent)
        if (s != "event focus") sent.push_back(s);
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(w->control()->getBool("value"));
    EXPECT_EQ(session->named("change").at(0).data, Value(true));

    // The Python program sets the value: the view follows and nothing goes back.
    session->sent.clear();
    w->control()->update(Map{{"value", false}}, true);
    settle();
    // Nothing at all may be sent, not even a change event, or a value set by the program would
    // come back to it as if the user had chosen it.
    EXPECT_TRUE(session->sent.empty());

    // Disabled by an ancestor: clicks do nothing.
    page->update(Map{{"disabled", true}}, true);
    settle();
    // The switch has no disabled property of its own; the page, its ancestor, was disabled, so
    // this click tests inheritance.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, center.toPoint());
    settle();
    EXPECT_TRUE(session->sent.empty());
    // The patch above left the value at false, so a click that got through would have turned it to
    // true.
    EXPECT_FALSE(w->control()->getBool("value"));
    grab("kit-switch-disabled");
}

TEST_F(Kit, TextSemanticsLabelReachesTheAccessibilityTree) {
    // Accessibility support is normally switched on by an assistive tool, which a test run cannot
    // count on.
    QAccessible::setActive(true);
    ControlWidget* w = findWidget(show(column({control("Text", 2, {{"value", "42"}, {"semantics_label", "Answer"}})})), 2);
    ASSERT_NE(w, nullptr);
    auto* label = qobject_cast<TextItem*>(w->content());
    ASSERT_NE(label, nullptr);
    // The interface belongs to the view inside the text item. It is fetched once and asked again
    // after the patch, so the name must be current at each query.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label->view());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Answer"));

    // A null value takes the label away, and the name falls back to the text itself, "42".
    w->control()->update(Map{{"semantics_label", Value()}}, true);
    settle();
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("42"));
}

TEST_F(Kit, BadgeIsTheStyleBadgeAndFollowsPatches) {
    ControlWidget* w = findWidget(
        show(column({control("Text", 2, {{"value", "Inbox"}, {"badge", "3"}, {"width", 80}})})), 2);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->wrappers()->badge(), nullptr);
    EXPECT_EQ(w->wrappers()->badge()->property("text").toString(), QStringLiteral("3"));
    w->control()->update(Map{{"badge", "4"}}, true);
    settle();
    // The badge is fetched again here, so the test does not depend on the patch keeping the same
    // item.
    EXPECT_EQ(w->wrappers()->badge()->property("text").toString(), QStringLiteral("4"));
    grab("kit-badge");
    const QColor error = w->theme().colorScheme.error;
    QQuickItem* badge = w->wrappers()->badge();
    // Sampled 3 pixels from the left edge at half height, to hit the badge's background and not
    // its digit.
    EXPECT_TRUE(near(pixelAt(badge, {3, badge->height() / 2}), error, 10));
}


// EXPECT_DEATH runs the registration in a child process, so its abort does not end the test run.
// The second argument is a pattern for the error output: the message must name the unknown
// renderer. The factory returns nothing useful because registration has to fail before it could
// matter.
TEST(KitRegistration, AnUnknownRendererNameFailsLoudly) {
    EXPECT_DEATH(KorvelCoreExtension::registerRenderer("NoSuchRendererControl", [](ControlWidget&) {
        return std::unique_ptr<ControlRenderer>();
    }),
                 "NoSuchRendererControl");
}

}  // namespace
