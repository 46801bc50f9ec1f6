// The image loader on its own: decoding limits, joining loads of the same picture, the memory bound, and
// how sources are read (SVG recognition, Base64, error kinds).
#include "controls/image/build_image.h"
#include "render/images/image_test_support.h"
#include "rendering/images/image_loader.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// The loader is a single shared instance, so its cache and limits would carry over from one test
// to the next. This fixture gives each test an empty cache with the default limits.
class Loader : public ::testing::Test {
protected:
    // Without the clearing, a picture left by an earlier test could be answered at once, and tests
    // that expect a pending load would fail.
    void SetUp() override {
        ensureApp();
        ImageLoader::instance().clearCache();
        ImageLoader::instance().setCacheLimits(ImageLoader::kDefaultCacheBytes, ImageLoader::kDefaultCacheEntries);
    }
    // One test lowers the limits. GoogleTest runs this even after a failed ASSERT, so the low
    // bound cannot leak into later tests.
    void TearDown() override {
        ImageLoader::instance().setCacheLimits(ImageLoader::kDefaultCacheBytes, ImageLoader::kDefaultCacheEntries);
    }
    // Bytes sources need neither files nor a server. Requests built from equal data are meant to
    // count as the same picture.
    static ImageRequest bytesRequest(const QByteArray& data) {
        return ImageRequest{ImageSource{ImageSource::Kind::Bytes, data, {}, {}}, false, {}};
    }
};

TEST_F(Loader, DecodeRefusesHugePicturesAndReportsBrokenOnes) {
    // 30000 x 30000 is 900 million pixels, about 3.6 GB at four bytes each. The data chunk is
    // empty, so the exact message shows that the size was taken from the header and refused, not
    // that reading pixels failed.
    const ImageResult huge = ImageLoader::decode(pngHeader(30000, 30000), false, {});
    EXPECT_FALSE(huge.ok());
    EXPECT_EQ(huge.error, QStringLiteral("Image too large: 30000x30000"));
    EXPECT_FALSE(ImageLoader::decode(QByteArray("not a picture"), false, {}).ok());
    EXPECT_FALSE(ImageLoader::decode(QByteArray(), false, {}).ok());
    EXPECT_FALSE(ImageLoader::decode(QByteArray("<svg"), true, {}).ok());
    // A height of 0 leaves that side free: 20 of 40 is a half, so the height becomes 10.
    const ImageResult scaled = ImageLoader::decode(encode(halves(40, 20)), false, QSize(20, 0));
    ASSERT_TRUE(scaled.ok());
    EXPECT_EQ(scaled.image->size, QSize(20, 10));  // cache_width keeps the aspect ratio
    // A decode size never enlarges: a 1 x 400 strip asked 7 wide stays 1 x 400 (not 7 x 2,800).
    const ImageResult strip = ImageLoader::decode(encode(halves(1, 400)), false, QSize(7, 0));
    ASSERT_TRUE(strip.ok());
    EXPECT_EQ(strip.image->size, QSize(1, 400));
    // With both sides given, each is limited on its own and the aspect ratio is not kept: 10 is
    // below 40, so the width shrinks, while 50 is above 20, so the height stays 20.
    const ImageResult both = ImageLoader::decode(encode(halves(40, 20)), false, QSize(10, 50));
    ASSERT_TRUE(both.ok());
    EXPECT_EQ(both.image->size, QSize(10, 20));
}

TEST_F(Loader, LoadsOfOnePictureWaitForOneDecode) {
    QObject receiver;
    const ImageRequest request = bytesRequest(encode(halves(8, 8)));
    int calls = 0;
    DecodedImagePtr first, second;
    // A false return means there is no result yet, and the callback will deliver it later.
    EXPECT_FALSE(
        ImageLoader::instance().load(request, &receiver, [&](const ImageResult& r) { ++calls, first = r.image; }));
    EXPECT_FALSE(
        ImageLoader::instance().load(request, &receiver, [&](const ImageResult& r) { ++calls, second = r.image; }));
    // Two loads but one pending entry: the second joined the first. This has to be checked before
    // the wait below, which lets the load finish.
    EXPECT_EQ(ImageLoader::instance().pending(), 1);
    ASSERT_TRUE(waitFor([&] { return calls == 2; }));
    // This compares pointers, not pixels, so both callers must hold the very same decoded picture.
    EXPECT_EQ(first, second);
    // Now cached: answered at once.
    auto cached = ImageLoader::instance().load(request, &receiver, [](const ImageResult&) { ADD_FAILURE(); });
    // The result comes as the return value alone; the callback passed above fails the test if it
    // is run.
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->image, first);
}

TEST_F(Loader, CallbacksOfReceiversThatAreGoneAreDropped) {
    int calls = 0;
    {
        // The receiver dies at the end of this block, before the test waits for events, whereas
        // the counter outlives it and can still record a late call.
        QObject receiver;
        ImageLoader::instance().load(bytesRequest(encode(halves(6, 6))), &receiver,
                                     [&](const ImageResult&) { ++calls; });
    }
    // A call that must not happen gives no condition to wait for, so a fixed pause gives the
    // decode time to finish.
    QTest::qWait(200);
    EXPECT_EQ(calls, 0);
}

TEST_F(Loader, CacheStaysWithinItsBound) {
    ImageLoader& loader = ImageLoader::instance();
    // That is 163,840 bytes. The entry limit of 1000 is far above the 50 pictures loaded, so only
    // the byte limit can take effect.
    const qint64 bound = 64 * 64 * 4 * 10;  // ten 64 x 64 pictures
    loader.setCacheLimits(bound, 1000);
    QObject receiver;
    int done = 0;
    for (int i = 0; i < 50; ++i) {
        QImage img(64, 64, QImage::Format_ARGB32);
        // A different colour for each picture makes the encoded bytes differ; equal ones would be
        // joined or served from the cache and take no further room.
        img.fill(QColor(i, 255 - i, 0));
        loader.load(bytesRequest(encode(img)), &receiver, [&](const ImageResult&) { ++done; });
    }
    ASSERT_TRUE(waitFor([&] { return done == 50; }));
    EXPECT_LE(loader.cacheBytes(), bound);
    // Exactly ten, not merely at most ten: the cache must also use the room it has, at 16,384
    // bytes a picture.
    EXPECT_EQ(loader.cacheCount(), 10);
}

TEST_F(Loader, SourcesAreReadByKind) {
    const AssetContext assets;
    struct Case {
        const char* name;
        Value src;
        // The last two flags are compared only if a request is expected and returned, so they have
        // no effect in the rows without one.
        bool request, svg, errorContent;
        const char* error;
    };
    const Case cases[] = {
        {"inline SVG markup", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", true, true, true, ""},
        {"SVG bytes", bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"), true, true, false, ""},
        {"raster bytes", bytesOf(encode(halves(2, 2))), true, false, false, ""},
        {"SVG URL", "http://example.invalid/a.svg", true, true, true, ""},
        {"raster URL", "https://example.invalid/a.png", true, false, true, ""},
        {"SVG in capitals is raster", "/tmp/nowhere/picture.SVG", true, false, true, ""},
        {"empty", "  ", false, false, false, "A valid src value must be specified."},
        {"a number", 5, false, false, true, "Error decoding src"},
    };
    for (const Case& c : cases) {
        const ImageSourceRequest r = readImageSource(c.src, assets);
        EXPECT_EQ(r.request.has_value(), c.request) << c.name;
        if (r.request) {
            EXPECT_EQ(r.request->svg, c.svg) << c.name;
            EXPECT_EQ(r.allowErrorContent, c.errorContent) << c.name;
        }
        // Checked for every row. An empty string stands for no error, and Qt treats a null and an
        // empty QString as equal here.
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.name;
    }
}

}  // namespace
