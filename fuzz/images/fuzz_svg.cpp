// SVG documents from untrusted bytes: recognised, read and rendered at a small size with a tint, as the
// Image control shows vector pictures.
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include "rendering/images/image_loader.h"
#include "rendering/images/image_painting.h"

// Creates one offscreen application for the whole process, then sends each input through
// detection, decoding, painting and tinting. Decoding is told to expect SVG whatever the detection
// answered, so input that isn't recognised still reaches the reader; input that fails to decode
// ends the run early.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int appArgc = 3;
    static char arg0[] = "fuzz_svg", arg1[] = "-platform", arg2[] = "offscreen";
    static char* appArgv[] = {arg0, arg1, arg2, nullptr};
    // Qt keeps references to the argument count and array, so both must live as long as the
    // application, hence static.
    static QGuiApplication app(appArgc, appArgv);
    (void)argc, (void)argv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)korvel::ImageLoader::isSvgDocument(bytes);
    const korvel::ImageResult r = korvel::ImageLoader::decode(bytes, true, {});
    if (!r.ok()) return 0;
    QSvgRenderer svg(r.image->data);
    QImage target(24, 24, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        // The painter must end before the tint below reads the image, which is why it has its own
        // scope.
        QPainter p(&target);
        korvel::paintFittedSvg(p, QRectF(0, 0, 24, 24), svg, QSizeF(r.image->size), korvel::BoxFit::Contain,
                               korvel::Alignment::center());
    }
    (void)korvel::colorFiltered(target, QColor(0, 200, 0), korvel::BlendMode::SrcIn);
    return 0;
}
