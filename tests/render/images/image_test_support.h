// Shared by the render tests of pictures, display controls and the canvas: control descriptions, method
// calls, pixel checks, encoded test pictures, and a local HTTP server (Python's http.server) that counts
// the requests it serves.
#pragma once

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"

namespace korvel::test {

inline Value ctl(const char* type, int id, std::initializer_list<Map::Entry> props = {}) {
    Map m{{"_c", type}, {"_i", id}};
    for (const auto& e : props) m.set(e.first, e.second);
    return Value(std::move(m));
}

inline bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline Value bytesOf(const QByteArray& data) {
    return Value(Bytes(std::vector<std::uint8_t>(data.begin(), data.end())));
}

inline QByteArray encode(const QImage& image, const char* format = "PNG") {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out;
}

// A picture of w x h: the left half red, the right half blue.
inline QImage halves(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    p.fillRect(QRect(w / 2, 0, w - w / 2, h), Qt::blue);
    return img;
}

inline quint32 crc32Of(const QByteArray& data) {
    quint32 crc = 0xffffffffu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One PNG chunk: length, type, data and the CRC of type and data.
inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data = {}) {
    QByteArray chunk;
    char word[4];
    qToBigEndian(quint32(data.size()), word);
    chunk.append(word, 4).append(type).append(data);
    qToBigEndian(crc32Of(type + data), word);
    return chunk.append(word, 4);
}

// A PNG whose header declares w x h pixels, followed by an empty data chunk: readers learn its size (they
// read up to the first data chunk) but it holds no pixels.
inline QByteArray pngHeader(quint32 w, quint32 h) {
    char dims[13] = {};
    qToBigEndian(w, dims);
    qToBigEndian(h, dims + 4);
    dims[8] = 8;  // bit depth
    dims[9] = 6;  // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", QByteArray(dims, 13)) + pngChunk("IDAT") +
           pngChunk("IEND");
}

// The items of type T below an item in the item tree (a renderer's items are not always QObject children
// of the widget that shows them), depth first.
template <class T>
void collectItems(QQuickItem* item, std::vector<T*>& out) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* t = qobject_cast<T*>(child)) out.push_back(t);
        collectItems(child, out);
    }
}
template <class T>
std::vector<T*> itemsBelow(QQuickItem* item) {
    std::vector<T*> out;
    if (item) collectItems(item, out);
    return out;
}
template <class T>
T* itemBelow(QQuickItem* item) {
    const std::vector<T*> all = itemsBelow<T>(item);
    return all.empty() ? nullptr : all.front();
}

// Calls a method on a control and waits for the answer.
inline InvokeResult call(const ControlPtr& c, const std::string& name, const Value& args = {}, int waitMs = 3000) {
    std::optional<InvokeResult> result;
    c->invokeMethod(name, args, 300, [&](InvokeResult r) { result = std::move(r); });
    for (int i = 0; i < waitMs / 10 && !result; ++i) QTest::qWait(10);
    return result.value_or(InvokeResult::failure("no answer"));
}

// Waits until the condition holds (or the time is up) and gives its last value.
template <class F>
bool waitFor(F&& condition, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (condition()) return true;
        QTest::qWait(10);
    }
    return condition();
}

// Serves a folder over HTTP on 127.0.0.1 and records the paths requested.
class HttpServer {
public:
    explicit HttpServer(const QString& folder) {
        static const char script[] = R"(
import http.server, sys, os
os.chdir(sys.argv[1])
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        sys.stderr.write("REQ %s\n" % self.path)
        sys.stderr.flush()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral("-c"), QString::fromLatin1(script), folder});
        process_.start();
        if (process_.waitForReadyRead(10000)) port_ = process_.readLine().trimmed().toInt();
    }
    ~HttpServer() {
        process_.kill();
        process_.waitForFinished(3000);
    }
    int port() const { return port_; }
    std::string url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path).toStdString();
    }
    // How many requests asked for the path so far.
    int requests(const QString& path) {
        log_ += process_.readAllStandardError();
        return int(log_.count(QByteArray("REQ /") + path.toUtf8() + "\n"));
    }

private:
    QProcess process_;
    int port_ = 0;
    QByteArray log_;
};

// A render fixture whose pictures go into this test folder's build directory.
class PictureFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    // The controls in a stack at the window's top left (place them with "left" and "top").
    ControlWidget* stack(std::vector<Value> controls) {
        return show(ctl("TestStack", 1,
                        {{"_internals", map({{"host_positioned", true}})},
                         {"controls", Value(List(controls.begin(), controls.end()))}}));
    }
    QImage shot(const QString& folder, const char* name) {
        QImage img = window->grabWindow();
        QDir().mkpath(QString(KORVEL_BINARY_DIR) + "/tests/render/" + folder);
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/" + folder + "/" + name + ".png");
        return img;
    }
    ControlWidget* widget(std::int64_t id) { return findWidget(window->contentItem(), id); }
    static QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
};

}  // namespace korvel::test
