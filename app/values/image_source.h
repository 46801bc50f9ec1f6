// Image sources as controls give them ("src" of images and decoration images): encoded bytes, a file or
// a URL. Texts are locations, or Base64 (with or without a "data:...," header) when they hold no ".".
// Locations are resolved against the page address and the assets folder (resolveAssetSrc).
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

// Where relative locations are looked up: the page's address and its assets folder (may be empty).
struct AssetContext {
    QUrl pageUrl;
    QString assetsDir;
};

struct ImageSource {
    enum class Kind { Bytes, File, Url };
    Kind kind = Kind::Bytes;
    QByteArray bytes;  // Bytes
    QString path;      // File
    QUrl url;          // Url
    bool operator==(const ImageSource&) const = default;
};

// A location text resolved to a file or a URL: "http(s)://" stays a URL; an existing file is that file;
// with an assets folder, the path joined to it (separators normalised, one leading separator dropped);
// otherwise a relative text is appended to the page address's path (same scheme, host and port).
ImageSource resolveAssetSrc(const QString& location, const AssetContext& assets);

// The image of a "src" value, or none (logging "getImageProvider failed decoding src: ..." for an
// unsupported kind and "getImageProvider failed decoding bytes" for a byte list that is not bytes).
std::optional<ImageSource> parseImageSource(const Value& value, const AssetContext& assets);

}  // namespace korvel
