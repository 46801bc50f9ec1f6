// buildImage: the displayable picture of an image source, shared by the Image control (for its picture and
// its placeholder), the avatar and every control that shows a picture from a "src"-like value.
//
// The source is read as the image source value: bytes (SVG when they declare the SVG namespace), Base64,
// inline SVG markup, a file or asset (SVG when the path ends in ".svg"), or an http(s) URL (SVG likewise).
// Pictures that can fail to load (raster files and URLs, SVG markup and SVG URLs) show the error content
// when one is given; the others show an error box with the failure's text.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "controls/image/image_view.h"
#include "protocol/value.h"
#include "values/image_source.h"

namespace korvel {

struct ImageOptions {
    std::optional<double> width, height;
    ImagePaintOptions paint;
    QSize cacheSize;  // decode size of raster pictures (0: natural)
    bool gaplessPlayback = false;
    QString semanticsLabel;
    bool excludeFromSemantics = false;
};

// The fade frame of a raster picture: present when a placeholder or one of the animations is set.
struct ImageFadeConfig {
    ImageView* placeholder = nullptr;  // handed to the view
    std::optional<AnimationSpec> fadeIn, fadeOut;
};

// What a source value asks for: a request, or an error to show at once.
struct ImageSourceRequest {
    std::optional<ImageRequest> request;
    bool allowErrorContent = true;
    QString errorPrefix;
    QString error, details;  // when there is no request
};

// Reads a source value (no loading).
ImageSourceRequest readImageSource(const Value& src, const AssetContext& assets, QSize decodeSize = {});

// Sets up `view` to show the source with the options (and the fade frame when given).
void buildImage(ImageView& view, const Value& src, const AssetContext& assets, const ImageOptions& options,
                std::optional<ImageFadeConfig> fade = std::nullopt);

}  // namespace korvel
