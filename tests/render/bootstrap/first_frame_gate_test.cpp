// The gate that holds back a window's first frame: held while the window is shown and exposed, rendered
// once opened or once the longest wait has passed, and never held when opened before the window shows.
#include "bootstrap/first_frame_gate.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using korvel::FirstFrameGate;

namespace {

void ensureApp() {
    static int argc = 1;
    static char arg0[] = "bootstrap_render_test";
    static char* argv[] = {arg0, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        window = std::make_unique<QQuickWindow>();
        window->resize(200, 150);
        window->setColor(Qt::white);
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [this] { ++frames; });
    }
    // Shows the window and waits until the window system has exposed it.
    void show() {
        shown.start();
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isExposed(); }, 5000));
    }

    std::unique_ptr<QQuickWindow> window;
    int frames = 0;
    QElapsedTimer shown;
};

TEST_F(Gate, HoldsTheFirstFrameOfAnExposedWindowUntilOpened) {
    FirstFrameGate gate(*window, 60000);
    show();
    QTest::qWait(300);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(gate.isHolding());
    EXPECT_TRUE(window->isVisible());

    gate.open();
    EXPECT_TRUE(gate.isOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames > 0; }, 5000));
    EXPECT_FALSE(gate.isHolding());
    // Later frames are the window's own.
    const int before = frames;
    window->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames > before; }, 5000));
}

TEST_F(Gate, OpensByItselfAfterTheLongestWait) {
    FirstFrameGate gate(*window, 200);
    show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames > 0; }, 5000));
    EXPECT_TRUE(gate.isOpen());
    // Counted from the first expose held back, which came after show().
    EXPECT_GE(shown.elapsed(), 190);
}

TEST_F(Gate, OpenedBeforeTheWindowShowsHoldsNothing) {
    FirstFrameGate gate(*window, 60000);
    gate.open();
    show();
    EXPECT_FALSE(gate.isHolding());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames > 0; }, 5000));
}

}  // namespace
