/*
 * Classifies a control's image value as raw bytes, a local file or a URL. parseImageSource tests
 * the value's kind: byte values and integer lists are copied into bytes, while texts are first
 * tried as Base64 and otherwise go to resolveAssetSrc. That function works down a fixed order of
 * interpretations and always produces a file or URL, without checking that the target can be
 * loaded. Only parseImageSource can report failure.
 */
#include "image_source.h"

#include <QDir>
#include <QFileInfo>

#include "parse_support.h"
#include "protocol/debug_print.h"

namespace korvel {

namespace {

// substr clamps the count to the text's length, so a text shorter than the prefix simply compares
// unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::optional<QByteArray> decodeBase64(std::string_view text) {
    if (startsWith(text, "data:")) {
        auto comma = text.find(',');
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    // Each Base64 character carries 6 bits, so a single one left after groups of four cannot fill
    // a byte: 5 characters are refused, while 6 can still give 4 bytes.
    if (text.empty() || text.size() % 4 == 1) return std::nullopt;
    auto r = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return std::move(r.decoded);
}

}  // namespace

ImageSource resolveAssetSrc(const QString& location, const AssetContext& assets) {
    ImageSource out;
    if (location.startsWith(QLatin1String("http://")) || location.startsWith(QLatin1String("https://"))) {
        out.kind = ImageSource::Kind::Url;
        out.url = QUrl(location);
        return out;
    }
    // This comes before the assets folder, so an existing file wins over an asset of the same
    // name; relative paths are tested against the working directory.
    if (QFileInfo(location).isFile()) {
        out.kind = ImageSource::Kind::File;
        out.path = location;
        return out;
    }
    if (!assets.assetsDir.isEmpty()) {
        QString rel = location;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // With the folder "/srv/assets", "\img\a.png" becomes "/img/a.png", then "img/a.png", and
        // ends as "/srv/assets/img/a.png".
        if (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
        out.kind = ImageSource::Kind::File;
        out.path = QDir::cleanPath(assets.assetsDir + QLatin1Char('/') + rel);
        return out;
    }
    out.kind = ImageSource::Kind::Url;
    const QUrl asUrl(location);
    // A text with a scheme of its own is kept whole; only scheme-less ones are joined to the page
    // address.
    if (asUrl.isValid() && !asUrl.isRelative()) {
        out.url = asUrl;
        return out;
    }
    QUrl url;
    url.setScheme(assets.pageUrl.scheme());
    url.setHost(assets.pageUrl.host());
    url.setPort(assets.pageUrl.port());
    // Dropping empty parts avoids doubled slashes: page path "/app/" and location "/img/a.png"
    // give "/app/img/a.png", so a leading slash does not restart at the host's root.
    QStringList segments = assets.pageUrl.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    segments += location.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    url.setPath(QLatin1Char('/') + segments.join(QLatin1Char('/')));
    out.url = url;
    return out;
}

std::optional<ImageSource> parseImageSource(const Value& value, const AssetContext& assets) {
    // Empty bytes, like an empty list or one with a non-integer element below, fall through to the
    // unsupported-type message at the end.
    if (value.isBytes() && value.asBytes().size() > 0) {
        const Bytes& b = value.asBytes();
        return ImageSource{
            ImageSource::Kind::Bytes, QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())), {}, {}};
    }
    if (value.isList() && !value.asList()->empty()) {
        const List& l = *value.asList();
        bool allInts = true;
        for (const Value& e : l) allInts = allInts && e.isInt();
        if (allInts) {
            QByteArray bytes;
            bytes.reserve(qsizetype(l.size()));
            for (const Value& e : l) {
                // Checked before the narrowing to char, which would otherwise turn 256 into 0.
                if (e.asInt() < 0 || e.asInt() > 255) {
                    debugPrint("getImageProvider failed decoding bytes");
                    return std::nullopt;
                }
                bytes.append(char(e.asInt()));
            }
            return ImageSource{ImageSource::Kind::Bytes, bytes, {}, {}};
        }
    }
    if (value.isString()) {
        const std::string_view text = trimmed(value.asString());
        const bool isUrl = startsWith(text, "http://") || startsWith(text, "https://") || startsWith(text, "www.");
        // "." is not in the Base64 alphabet, so a dotted text is taken as a location at once. A
        // dotless one is a location only if decoding fails: "photo" has 5 characters and is
        // refused, but "logo" decodes and becomes bytes.
        if (!isUrl && text.find('.') == std::string_view::npos) {
            if (auto bytes = decodeBase64(text)) return ImageSource{ImageSource::Kind::Bytes, *bytes, {}, {}};
        }
        return resolveAssetSrc(QString::fromUtf8(text.data(), qsizetype(text.size())), assets);
    }
    debugPrint([&] {
        return std::string("getImageProvider failed decoding src: ") + value.kindName() +
               " is not a supported source type.";
    });
    return std::nullopt;
}

}  // namespace korvel
