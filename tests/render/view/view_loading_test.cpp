// A view of an app that shows a start-up screen: the loading screen covers the view while the session
// reports an error, against the in-test Python side.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include "controls/control_renderers.h"
#include "render/page/fake_backend.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_app.h"
#include "rendering/loading_page.h"
#include "rendering/view_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Searches depth first and tests the item itself before its children, so the first match in child
// order is returned, or null when the id is nowhere below. The item passed in must not be null.
ControlWidget* findWidget(QQuickItem* item, std::int64_t id) {
    if (auto* w = qobject_cast<ControlWidget*>(item); w && w->control()->id() == id) return w;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findWidget(c, id)) return found;
    return nullptr;
}

// A hidden loading page does not count as found, so null can mean either that none exists or that
// none is showing.
LoadingPage* findLoading(QQuickItem* item) {
    if (auto* l = qobject_cast<LoadingPage*>(item); l && l->isVisible()) return l;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findLoading(c)) return found;
    return nullptr;
}

TEST(ViewLoading, SessionErrorCoversTheViewWithTheLoadingScreen) {
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // static and outlive it.
    static int argc = 1;
    static char arg0[] = "view_loading_test";
    static char* argv[] = {arg0, nullptr};
    QGuiApplication app(argc, argv);
    registerControlRenderers();
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    FakeBackend python;
    python.pagePatch =
        Value(Map{{"views", list({map({{"_c", "View"}, {"_i", 10}, {"route", "/"}, {"bgcolor", "#00ff00"}})})}});
    KorvelAppSettings settings;
    settings.pageAddress = QStringLiteral("tcp://localhost:1");
    settings.showAppStartupScreen = true;
    auto* korvel = new KorvelApp(settings, &engine, window.contentItem(), python.configure());
    korvel->setSize(window.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return python.registered(); }, 5000));
    QTest::qWait(100);
    ControlWidget* view = findWidget(korvel, 10);
    ASSERT_NE(view, nullptr);
    // The baseline: with the page registered and no error, nothing covers the view, so a later hit
    // must come from the crash message.
    EXPECT_EQ(findLoading(view), nullptr);

    python.deliver(Message(MessageAction::sessionCrashed, Map{{"message", "Boom in the program"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findLoading(view) != nullptr; }, 2000));
    LoadingPage* loading = findLoading(view);
    EXPECT_FALSE(loading->isLoading());
    EXPECT_TRUE(loading->message().contains("Boom in the program"));
    // Equal sizes mean that the screen covers the whole view and not just a part of it.
    EXPECT_EQ(loading->size(), view->size());
    window.update();
    QTest::qWait(50);
    QImage img = window.grabWindow();
    img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/view/view_loading_error.png");
    // The view's green background is covered.
    EXPECT_NE(QColor(img.pixel(200, 150)), QColor(0, 255, 0));
    // Deleted by hand while the backend, window and engine it was built with still exist, since
    // those locals are destroyed when the test returns.
    delete korvel;
}

}  // namespace
