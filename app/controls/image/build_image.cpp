/*
 * Turns a source value into a load request or a ready error, then configures a picture view from
 * the result. readImageSource only classifies: it decides whether the picture is SVG, whether a
 * failure may show the error content, and what prefix the error text gets. buildImage calls it
 * first because the SVG answer changes the paint options and the fade, and it hands the view the
 * request or error last.
 */
#include "controls/image/build_image.h"

#include "protocol/qt_text.h"

namespace korvel {

ImageSourceRequest readImageSource(const Value& src, const AssetContext& assets, QSize decodeSize) {
    ImageSourceRequest out;
    if (src.isString()) {
        const QString text = toQString(src.asString()).trimmed();
        if (text.isEmpty()) {
            out.error = QStringLiteral("A valid src value must be specified.");
            out.allowErrorContent = false;
            return out;
        }
        const QByteArray utf8 = text.toUtf8();
        if (ImageLoader::isSvgDocument(utf8)) {
            out.request = ImageRequest{ImageSource{ImageSource::Kind::Bytes, utf8, {}, {}}, true, {}};
            return out;
        }
    }
    // The parser gets the original value; the trimmed text serves only the blank check and the
    // markup test above.
    std::optional<ImageSource> source = parseImageSource(src, assets);
    if (!source) {
        out.error = QStringLiteral("Error decoding src");
        out.details =
            QString::fromStdString(std::string(src.kindName())) + QStringLiteral(" is not a supported source type.");
        return out;
    }
    ImageRequest request{*source, false, decodeSize};
    switch (source->kind) {
        case ImageSource::Kind::Bytes:
            request.svg = ImageLoader::isSvgDocument(source->bytes);
            out.allowErrorContent = false;
            out.errorPrefix = QStringLiteral("Error decoding base64: ");
            break;
        case ImageSource::Kind::File:
            request.svg = source->path.endsWith(QLatin1String(".svg"));
            out.allowErrorContent = !request.svg;
            break;
        case ImageSource::Kind::Url: request.svg = source->url.path().endsWith(QLatin1String(".svg")); break;
    }
    // SVG requests drop the decode size, so a cache size of 64 by 64 affects raster pictures only.
    if (request.svg) request.decodeSize = {};
    out.request = request;
    return out;
}

void buildImage(ImageView& view, const Value& src, const AssetContext& assets, const ImageOptions& options,
                std::optional<ImageFadeConfig> fade) {
    const ImageSourceRequest read = readImageSource(src, assets, options.cacheSize);
    ImagePaintOptions paint = options.paint;
    view.setBoxSize(options.width, options.height);
    view.setGapless(options.gaplessPlayback);
    // Vector pictures take the fit, the tint and its blend mode; the raster options do not apply.
    if (read.request && read.request->svg) {
        paint.repeat = ImageRepeat::NoRepeat;
        paint.filterQuality = FilterQuality::Medium;
        paint.antiAlias = false;
    }
    view.setPaintOptions(paint);
    if (fade && !(read.request && read.request->svg))
        view.setFade(true, fade->placeholder, fade->fadeIn, fade->fadeOut);
    else {
        // The fade frame is not used here, so a placeholder handed over with it is deleted, unless
        // the view already holds that same one: then the view's pointer would dangle when setFade
        // runs next.
        if (fade && fade->placeholder != view.placeholder()) delete fade->placeholder;
        view.setFade(false, nullptr, std::nullopt, std::nullopt);
    }
    if (read.request)
        view.setRequest(*read.request, read.allowErrorContent, read.errorPrefix);
    else
        view.setError(read.error, read.details, read.allowErrorContent);
}

}  // namespace korvel
