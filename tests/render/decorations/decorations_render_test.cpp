// Paints parsed box decorations (gradient, border, radius, shadow, circle) in a Qt Quick window under
// Xvfb, grabs the window and samples pixels. The grab is saved as decorations.png in the build folder.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTimer>

#include "values/decoration.h"
#include "values/decoration_painter.h"

namespace korvel {
namespace {

class DecorationItem : public QQuickPaintedItem {
public:
    DecorationItem(QQuickItem* parent, BoxDecoration d) : QQuickPaintedItem(parent), decoration_(std::move(d)) {}
    void paint(QPainter* p) override {
        // The box sits 20 px inside the item so that its shadow has room.
        paintBoxDecoration(*p, QRectF(20, 20, width() - 40, height() - 40), decoration_);
    }

private:
    BoxDecoration decoration_;
};

BoxDecoration parse(const Value& v) { return *parseBoxDecoration(v, AssetContext{}); }

int channelDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(DecorationsRender, GradientBorderRadiusShadowCircle) {
    int argc = 1;
    char name[] = "render_decorations";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(480, 160);

    // 1: linear gradient red -> blue with rounded corners.
    auto* gradient = new DecorationItem(
        window.contentItem(), parse(map({{"gradient", map({{"_type", "linear"}, {"colors", list({"red", "blue"})}})},
                                         {"border_radius", 24}})));
    gradient->setPosition({0, 0});
    gradient->setSize({160, 160});
    // 2: white box, thick green border inside the edge, radius 12, a dark blurred shadow offset down-right.
    auto* bordered = new DecorationItem(
        window.contentItem(),
        parse(map({{"bgcolor", "white"},
                   {"border_radius", 12},
                   {"border", map({{"top", map({{"color", "green"}, {"width", 8}})},
                                   {"right", map({{"color", "green"}, {"width", 8}})},
                                   {"bottom", map({{"color", "green"}, {"width", 8}})},
                                   {"left", map({{"color", "green"}, {"width", 8}})}})},
                   {"shadows", map({{"color", "black54"}, {"blur_radius", 6}, {"offset", list({8, 8})}})}})));
    bordered->setPosition({160, 0});
    bordered->setSize({160, 160});
    // 3: an amber circle (its border radius is ignored).
    auto* circle = new DecorationItem(window.contentItem(),
                                      parse(map({{"bgcolor", "amber"}, {"shape", "circle"}, {"border_radius", 50}})));
    circle->setPosition({320, 0});
    circle->setSize({160, 160});

    window.show();
    {
        // Wait for the first frames to be on screen.
        QEventLoop loop;
        int frames = 0;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (++frames >= 2)
                loop.quit();
            else
                window.update();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_GE(frames, 2) << "the window never rendered";
    }
    const QImage img = window.grabWindow().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull());
    const QString out = QStringLiteral(KORVEL_BINARY_DIR "/decorations.png");
    ASSERT_TRUE(img.save(out));

    const QRgb white = qRgb(255, 255, 255);
    // Gradient: red at the left, blue at the right, rounded corner left white.
    EXPECT_LT(channelDistance(img.pixel(24, 80), qRgb(0xF4, 0x43, 0x36)), 40);
    EXPECT_LT(channelDistance(img.pixel(136, 80), qRgb(0x21, 0x96, 0xF3)), 40);
    EXPECT_EQ(img.pixel(21, 21), white);
    // Bordered box: green band inside the edge, white inside, shadow below-right, clean above-left.
    EXPECT_LT(channelDistance(img.pixel(160 + 24, 80), qRgb(0x4C, 0xAF, 0x50)), 30);
    EXPECT_EQ(img.pixel(160 + 80, 80), white);
    EXPECT_LT(qRed(img.pixel(160 + 143, 80)), 200);  // shadow just right of the box
    EXPECT_EQ(img.pixel(160 + 10, 10), white);
    // Circle: filled at the center, corners of its square untouched.
    EXPECT_LT(channelDistance(img.pixel(400, 80), qRgb(0xFF, 0xC1, 0x07)), 30);
    EXPECT_EQ(img.pixel(320 + 24, 24), white);
}

}  // namespace
}  // namespace korvel
