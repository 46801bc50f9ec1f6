// The app widget against the mock channel: loading page first, then the page with its view of texts;
// the page's title and background.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include "controls/control_renderers.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_app.h"
#include "rendering/layout/flex_box.h"
#include "rendering/loading_page.h"
#include "rendering/text_item.h"
#include "rendering/view_control.h"
#include "session/korvel_backend.h"

using namespace korvel;

namespace {

QGuiApplication* ensureApp() {
    static int argc = 1;
    static char arg0[] = "page_render_test";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = [] {
        auto* a = new QGuiApplication(argc, argv);
        registerControlRenderers();
        return a;
    }();
    return app;
}

ControlWidget* findWidget(QQuickItem* item, std::int64_t id) {
    if (auto* w = qobject_cast<ControlWidget*>(item); w && w->control()->id() == id) return w;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findWidget(c, id)) return found;
    return nullptr;
}

// Pixels noticeably darker than the background inside a rectangle of the image.
int darkPixels(const QImage& img, QRectF r) {
    int n = 0;
    const QRect area = r.toAlignedRect().intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}

class Page : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(480, 320);
        window->setColor(Qt::white);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        delete app;
        window.reset();
        engine.reset();
    }
    void start(const char* address) {
        app = new KorvelApp({QString::fromLatin1(address), {}, true, QStringLiteral("Getting ready")}, engine.get(),
                            window->contentItem());
        app->setSize(window->size());
    }
    QImage grab(const char* name) {
        window->update();
        QTest::qWait(30);
        QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/page/" + name + ".png");
        return img;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    KorvelApp* app = nullptr;
};

TEST_F(Page, LoadingPageThenTheViewOfTheMockPage) {
    start("mock");
    ASSERT_NE(app->loadingPage(), nullptr);
    EXPECT_EQ(app->pageWidget(), nullptr);
    EXPECT_EQ(app->loadingPage()->message(), "Getting ready");
    QImage loading = grab("loading");
    // The ring is drawn in the middle.
    int ring = 0;
    for (int y = 130; y < 190; ++y)
        for (int x = 210; x < 270; ++x)
            if (QColor(loading.pixel(x, y)) != QColor(Qt::white)) ++ring;
    EXPECT_GT(ring, 50);

    // The mock plays the registration after a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pageWidget() != nullptr; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(app->loadingPage(), nullptr);
    EXPECT_EQ(app->pageWidget()->width(), 480);
    EXPECT_EQ(app->pageWidget()->height(), 320);

    ControlWidget* view = findWidget(app, 6);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<ViewControl*>(view->renderer()), nullptr);
    EXPECT_EQ(view->width(), 480);

    ControlWidget* first = findWidget(app, 7);
    ControlWidget* second = findWidget(app, 8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(qobject_cast<TextItem*>(first->content()), nullptr);
    // Default padding 10 and spacing 10: the second text starts 10 below the first.
    const QPointF a = first->mapToItem(app, QPointF(0, 0));
    const QPointF b = second->mapToItem(app, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(a.x(), 10);
    EXPECT_DOUBLE_EQ(a.y(), 10);
    EXPECT_DOUBLE_EQ(b.y(), a.y() + first->height() + 10);

    QImage img = grab("mock_page");
    EXPECT_GT(darkPixels(img, QRectF(a, first->size())), 50);
    EXPECT_GT(darkPixels(img, QRectF(b, second->size())), 10);
    // Nothing is drawn in the right half of the first line's gap.
    EXPECT_EQ(darkPixels(img, QRectF(400, 0, 80, 8)), 0);
}

TEST_F(Page, ViewLayoutTitleAndBackgroundFollowTheControls) {
    start("mock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return findWidget(app, 6) != nullptr; }, 5000));
    ControlPtr page = app->backend().page();
    ControlWidget* view = findWidget(app, 6);
    page->update(Map{{"title", "Mock title"}, {"bgcolor", "#ff0000"}}, true);
    view->control()->update(
        Map{{"padding", 40}, {"spacing", 0}, {"horizontal_alignment", "center"}, {"bgcolor", "#00ff00"}}, true);
    QTest::qWait(100);
    EXPECT_EQ(window->title(), "Mock title");
    EXPECT_EQ(window->color(), QColor(Qt::red));

    ControlWidget* first = findWidget(app, 7);
    ControlWidget* second = findWidget(app, 8);
    const QPointF a = first->mapToItem(app, QPointF(0, 0));
    const QPointF b = second->mapToItem(app, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(a.y(), 40);
    EXPECT_DOUBLE_EQ(b.y(), 40 + first->height());
    EXPECT_NEAR(a.x() + first->width() / 2, 240, 1);

    QImage img = grab("styled_page");
    // The view's own background covers the page background.
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(Qt::green));
    EXPECT_EQ(QColor(img.pixel(475, 315)), QColor(Qt::green));
}

}  // namespace
