// The Canvas in a real window: shapes at exact pixels, dashes, per-pixel blend modes, bad geometry,
// captures (pixel ratio, background of the next capture, PNG), the resize events and unknown methods.
#include "controls/canvas/canvas_control.h"
#include "controls/canvas/canvas_paint.h"
#include "render/images/image_test_support.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class Canvas : public PictureFixture {
protected:
    // A canvas of w x h at the window's top left with these shapes.
    ControlWidget* canvas(std::vector<Value> shapes, double w = 400, double h = 300, Map extra = {}) {
        Map m{{"_c", "Canvas"}, {"_i", 10}, {"width", w}, {"height", h}, {"left", 0}, {"top", 0}};
        m.set("shapes", Value(List(shapes.begin(), shapes.end())));
        for (const auto& e : extra) m.set(e.first, e.second);
        stack({Value(std::move(m))});
        settle(100);
        return widget(10);
    }
    static Value paint(std::initializer_list<Map::Entry> entries) { return Value(Map(entries)); }
};

TEST_F(Canvas, ShapesLandOnExactPixels) {
    canvas({ctl("Rect", 20,
                {{"x", 10}, {"y", 10}, {"width", 30}, {"height", 20}, {"paint", paint({{"color", "#ff0000"}})}}),
            // A quarter pie from three o'clock clockwise to six, closed through the centre (130, 40).
            ctl("Arc", 21,
                {{"x", 100},
                 {"y", 10},
                 {"width", 60},
                 {"height", 60},
                 {"start_angle", 0},
                 {"sweep_angle", 1.5707963},
                 {"use_center", true},
                 {"paint", paint({{"color", "#0000ff"}})}}),
            ctl("Line", 22,
                {{"x1", 10},
                 {"y1", 100},
                 {"x2", 110},
                 {"y2", 100},
                 {"paint", paint({{"color", "#00ff00"},
                                  {"stroke_width", 4},
                                  {"style", "fill"},
                                  {"stroke_dash_pattern", list({10, 10})}})}}),
            ctl("Circle", 23,
                {{"x", 250},
                 {"y", 50},
                 {"radius", 20},
                 {"paint", paint({{"color", "#000000"}, {"style", "stroke"}, {"stroke_width", 2}})}}),
            ctl("Rect", 24,
                {{"x", 300}, {"y", 10}, {"width", 0}, {"height", 0}, {"paint", paint({{"color", "#ff0000"}})}})});
    const QImage img = shot("canvas", "canvas_shapes");
    EXPECT_TRUE(near(at(img, 11, 11), Qt::red));
    EXPECT_TRUE(near(at(img, 38, 28), Qt::red));
    EXPECT_TRUE(near(at(img, 42, 20), Qt::white));
    EXPECT_TRUE(near(at(img, 10, 32), Qt::white));
    EXPECT_TRUE(near(at(img, 145, 55), Qt::blue));
    EXPECT_TRUE(near(at(img, 115, 25), Qt::white));
    EXPECT_TRUE(near(at(img, 145, 25), Qt::white));
    // Dashes of 10 on, 10 off from x = 10; the line is stroked although its paint says fill.
    EXPECT_TRUE(near(at(img, 15, 100), Qt::green));
    EXPECT_TRUE(near(at(img, 25, 100), Qt::white));
    EXPECT_TRUE(near(at(img, 35, 100), Qt::green));
    EXPECT_TRUE(near(at(img, 95, 100), Qt::green));
    // A stroked circle: the ring, not the inside.
    EXPECT_TRUE(near(at(img, 270, 50), Qt::black, 80));
    EXPECT_TRUE(near(at(img, 250, 50), Qt::white));
    EXPECT_TRUE(near(at(img, 300, 10), Qt::white));
}

TEST_F(Canvas, PathsGradientsAndBlendModes) {
    canvas(
        {ctl("Path", 20,
             {{"elements",
               list({map({{"_type", "MoveTo"}, {"x", 10}, {"y", 10}}), map({{"_type", "LineTo"}, {"x", 60}, {"y", 10}}),
                     map({{"_type", "Bogus"}}), map({{"_type", "ArcTo"}, {"x", 60}, {"y", 60}, {"radius", 25}}),
                     map({{"_type", "QuadraticTo"}, {"cp1x", 10}, {"cp1y", 60}, {"x", 10}, {"y", 10}, {"w", 0.5}}),
                     map({{"_type", "Close"}})})},
              {"paint", paint({{"color", "#ff0000"}})}}),
         ctl("Rect", 21,
             {{"x", 100},
              {"y", 10},
              {"width", 100},
              {"height", 40},
              {"paint", paint({{"gradient", map({{"_type", "linear"},
                                                 {"begin", list({100, 0})},
                                                 {"end", list({200, 0})},
                                                 {"colors", list({"#ff0000", "#0000ff"})}})}})}}),
         // Luminosity of white over red keeps red's hue and saturation and takes white's luminosity.
         ctl("Rect", 22,
             {{"x", 250}, {"y", 10}, {"width", 40}, {"height", 40}, {"paint", paint({{"color", "#ff0000"}})}}),
         ctl("Rect", 23,
             {{"x", 250},
              {"y", 10},
              {"width", 40},
              {"height", 40},
              {"paint", paint({{"color", "#0000ff"}, {"blend_mode", "hue"}})}}),
         ctl("Rect", 24,
             {{"x", 300}, {"y", 10}, {"width", 40}, {"height", 40}, {"paint", paint({{"color", "#808080"}})}}),
         ctl("Rect", 25,
             {{"x", 300},
              {"y", 10},
              {"width", 40},
              {"height", 40},
              {"paint", paint({{"color", "#ff0000"}, {"blend_mode", "multiply"}})}})});
    const QImage img = shot("canvas", "canvas_paths");
    EXPECT_TRUE(near(at(img, 40, 15), Qt::red));  // along the straight edge
    EXPECT_TRUE(near(at(img, 75, 35), Qt::red));  // inside the arc's bulge
    EXPECT_GT(at(img, 105, 30).red(), 200);       // gradient: red at the begin
    EXPECT_GT(at(img, 195, 30).blue(), 200);      // blue at the end
    const QColor hue = at(img, 270, 30);
    EXPECT_GT(hue.blue(), hue.red());  // the hue of blue over red
    EXPECT_TRUE(near(at(img, 320, 30), QColor(128, 0, 0)));
}

TEST_F(Canvas, BadGeometryIsRefusedWithoutHanging) {
    // A NaN coordinate stops the frame at that shape; the shapes before it are drawn.
    canvas(
        {ctl("Rect", 20,
             {{"x", 10}, {"y", 10}, {"width", 30}, {"height", 30}, {"paint", paint({{"color", "#ff0000"}})}}),
         ctl("Line", 21,
             {{"x1", 10},
              {"y1", 60},
              {"x2", 200},
              {"y2", 60},
              {"paint", paint({{"stroke_width", 4}, {"stroke_dash_pattern", list({0, 0})}, {"color", "#0000ff"}})}}),
         ctl("Line", 22,
             {{"x1", 10},
              {"y1", 80},
              {"x2", 200},
              {"y2", 80},
              {"paint",
               paint({{"stroke_width", 4}, {"stroke_dash_pattern", list({0.0001, 0})}, {"color", "#0000ff"}})}}),
         ctl("Path", 23,
             {{"elements", list({map({{"_type", "MoveTo"}, {"x", std::numeric_limits<double>::quiet_NaN()}, {"y", 10}}),
                                 map({{"_type", "LineTo"}, {"x", 300}, {"y", 300}})})},
              {"paint", paint({{"color", "#00ff00"}, {"style", "stroke"}, {"stroke_width", 3}})}}),
         ctl("Circle", 24, {{"radius", 5}}),  // no x or y: the frame stops here
         ctl("Rect", 25,
             {{"x", 300}, {"y", 200}, {"width", 30}, {"height", 30}, {"paint", paint({{"color", "#ff0000"}})}})});
    const QImage img = shot("canvas", "canvas_bad_geometry");
    EXPECT_TRUE(near(at(img, 20, 20), Qt::red));
    EXPECT_TRUE(near(at(img, 100, 60), Qt::blue));    // a pattern of zeros draws the line solid
    EXPECT_TRUE(near(at(img, 315, 215), Qt::white));  // after the shape that stopped the frame
    // Dashing a pattern finer than a pixel stays bounded.
    const QPainterPath dashed = dashPath(
        [] {
            QPainterPath p;
            p.moveTo(0, 0);
            p.lineTo(1e7, 0);
            return p;
        }(),
        {0.0001, 0.0001});
    EXPECT_LE(dashed.elementCount(), 400002);
}

TEST_F(Canvas, CaptureAtPixelRatioTwoAndClear) {
    ControlWidget* w =
        canvas({ctl("Rect", 20,
                    {{"x", 0}, {"y", 0}, {"width", 50}, {"height", 50}, {"paint", paint({{"color", "#ff0000"}})}})},
               100, 50);
    const ControlPtr c = w->control();
    EXPECT_TRUE(call(c, "get_capture").value.isNil());
    ASSERT_TRUE(call(c, "capture", map({{"pixel_ratio", 2}})).ok());
    const InvokeResult png = call(c, "get_capture");
    ASSERT_TRUE(png.value.isBytes());
    const Bytes& b = png.value.asBytes();
    const QImage captured =
        QImage::fromData(QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())), "PNG");
    ASSERT_EQ(captured.size(), QSize(200, 100));
    EXPECT_TRUE(near(captured.pixelColor(50, 50), Qt::red));
    EXPECT_EQ(captured.pixelColor(150, 50).alpha(), 0);

    // The capture stays when the shapes go, and is the background of the next capture.
    c->update(
        Map{{"shapes",
             list({ctl(
                 "Rect", 21,
                 {{"x", 50}, {"y", 0}, {"width", 50}, {"height", 50}, {"paint", paint({{"color", "#0000ff"}})}})})}},
        true);
    settle(100);
    QImage img = shot("canvas", "canvas_capture");
    EXPECT_TRUE(near(at(img, 25, 25), Qt::red));
    EXPECT_TRUE(near(at(img, 75, 25), Qt::blue));
    ASSERT_TRUE(call(c, "capture", map({{"pixel_ratio", 1}})).ok());
    const InvokeResult second = call(c, "get_capture");
    const QImage both = QImage::fromData(QByteArray(reinterpret_cast<const char*>(second.value.asBytes().data()),
                                                    qsizetype(second.value.asBytes().size())));
    ASSERT_EQ(both.size(), QSize(100, 50));
    EXPECT_TRUE(near(both.pixelColor(25, 25), Qt::red));
    EXPECT_TRUE(near(both.pixelColor(75, 25), Qt::blue));

    ASSERT_TRUE(call(c, "clear_capture").ok());
    EXPECT_TRUE(call(c, "get_capture").value.isNil());
    c->update(Map{{"shapes", List{}}}, true);
    settle(100);
    img = shot("canvas", "canvas_cleared");
    EXPECT_TRUE(near(at(img, 25, 25), Qt::white));
    // No shapes: capture does nothing.
    ASSERT_TRUE(call(c, "capture").ok());
    EXPECT_TRUE(call(c, "get_capture").value.isNil());
}

TEST_F(Canvas, UnknownMethodIsNamed) {
    ControlWidget* w = canvas({});
    const InvokeResult r = call(w->control(), "paint_it_black");
    EXPECT_EQ(r.error.value_or(""), "Unknown Canvas method: paint_it_black");
}

TEST_F(Canvas, ResizeEventsAreThrottledAndEndWithTheFinalSize) {
    Map extra{{"on_resize", true}, {"resize_interval", 2000}};
    ControlWidget* w = canvas({}, 100, 50, extra);
    ASSERT_TRUE(waitFor([&] { return !session->named("resize").empty(); }));
    EXPECT_EQ(session->named("resize").front().data, map({{"w", 100.0}, {"h", 50.0}}));
    // Two changes within the interval: none is sent at once; the last arrives when the interval ends.
    w->control()->update(Map{{"width", 120}}, true);
    settle(30);
    w->control()->update(Map{{"width", 140}}, true);
    settle(30);
    EXPECT_EQ(session->named("resize").size(), 1u);
    ASSERT_TRUE(waitFor([&] { return session->named("resize").size() == 2; }, 5000));
    EXPECT_EQ(session->named("resize").back().data, map({{"w", 140.0}, {"h", 50.0}}));
    QTest::qWait(500);
    EXPECT_EQ(session->named("resize").size(), 2u);
}

TEST_F(Canvas, ImageShapesDrawOnceDecoded) {
    QImage blue(10, 10, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ControlWidget* w = canvas(
        {ctl("Image", 20, {{"x", 10}, {"y", 10}, {"src", bytesOf(encode(blue))}}),
         ctl("Image", 21, {{"x", 50}, {"y", 10}, {"width", 40}, {"height", 20}, {"src", bytesOf(encode(blue))}})});
    settle(200);
    const QImage img = shot("canvas", "canvas_images");
    EXPECT_TRUE(near(at(img, 15, 15), Qt::blue));
    EXPECT_TRUE(near(at(img, 25, 15), Qt::white));  // natural size: 10 x 10
    EXPECT_TRUE(near(at(img, 85, 25), Qt::blue));   // stretched into 40 x 20
    // A capture waits for images it has not loaded yet; a source that fails fails the call.
    w->control()->update(
        Map{{"shapes", list({ctl("Image", 22, {{"x", 0}, {"y", 0}, {"src", bytesOf(QByteArray("junk"))}})})}}, true);
    settle();
    const InvokeResult r = call(w->control(), "capture");
    EXPECT_FALSE(r.ok());
}

}  // namespace
