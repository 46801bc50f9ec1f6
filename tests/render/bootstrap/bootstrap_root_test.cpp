// The start-up scene: the screen the bootstrap's state selects (each loads on its own), with the error screen's title
// and text following the bootstrap's and its copy button reaching it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

namespace {

// Stands in for the bootstrap controller: the properties and the method the scene uses.
const char* const kFakeBootstrap = R"QML(
import QtQml
QtObject {
    property string screen: "blank"
    property string errorTitle
    property string errorText
    property string copied
    function copyToClipboard(text) { copied = text }
}
)QML";

// Loads the real BootstrapRoot.qml into a small view, with a fake bootstrap object as its initial
// property. SetUp builds the view and the fake; a test may preset the fake's properties, then
// calls load(), and only after that looks items up with find(). Later changes to the fake drive
// the live scene's bindings, and its copied property records what the scene sends back.
class Root : public ::testing::Test {
protected:
    void SetUp() override {
        // QGuiApplication keeps referring to argc and argv for its whole life, so they are static;
        // the tests share one application.
        static int argc = 1;
        static char arg0[] = "bootstrap_render_test";
        static char* argv[] = {arg0, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);  // as the main window
        view->resize(480, 320);
        QQmlComponent component(view->engine());
        component.setData(kFakeBootstrap, QUrl());
        bootstrap = component.create();
        ASSERT_NE(bootstrap, nullptr) << component.errorString().toStdString();
        // create() leaves ownership to its caller; from here the view owns the object and the raw
        // pointer lives no longer than the view.
        bootstrap->setParent(view.get());
    }
    void load(const char* screen) {
        bootstrap->setProperty("screen", QString::fromLatin1(screen));
        // Initial properties are applied while the root object is created, so they must be set
        // before setSource().
        view->setInitialProperties({{QStringLiteral("bootstrap"), QVariant::fromValue(bootstrap)}});
        view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Korvel/Bootstrap/BootstrapRoot.qml")));
        ASSERT_TRUE(view->errors().isEmpty()) << view->errors().first().toString().toStdString();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Searches by objectName at any depth below the root; null means that no such item exists at
    // the moment.
    QQuickItem* find(const char* name) { return view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name)); }

    std::unique_ptr<QQuickView> view;
    QObject* bootstrap = nullptr;
};

TEST_F(Root, ErrorScreenFollowsTheBootstrapsTitleAndTextAndCopiesThroughIt) {
    bootstrap->setProperty("errorTitle", QStringLiteral("Error running app"));
    bootstrap->setProperty("errorText", QStringLiteral("Traceback: boom"));
    load("error");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("errorTitle") != nullptr; }, 5000));
    EXPECT_EQ(find("errorTitle")->property("text").toString(), QStringLiteral("Error running app"));
    EXPECT_EQ(find("errorText")->property("text").toString(), QStringLiteral("Traceback: boom"));
    // Changed after loading, so the next check needs a live binding, not a value copied once.
    bootstrap->setProperty("errorText", QStringLiteral("Traceback: later"));
    EXPECT_EQ(find("errorText")->property("text").toString(), QStringLiteral("Traceback: later"));

    QQuickItem* copy = find("copyButton");
    ASSERT_NE(copy, nullptr);
    // The window is 480 wide, so a left edge beyond 240 puts the button in the right half.
    // Clicking before layout has placed it there could miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return copy->mapToScene(QPointF()).x() > 240; }, 2000));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, copy->mapToScene(copy->boundingRect().center()).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bootstrap->property("copied").toString() == "Traceback: later"; }, 2000));
}

TEST_F(Root, OtherScreensHaveNoErrorScreenAndTheAppScreenShowsTheHost) {
    load("blank");
    EXPECT_EQ(find("errorTitle"), nullptr);
    EXPECT_FALSE(find("appHost")->isVisible());
    bootstrap->setProperty("screen", QStringLiteral("app"));
    EXPECT_TRUE(find("appHost")->isVisible());
    // The app screen leaves the loader empty; the host is an item outside it.
    EXPECT_EQ(find("screenLoader")->property("item").value<QObject*>(), nullptr);
    bootstrap->setProperty("screen", QStringLiteral("error"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("errorTitle") != nullptr; }, 5000));
}

TEST_F(Root, BootScreenLoads) {
    load("boot");
    QQuickItem* loader = find("screenLoader");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->property("status").toInt() == 1; }, 5000));  // Loader.Ready
    EXPECT_TRUE(loader->property("source").toUrl().toString().endsWith(QStringLiteral("BootScreen.qml")));
    EXPECT_NE(loader->property("item").value<QObject*>(), nullptr);
}

}  // namespace
