// The app's one image loader and memory cache. Every picture the client shows (Image controls, avatars,
// decoration images, canvas images) is loaded here.
//
// Reading files, network fetches and decoding never run on the GUI thread: a fetch is a QNetworkReply on
// the event loop, and reading and decoding run on a worker of the loader's thread pool (a decode is a
// pure computation) that hands its result back to the GUI thread. Requests for the same picture while it
// loads wait for that one load: a URL is fetched once however many controls ask for it. Decoded pictures
// stay in a memory cache bounded by bytes and by count (least recently used first out); failures are not
// cached, so a later request tries again.
//
// Pictures larger than kMaxPixels are refused before any pixel memory is allocated, and downloads stop
// at kMaxDownloadBytes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "values/image_source.h"

class QNetworkAccessManager;
class QThreadPool;

namespace korvel {

// A decoded picture: a raster image (its first frame), or an SVG document kept as its bytes.
struct DecodedImage {
    QImage image;           // raster: the first frame, premultiplied ARGB; null for SVG
    QByteArray data;        // the encoded bytes, kept for SVG and for animated formats
    bool svg = false;       // a vector picture (render `data` with QSvgRenderer)
    bool animated = false;  // more than one frame (play `data` with QMovie)
    QSize size;             // raster: the image size; SVG: the document's default size
    qint64 cost() const { return image.sizeInBytes() + data.size(); }
};
using DecodedImagePtr = std::shared_ptr<const DecodedImage>;

struct ImageResult {
    DecodedImagePtr image;  // set when the picture loaded
    QString error;          // why it did not
    bool ok() const { return image != nullptr; }
};

struct ImageRequest {
    ImageSource source;
    bool svg = false;  // read the source as an SVG document
    QSize decodeSize;  // decode a raster picture at this size (0 in a dimension: keep the aspect ratio)
    bool operator==(const ImageRequest&) const = default;
};

class ImageLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPixels = 64'000'000;
    static constexpr qint64 kMaxDownloadBytes = 256LL << 20;
    static constexpr qint64 kDefaultCacheBytes = 100LL << 20;
    static constexpr int kDefaultCacheEntries = 1000;

    using Callback = std::function<void(const ImageResult&)>;

    // The loader of the GUI thread (made on first use).
    static ImageLoader& instance();

    // The cached picture at once, or none: then the load starts (or joins the one running) and `callback`
    // is called on the GUI thread when it ends, never before load() returns, and only while `receiver`
    // lives.
    std::optional<ImageResult> load(const ImageRequest& request, QObject* receiver, Callback callback);
    // The cached picture, if any (counts as a use).
    DecodedImagePtr cached(const ImageRequest& request);

    void setCacheLimits(qint64 bytes, int entries);
    qint64 cacheLimitBytes() const { return limitBytes_; }
    qint64 cacheBytes() const { return bytes_; }
    int cacheCount() const { return int(entries_.size()); }
    void clearCache();
    // HTTP requests started since the process began (tests and benchmarks).
    int networkFetches() const { return fetches_; }
    // Loads running (fetching or decoding).
    int pending() const { return int(waiters_.size()); }

    // Decodes encoded bytes (any thread). Refuses pictures over maxPixels without decoding them.
    static ImageResult decode(const QByteArray& data, bool svg, QSize decodeSize, qint64 maxPixels = kMaxPixels);
    // Whether bytes hold an SVG document: they declare the SVG default namespace.
    static bool isSvgDocument(const QByteArray& data);

private:
    struct Waiter {
        QPointer<QObject> receiver;
        Callback callback;
    };
    struct Entry {
        DecodedImagePtr image;
        std::list<QString>::iterator use;
    };

    ImageLoader();
    static QString keyOf(const ImageRequest& request);
    void fetch(const QString& key, const ImageRequest& request);
    void decodeLater(const QString& key, QByteArray data, const QString& path, bool svg, QSize decodeSize);
    void finish(const QString& key, const ImageResult& result);
    void insert(const QString& key, const DecodedImagePtr& image);
    void evict();

    QNetworkAccessManager* network_ = nullptr;
    QThreadPool* pool_ = nullptr;
    QHash<QString, std::vector<Waiter>> waiters_;
    QHash<QString, Entry> entries_;
    std::list<QString> uses_;  // most recent first
    qint64 bytes_ = 0;
    qint64 limitBytes_ = kDefaultCacheBytes;
    int limitEntries_ = kDefaultCacheEntries;
    int fetches_ = 0;
};

}  // namespace korvel
