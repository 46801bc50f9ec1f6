// The Image control in a real window: every fit, tiling, tints (raster and SVG), error content and the
// error box for sources that cannot be shown, the placeholder's fade, and container decoration images.
#include "controls/container/decoration_item.h"
#include "controls/image/image_control.h"
#include "controls/image/image_view.h"
#include "render/images/image_test_support.h"
#include "rendering/error_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Places Image controls at fixed positions of a window and probes single pixels of a screenshot,
// at points that follow from the fit, tiling or clipping arithmetic. stack() shows the controls,
// settled() waits until their views have left the loading state, and view() gives access to the
// state, size and error box behind a control. A failed picture counts as settled too, so tests
// that care about the outcome check the state themselves. Pictures come from bytes, SVG text or a
// local HTTP server; the image loader is shared by the whole process, so the server tests clear
// its cache first.
class Images : public PictureFixture {
protected:
    // Gives null when there is no such widget or when its renderer is not an ImageControl, so
    // callers can poll before the control exists.
    ImageView* view(std::int64_t id) {
        ControlWidget* w = widget(id);
        auto* r = w ? dynamic_cast<ImageControl*>(w->renderer()) : nullptr;
        return r ? r->view() : nullptr;
    }
    bool settled(std::initializer_list<std::int64_t> ids) {
        return waitFor([&] {
            for (auto id : ids) {
                ImageView* v = view(id);
                // A missing view counts as not ready, so a wrong id ends in the timeout of waitFor
                // instead of a null access.
                if (!v || v->state() == ImageView::State::Loading) return false;
            }
            return true;
        });
    }
};

constexpr char kSvgSquare[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="black"/></svg>)";

// A 40 x 20 picture (red | blue) in 100 x 100 boxes.
TEST_F(Images, FitsPlaceThePictureInItsBox) {
    const Value src = bytesOf(encode(halves(40, 20)));
    struct Case {
        const char* fit;
        int left;
    };
    // The second value is the left edge of the box, so the four boxes stand side by side and take
    // the ids 10 to 13 in this order.
    const Case cases[] = {{"fill", 0}, {"contain", 100}, {"cover", 200}, {"none", 300}};
    std::vector<Value> controls;
    int id = 10;
    for (const Case& c : cases)
        controls.push_back(
            ctl("Image", id++,
                {{"src", src}, {"fit", c.fit}, {"width", 100}, {"height", 100}, {"left", c.left}, {"top", 0}}));
    stack(controls);
    ASSERT_TRUE(settled({10, 11, 12, 13}));
    settle(100);
    const QImage img = shot("images", "image_fits");
    // fill: stretched over the whole box.
    EXPECT_TRUE(near(at(img, 10, 5), Qt::red));
    EXPECT_TRUE(near(at(img, 90, 95), Qt::blue));
    // contain: 100 x 50, letterboxed above and below.
    EXPECT_TRUE(near(at(img, 150, 10), Qt::white));
    // The scale is the smaller of 100 / 40 and 100 / 20, that is 2.5. The picture covers y from 25
    // to 75, so 50 hits it while 10 and 90 hit the background.
    EXPECT_TRUE(near(at(img, 110, 50), Qt::red));
    EXPECT_TRUE(near(at(img, 190, 50), Qt::blue));
    EXPECT_TRUE(near(at(img, 150, 90), Qt::white));
    // cover: 200 x 100, the middle half shows; the halves meet in the middle.
    EXPECT_TRUE(near(at(img, 210, 5), Qt::red));
    // The scale is the larger ratio, 5, and 50 pixels are cut off on either side. The colours meet
    // at x = 250, and the probes at 245 and 255 sit close to that seam to catch a shifted crop.
    EXPECT_TRUE(near(at(img, 245, 95), Qt::red));
    EXPECT_TRUE(near(at(img, 255, 5), Qt::blue));
    // none: 40 x 20 at the centre, white around it.
    EXPECT_TRUE(near(at(img, 335, 50), Qt::red));
    // Unscaled and centred, the picture covers x from 330 to 370 and y from 40 to 60, with the
    // seam at 350. The white probes at x = 310 and y = 35 lie just outside it.
    EXPECT_TRUE(near(at(img, 365, 50), Qt::blue));
    EXPECT_TRUE(near(at(img, 310, 50), Qt::white));
    EXPECT_TRUE(near(at(img, 350, 35), Qt::white));
    // Without width and height the box takes the picture's size.
    EXPECT_EQ(view(13)->size(), QSizeF(100, 100));
}

TEST_F(Images, NaturalSizeKeepsTheAspectRatioWithinTheConstraints) {
    const Value src = bytesOf(encode(halves(40, 20)));
    stack({ctl("Image", 10, {{"src", src}, {"left", 0}, {"top", 0}}),
           ctl("Image", 11, {{"src", src}, {"width", 80}, {"left", 0}, {"top", 100}})});
    ASSERT_TRUE(settled({10, 11}));
    settle();
    EXPECT_EQ(view(10)->size(), QSizeF(40, 20));
    // Only the width is given, so the height follows from the aspect ratio: 80 * 20 / 40 = 40.
    EXPECT_EQ(view(11)->size(), QSizeF(80, 40));
}

TEST_F(Images, RepeatTilesThePicture) {
    stack({ctl("Image", 10,
               {{"src", bytesOf(encode(halves(10, 10)))},
                {"repeat", "repeat"},
                {"fit", "none"},
                {"width", 100},
                {"height", 40},
                {"left", 0},
                {"top", 0}})});
    ASSERT_TRUE(settled({10}));
    settle();
    const QImage img = shot("images", "image_repeat");
    // The centred tile starts at 45; tiles repeat every 10 pixels in both directions from it.
    for (int x : {7, 17, 47, 97}) EXPECT_TRUE(near(at(img, x, 20), Qt::red)) << x;
    // Each tile is red in its first 5 pixels and blue in the rest. The leftmost tile starts at -5,
    // so the box begins with its blue half, which x = 2 hits.
    for (int x : {2, 12, 52, 92}) EXPECT_TRUE(near(at(img, x, 20), Qt::blue)) << x;
    // The centred row starts at y = 15, so the rows above it start at 5 and -5. A probe at y = 2
    // lies in the cut-off top row and shows that tiling also works vertically.
    EXPECT_TRUE(near(at(img, 47, 2), Qt::red));
}

TEST_F(Images, ColorTintsRasterAndSvgPictures) {
    QImage solid(10, 10, QImage::Format_ARGB32);
    solid.fill(Qt::red);
    stack({ctl("Image", 10,
               {{"src", bytesOf(encode(solid))},
                {"color", "#0000ff"},
                {"width", 50},
                {"height", 50},
                {"fit", "fill"},
                {"left", 0},
                {"top", 0}}),
           ctl("Image", 11,
               {{"src", kSvgSquare}, {"color", "#00ff00"}, {"width", 50}, {"height", 50}, {"left", 100}, {"top", 0}}),
           // The same document as bytes, untinted: black.
           ctl("Image", 12,
               {{"src", bytesOf(QByteArray(kSvgSquare))}, {"width", 50}, {"height", 50}, {"left", 200}, {"top", 0}}),
           ctl("Image", 13,
               {{"src", bytesOf(encode(solid))},
                {"color", "#0000ff"},
                {"color_blend_mode", "dst"},
                {"width", 50},
                {"height", 50},
                {"fit", "fill"},
                {"left", 300},
                {"top", 0}})});
    ASSERT_TRUE(settled({10, 11, 12, 13}));
    settle(100);
    const QImage img = shot("images", "image_tint");
    // The tint replaces the red completely; multiplying the two colours would have given black.
    EXPECT_TRUE(near(at(img, 25, 25), Qt::blue));
    EXPECT_TRUE(near(at(img, 125, 25), Qt::green));
    EXPECT_TRUE(near(at(img, 225, 25), Qt::black));
    EXPECT_TRUE(near(at(img, 325, 25), Qt::red));  // "dst" keeps the picture
    // The picture is still held as an SVG after loading, so the green above comes from the SVG
    // path of the tint and not from the raster one.
    EXPECT_TRUE(view(11)->paintItem()->image()->svg);
}

TEST_F(Images, BorderRadiusClipsTheCorners) {
    QImage solid(10, 10, QImage::Format_ARGB32);
    solid.fill(Qt::red);
    stack({ctl("Image", 10,
               {{"src", bytesOf(encode(solid))},
                {"fit", "fill"},
                {"width", 100},
                {"height", 100},
                {"border_radius", 30},
                {"left", 0},
                {"top", 0}})});
    ASSERT_TRUE(settled({10}));
    settle();
    const QImage img = shot("images", "image_radius");
    // The corner's circle has its centre at (30, 30). The point (2, 2) is about 39.6 away from it,
    // more than the radius of 30, so it is clipped. The point (50, 2) lies on the straight part of
    // the edge and stays red.
    EXPECT_TRUE(near(at(img, 2, 2), Qt::white));
    EXPECT_TRUE(near(at(img, 50, 50), Qt::red));
    EXPECT_TRUE(near(at(img, 50, 2), Qt::red));
}

// Sources that cannot be shown give error content or an error box with a clear text, never a crash.
TEST_F(Images, BadSourcesShowTheirError) {
    QByteArray truncated = encode(halves(64, 64));
    // Half of the file keeps the header intact but cuts off the pixel data, so the error arises
    // while decoding and not while detecting the format.
    truncated.truncate(truncated.size() / 2);
    // At four bytes a pixel this size would need 3.6 GB, so it must be refused by its dimensions,
    // which the expected message names.
    const QByteArray huge = pngHeader(30000, 30000);
    const char* unsupported =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><foreignObject width="10" height="10"/><blink/><rect width="10" height="10" fill="red"/></svg>)";
    struct Case {
        const char* name;
        Value src;
        ImageView::State state;
        // Only the start is compared, because the rest can be the decoder's own text.
        const char* error;  // start of the error box's message
    };
    const Case cases[] = {
        {"truncated PNG", bytesOf(truncated), ImageView::State::Failed, "Error decoding base64: "},
        {"30,000 x 30,000 header", bytesOf(huge), ImageView::State::Failed,
         "Error decoding base64: Image too large: 30000x30000"},
        {"Base64 that is not", "@@@@notbase64@@@@", ImageView::State::Failed, ""},
        {"empty text", "", ImageView::State::Failed, "A valid src value must be specified."},
        {"unsupported kind", map({{"a", 1}}), ImageView::State::Failed, "Error decoding src"},
        {"SVG with unsupported elements", unsupported, ImageView::State::Loaded, ""},
    };
    std::vector<Value> controls;
    int id = 10;
    for (const Case& c : cases) {
        // Computed before id is incremented below, so the rows start at 0, 40, 80 and so on.
        const int top = (id - 10) * 40;
        controls.push_back(ctl("Image", id++, {{"src", c.src}, {"left", 0}, {"top", top}}));
    }
    stack(controls);
    // The ids follow the order of the cases. A new case needs its id here, and one inserted before
    // the map case also shifts the 14 used at the end.
    ASSERT_TRUE(settled({10, 11, 12, 13, 14, 15}));
    settle();
    shot("images", "image_bad_sources");
    id = 10;
    for (const Case& c : cases) {
        ImageView* v = view(id++);
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->state(), c.state) << c.name;
        // The SVG case is expected to load despite its unknown elements, so it has no error box to
        // look at.
        if (c.state == ImageView::State::Failed) {
            ASSERT_TRUE(v->errorBox()) << c.name;
            EXPECT_TRUE(v->errorBox()->isVisible()) << c.name;
            EXPECT_TRUE(v->errorBox()->message().startsWith(QString::fromUtf8(c.error)))
                << c.name << ": " << v->errorBox()->message().toStdString();
        }
    }
    EXPECT_EQ(view(14)->errorBox()->details(), QStringLiteral("Map is not a supported source type."));
}

TEST_F(Images, MissingSrcShowsTheControlsErrorBox) {
    stack({ctl("Image", 10, {{"width", 10}})});
    // Without src the error box belongs to the widget itself, not to an ImageView as in the test
    // above.
    ASSERT_TRUE(widget(10)->errorBox());
    EXPECT_EQ(widget(10)->errorBox()->message(), QStringLiteral("Image must have \"src\" specified."));
}

TEST_F(Images, UrlErrorShowsErrorContentAndOneFetchServesTwoImages) {
    QTemporaryDir dir;
    ASSERT_TRUE(encode(halves(40, 20)).size() > 0);
    QFile file(dir.path() + "/shared.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encode(halves(40, 20)));
    // Closing writes out the buffered data, so the server cannot hand out a partial file.
    file.close();
    HttpServer server(dir.path());
    ASSERT_GT(server.port(), 0);
    // A picture left in the cache by an earlier test could be shown without a request and would
    // upset the count at the end.
    ImageLoader::instance().clearCache();
    stack({ctl("Image", 10,
               {{"src", server.url("missing.png")},
                {"left", 0},
                {"top", 0},
                {"error_content", ctl("Container", 20, {{"width", 30}, {"height", 30}, {"bgcolor", "#ff00ff"}})}}),
           ctl("Image", 11, {{"src", server.url("missing.png")}, {"left", 0}, {"top", 50}}),
           ctl("Image", 12, {{"src", server.url("shared.png")}, {"left", 100}, {"top", 0}}),
           ctl("Image", 13, {{"src", server.url("shared.png")}, {"left", 200}, {"top", 0}})});
    ASSERT_TRUE(settled({10, 11, 12, 13}));
    settle(100);
    const QImage img = shot("images", "image_url");
    EXPECT_EQ(view(10)->state(), ImageView::State::Failed);
    // The view keeps the error text even when error content is shown instead of the error box.
    EXPECT_EQ(view(10)->error(), QStringLiteral("HTTP 404"));
    EXPECT_TRUE(near(at(img, 15, 15), QColor(255, 0, 255)));  // the error content
    ASSERT_TRUE(view(11)->errorBox());
    EXPECT_EQ(view(11)->errorBox()->message(), QStringLiteral("HTTP 404"));
    EXPECT_EQ(view(12)->state(), ImageView::State::Loaded);
    EXPECT_EQ(view(13)->state(), ImageView::State::Loaded);
    // The two pictures cover x from 100 to 140 and from 200 to 240, so 105 lies in the red half of
    // the first and 235 in the blue half of the second.
    EXPECT_TRUE(near(at(img, 105, 10), Qt::red));
    EXPECT_TRUE(near(at(img, 235, 10), Qt::blue));
    // Both controls ask for the same URL, and the loader must answer them with a single request.
    EXPECT_EQ(server.requests("shared.png"), 1);
}

TEST_F(Images, PlaceholderFadesIntoTheLoadedPicture) {
    QTemporaryDir dir;
    QFile file(dir.path() + "/main.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QImage blue(20, 20, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    file.write(encode(blue));
    file.close();
    HttpServer server(dir.path());
    ImageLoader::instance().clearCache();
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    stack({ctl("Image", 10,
               {{"src", server.url("main.png")},
                {"placeholder_src", bytesOf(encode(red))},
                {"fade_in_animation", 100},
                {"width", 60},
                {"height", 60},
                {"fit", "fill"},
                {"left", 0},
                {"top", 0}})});
    ImageView* v = view(10);
    // Checked right after showing the control: the placeholder has to be there before the main
    // picture arrives.
    ASSERT_TRUE(v && v->placeholder());
    ASSERT_TRUE(waitFor([&] { return v->state() == ImageView::State::Loaded; }));
    // Loaded is reached before the fade is over, so the opacities need their own wait. Both ends
    // are checked, since a placeholder that stayed visible could mix red into the blue.
    ASSERT_TRUE(waitFor([&] { return v->paintItem()->opacity() >= 1.0 && v->placeholder()->opacity() <= 0.0; }, 2000));
    settle();
    const QImage img = shot("images", "image_placeholder_done");
    EXPECT_TRUE(near(at(img, 30, 30), Qt::blue));
}

TEST_F(Images, ContainerDecorationImagesArePaintedThroughTheLoader) {
    stack({ctl("Container", 10,
               {{"width", 100},
                {"height", 50},
                {"left", 0},
                {"top", 0},
                {"image", map({{"src", bytesOf(encode(halves(40, 20)))}, {"fit", "fill"}})}})});
    auto* deco = [&]() -> DecorationItem* {
        // Other decoration items may lie below the content item, so the search takes the first
        // whose decoration has an image.
        for (auto* d : itemsBelow<DecorationItem>(window->contentItem()))
            if (d->decoration() && d->decoration()->image) return d;
        return nullptr;
    }();
    ASSERT_TRUE(deco);
    // The image is set some time after the item appears, and a screenshot taken earlier could miss
    // it.
    ASSERT_TRUE(waitFor([&] { return deco->hasImage(); }));
    settle();
    const QImage img = shot("images", "decoration_image");
    // The picture is stretched from 40 x 20 to 100 x 50, so the colours meet at x = 50, well away
    // from both probes.
    EXPECT_TRUE(near(at(img, 10, 25), Qt::red));
    EXPECT_TRUE(near(at(img, 90, 25), Qt::blue));
}

}  // namespace
