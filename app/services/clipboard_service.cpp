/*
 * Answers clipboard requests by method name, moving text, images and file lists between protocol
 * values and Qt's clipboard. A request is first checked and converted, then handed to the
 * clipboard as text or as a QMimeData object, and then answered through the reply. Bad text or
 * image input leaves as a KorvelError with no reply sent here, while the file list branch catches
 * its errors and answers false. Reads answer with an empty value, or an empty list for files, when
 * the clipboard holds nothing that fits.
 */
#include "services/clipboard_service.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"

namespace korvel {

namespace {

// Turns a null clipboard pointer into a KorvelError, so the branches below can use the reference
// without a check of their own.
QClipboard& clipboard() {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) throw KorvelError("There is no clipboard");
    return *c;
}

// Image bytes from a byte string or a list of integers 0..255.
QByteArray imageBytes(const Value& data) {
    if (data.isBytes()) {
        const Bytes& b = data.asBytes();
        // The constructor with a length copies the bytes, so the result does not depend on the
        // lifetime of the value, and zero bytes inside the data are kept.
        return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    }
    if (data.isList()) {
        QByteArray bytes;
        bytes.reserve(qsizetype(data.asList()->size()));
        for (const Value& v : *data.asList()) {
            // The range is checked before the narrowing to char: 256 would otherwise be stored as
            // 0 and spoil the image without an error.
            if (!v.isInt() || v.asInt() < 0 || v.asInt() > 255)
                throw KorvelError("data must be bytes or a list of integers from 0 to 255");
            bytes.append(char(v.asInt()));
        }
        return bytes;
    }
    throw KorvelError("data must be bytes or a list of integers from 0 to 255");
}

Value bytesValue(const QByteArray& b) { return Value(Bytes(std::vector<std::uint8_t>(b.begin(), b.end()))); }

}  // namespace

void ClipboardService::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    if (name == "set") {
        clipboard().setText(QString::fromStdString(requiredString(args, "data")));
        reply.resolve(Value());
    } else if (name == "get") {
        // The pointer may be null, so it is tested before hasText(); both cases give an empty
        // value rather than an empty string.
        const QMimeData* mime = clipboard().mimeData();
        reply.resolve(mime && mime->hasText() ? Value(mime->text().toStdString()) : Value());
    } else if (name == "set_image") {
        const Value& data = args.isMap() ? args["data"] : Value::nil();
        const QByteArray bytes = imageBytes(data);
        QImage image;
        // The bytes are decoded even when they are PNG and will be passed on undecoded, so data
        // that Qt cannot read never replaces the clipboard's content.
        if (bytes.isEmpty() || !image.loadFromData(bytes)) throw KorvelError("data is not an image");
        auto* mime = new QMimeData;
        // PNG bytes go out as they came, so a PNG reads back byte for byte (with image data set as well, Qt
        // would encode the image again for every reader); other formats are offered as Qt's image.
        if (bytes.startsWith("\x89PNG"))
            mime->setData(QStringLiteral("image/png"), bytes);
        else
            mime->setImageData(image);
        // The clipboard takes ownership of the QMimeData object, so it must not be deleted or
        // changed here afterwards.
        clipboard().setMimeData(mime);
        reply.resolve(Value());
    } else if (name == "get_image") {
        const QMimeData* mime = clipboard().mimeData();
        if (!mime) return reply.resolve(Value());
        // Ready PNG data is preferred over a decoded image, which saves an encoding and returns
        // the exact bytes that set_image stored for a PNG.
        if (mime->hasFormat(QStringLiteral("image/png")))
            return reply.resolve(bytesValue(mime->data(QStringLiteral("image/png"))));
        if (!mime->hasImage()) return reply.resolve(Value());
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A picture that cannot be converted or encoded is answered like an empty clipboard, not
        // as an error.
        if (image.isNull() || !image.save(&buffer, "PNG")) return reply.resolve(Value());
        reply.resolve(bytesValue(png));
    } else if (name == "set_files") {
        const Value& files = args.isMap() ? args["files"] : Value::nil();
        try {
            if (!files.isList()) throw KorvelError("files must be a list of paths");
            QList<QUrl> urls;
            for (const Value& f : *files.asList()) {
                const QString path = QString::fromStdString(f.toString());
                // One empty path refuses the whole list; since the clipboard is set only after the
                // loop, its old content then stays.
                if (path.isEmpty()) throw KorvelError("A file path is empty");
                urls.append(QUrl::fromLocalFile(path));
            }
            auto* mime = new QMimeData;
            mime->setUrls(urls);
            clipboard().setMimeData(mime);
            reply.resolve(true);
        } catch (const std::exception& e) {
            debugPrint(std::string("Error setting files on the clipboard: ") + e.what());
            reply.resolve(false);
        }
    } else if (name == "get_files") {
        List paths;
        // URLs that are not local files are left out, so the list can be shorter than what was
        // copied, or empty.
        if (const QMimeData* mime = clipboard().mimeData(); mime && mime->hasUrls())
            for (const QUrl& url : mime->urls())
                if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toStdString());
        reply.resolve(Value(std::move(paths)));
    } else {
        KorvelService::onMethod(name, args, reply);
    }
}

}  // namespace korvel
