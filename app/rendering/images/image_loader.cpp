/*
 * Turns an image request into a shared decoded picture. load() builds a text key from the request,
 * answers from the cache on a hit, and otherwise queues the caller under that key and starts a
 * decode, with a fetch before it for a remote URL. The worker ends by posting finish() to the
 * loader's thread, which stores a good result and then runs the queued callbacks. The waiter
 * table, cache map, use list and byte count have no lock, so they must be touched on that thread
 * alone.
 */
#include "rendering/images/image_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

#include "protocol/debug_print.h"

namespace korvel {

namespace {

constexpr char kSvgNamespace[] = " xmlns=\"http://www.w3.org/2000/svg\"";

// An invalid size means "decode at full size". A missing dimension follows from the aspect ratio:
// a 4000x3000 picture wanted 0x600 gets width 4000 * 600 / 3000 = 800, so 800x600.
QSize scaledDecodeSize(QSize natural, QSize wanted) {
    if (wanted.width() <= 0 && wanted.height() <= 0) return {};
    if (natural.isEmpty()) return {};
    QSize size = wanted;
    if (wanted.width() <= 0)
        size.setWidth(std::max(1, int(std::lround(double(natural.width()) * wanted.height() / natural.height()))));
    else if (wanted.height() <= 0)
        size.setHeight(std::max(1, int(std::lround(double(natural.height()) * wanted.width() / natural.width()))));
    // A decode size only saves memory: it never makes the picture larger than it is (a 1-pixel-wide strip
    // decoded 7 wide would otherwise grow seven times in both directions).
    size = size.boundedTo(natural);
    // 100x50 wanted 200x0 becomes 200x100, is bounded back to 100x50, and so needs no scaling.
    return size == natural ? QSize() : size;
}

QString readFile(const QString& path, QByteArray& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot open file: ") + path;
    // Checked before reading, so an oversized file is never pulled into memory. A file of exactly
    // the limit still passes.
    if (file.size() > ImageLoader::kMaxDownloadBytes) return QStringLiteral("File too large: ") + path;
    out = file.readAll();
    return {};
}

}  // namespace

ImageLoader& ImageLoader::instance() {
    // Lives as long as the process: workers hand their results back to it at any time.
    static ImageLoader* loader = new ImageLoader();
    return *loader;
}

ImageLoader::ImageLoader() : network_(new QNetworkAccessManager(this)), pool_(new QThreadPool(this)) {
    // Results are handed back through the loader's event queue, which must be the GUI thread's.
    if (QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
        moveToThread(QCoreApplication::instance()->thread());
    pool_->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

// Searches the whole buffer for the default namespace in double quotes after a space; a prefixed
// declaration such as xmlns:svg= does not match.
bool ImageLoader::isSvgDocument(const QByteArray& data) { return data.contains(kSvgNamespace); }

QString ImageLoader::keyOf(const ImageRequest& request) {
    QString key;
    switch (request.source.kind) {
        case ImageSource::Kind::Bytes: {
            const QByteArray& b = request.source.bytes;
            // The length and two hashes with different seeds stand for the bytes, which keeps the
            // key short.
            key = QStringLiteral("b:%1:%2:%3").arg(b.size()).arg(qHash(b, 0)).arg(qHash(b, 0x9e3779b9));
            break;
        }
        case ImageSource::Kind::File:
            // Relative and absolute spellings of one path share an entry.
            key = QStringLiteral("f:") + QFileInfo(request.source.path).absoluteFilePath();
            break;
        case ImageSource::Kind::Url: key = QStringLiteral("u:") + request.source.url.toString(); break;
    }
    // The same source read as SVG, or at another decode size, gives a different result and so
    // needs its own entry.
    if (request.svg) key += QStringLiteral("|svg");
    if (!request.decodeSize.isNull())
        key += QStringLiteral("|%1x%2").arg(request.decodeSize.width()).arg(request.decodeSize.height());
    return key;
}

DecodedImagePtr ImageLoader::cached(const ImageRequest& request) {
    auto it = entries_.find(keyOf(request));
    if (it == entries_.end()) return nullptr;
    // splice moves the list node without copying it, so the iterator stored in the entry stays
    // valid.
    uses_.splice(uses_.begin(), uses_, it->use);
    return it->image;
}

std::optional<ImageResult> ImageLoader::load(const ImageRequest& request, QObject* receiver, Callback callback) {
    const QString key = keyOf(request);
    if (auto it = entries_.find(key); it != entries_.end()) {
        uses_.splice(uses_.begin(), uses_, it->use);
        return ImageResult{it->image, {}};
    }
    auto waiting = waiters_.find(key);
    // Must be known before the next line, where operator[] creates the key's list and would make
    // every load look like a running one.
    const bool running = waiting != waiters_.end();
    waiters_[key].push_back({receiver, std::move(callback)});
    if (running) return std::nullopt;

    const ImageSource& src = request.source;
    switch (src.kind) {
        case ImageSource::Kind::Bytes: decodeLater(key, src.bytes, {}, request.svg, request.decodeSize); break;
        case ImageSource::Kind::File: decodeLater(key, {}, src.path, request.svg, request.decodeSize); break;
        case ImageSource::Kind::Url:
            if (src.url.isLocalFile())
                decodeLater(key, {}, src.url.toLocalFile(), request.svg, request.decodeSize);
            else
                fetch(key, request);
            break;
    }
    return std::nullopt;
}

void ImageLoader::fetch(const QString& key, const ImageRequest& request) {
    ++fetches_;
    debugPrint([&] { return "Image fetch: " + request.source.url.toString().toStdString(); });
    QNetworkRequest req(request.source.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(req);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Aborting also ends in the finished handler below, which reports the error to the
        // waiters.
        if (received > kMaxDownloadBytes) reply->abort();
    });
    const bool svg = request.svg;
    const QSize decodeSize = request.decodeSize;
    // The key and options are captured by value because the request may be gone when the reply
    // ends.
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, svg, decodeSize] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Tested before the network error so that a 404 reads "HTTP 404". A reply without a
        // status, such as a failed connection, falls through to the error text.
        if (status.isValid() && status.toInt() != 200) {
            finish(key, {nullptr, QStringLiteral("HTTP %1").arg(status.toInt())});
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(key, {nullptr, reply->errorString()});
            return;
        }
        decodeLater(key, reply->readAll(), {}, svg, decodeSize);
    });
}

void ImageLoader::decodeLater(const QString& key, QByteArray data, const QString& path, bool svg, QSize decodeSize) {
    // The worker uses only its captures and static code. It is mutable so that readFile can fill
    // the captured data; an empty path means the data is already there.
    pool_->start([this, key, data = std::move(data), path, svg, decodeSize]() mutable {
        ImageResult result;
        if (!path.isEmpty()) result.error = readFile(path, data);
        if (result.error.isEmpty()) result = decode(data, svg, decodeSize);
        // Queued, so finish() runs from the event loop and callbacks cannot fire inside load().
        QMetaObject::invokeMethod(
            this, [this, key, result] { finish(key, result); }, Qt::QueuedConnection);
    });
}

ImageResult ImageLoader::decode(const QByteArray& data, bool svg, QSize decodeSize, qint64 maxPixels) {
    if (data.isEmpty()) return {nullptr, QStringLiteral("Empty image data")};
    auto out = std::make_shared<DecodedImage>();
    if (svg) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid()) return {nullptr, QStringLiteral("Invalid SVG document")};
        const QSize size = renderer.defaultSize();
        // Widened to 64 bits first, since the product of two ints can overflow.
        if (qint64(size.width()) * size.height() > maxPixels)
            return {nullptr, QStringLiteral("Image too large: %1x%2").arg(size.width()).arg(size.height())};
        out->svg = true;
        out->data = data;
        out->size = size;
        return {out, {}};
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes, four bytes a pixel, rounded up: 64,000,000 pixels give 244 + 1 =
    // 245.
    reader.setAllocationLimit(int(maxPixels * 4 / (1 << 20)) + 1);
    const QSize natural = reader.size();
    // The natural size counts here, even when a small decode size is wanted. A format that cannot
    // tell its size up front is checked after reading instead.
    if (natural.isValid() && qint64(natural.width()) * natural.height() > maxPixels)
        return {nullptr, QStringLiteral("Image too large: %1x%2").arg(natural.width()).arg(natural.height())};
    const QSize scaled = scaledDecodeSize(natural, decodeSize);
    if (scaled.isValid()) reader.setScaledSize(scaled);
    // imageCount() is 0 when the format cannot tell, and that counts as animated too.
    const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {nullptr, QStringLiteral("Could not decode image: ") + reader.errorString()};
    if (qint64(image.width()) * image.height() > maxPixels)
        return {nullptr, QStringLiteral("Image too large: %1x%2").arg(image.width()).arg(image.height())};
    out->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out->size = out->image.size();
    out->animated = animated;
    if (animated) out->data = data;
    return {out, {}};
}

void ImageLoader::finish(const QString& key, const ImageResult& result) {
    // Taken out before any callback runs, so a callback may call load() for the same key again: it
    // hits the cache after a success and starts a new load after a failure.
    std::vector<Waiter> waiters = waiters_.take(key);
    if (result.ok())
        insert(key, result.image);
    else
        debugPrint([&] { return "Image load failed: " + key.toStdString() + ": " + result.error.toStdString(); });
    for (Waiter& w : waiters)
        if (w.receiver) w.callback(result);
}

void ImageLoader::insert(const QString& key, const DecodedImagePtr& image) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        bytes_ -= it->image->cost();
        // The list node goes first, because its iterator is held in the entry erased next.
        uses_.erase(it->use);
        entries_.erase(it);
    }
    // Each key has one list node and one map entry; the node must exist before the entry can point
    // at it.
    uses_.push_front(key);
    entries_.insert(key, Entry{image, uses_.begin()});
    bytes_ += image->cost();
    evict();
}

// With a 100-byte limit and costs 60, 50, 30 from newest to oldest, 140 drops to 110 and then to
// 60. Pictures still held elsewhere outlive their entry through the shared pointer.
void ImageLoader::evict() {
    // The newest picture stays even when it alone is over the bound: it is being shown.
    while (uses_.size() > 1 && (bytes_ > limitBytes_ || int(uses_.size()) > limitEntries_)) {
        auto it = entries_.find(uses_.back());
        bytes_ -= it->image->cost();
        entries_.erase(it);
        uses_.pop_back();
    }
}

void ImageLoader::setCacheLimits(qint64 bytes, int entries) {
    // A limit of 0 bytes still leaves the newest picture cached.
    limitBytes_ = std::max<qint64>(0, bytes);
    limitEntries_ = std::max(1, entries);
    evict();
}

// Running loads are not cancelled; their pictures enter the emptied cache when they finish.
void ImageLoader::clearCache() {
    entries_.clear();
    uses_.clear();
    bytes_ = 0;
}

}  // namespace korvel
