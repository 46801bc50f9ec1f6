// Raster pictures from untrusted bytes: decode (at the natural size and at a decode size), then tint and
// paint the result the way the Image control does. Nothing may crash or allocate without bound.
#include <QGuiApplication>
#include <QPainter>

#include "rendering/images/image_loader.h"
#include "rendering/images/image_painting.h"

namespace {
constexpr qint64 kFuzzMaxPixels = 4'000'000;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int appArgc = 3;
    static char arg0[] = "fuzz_image", arg1[] = "-platform", arg2[] = "offscreen";
    static char* appArgv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication app(appArgc, appArgv);
    (void)argc, (void)argv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QSize decodeSize : {QSize(), QSize(7, 0)}) {
        const korvel::ImageResult r = korvel::ImageLoader::decode(bytes, false, decodeSize, kFuzzMaxPixels);
        if (!r.ok()) continue;
        QImage target(32, 32, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter p(&target);
        const QImage small = r.image->image.width() * qint64(r.image->image.height()) <= 4096
                                 ? korvel::colorFiltered(r.image->image, QColor(0, 128, 0), korvel::BlendMode::Hue)
                                 : r.image->image;
        korvel::paintFittedImage(p, QRectF(0, 0, 32, 32), small, korvel::BoxFit::Cover, korvel::Alignment::center(),
                                 korvel::ImageRepeat::Repeat, true);
    }
    return 0;
}
