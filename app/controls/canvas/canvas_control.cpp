/*
 * Connects a canvas control to its painted item, its image loads and its method calls. update()
 * builds the box once, then refreshes the shape list, drops bitmaps no longer needed and asks for
 * a repaint; the box calls back for painting and for size reports. Screen frames and captures both
 * hand paintCanvas a CanvasFrame that points at shapes_ and gets pictures through imageOf. A
 * picture missing at paint time is requested on the GUI thread, and its arrival repaints the
 * canvas. Captures wait on the same images_ entries, so a load already running serves both.
 */
#include "controls/canvas/canvas_control.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

#include "controls/image/build_image.h"
#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/numbers.h"
#include "values/parent_notify.h"

namespace korvel {

namespace {

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

CanvasItem::CanvasItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // A raster target: QPainter's raster engine has the blend modes the OpenGL one lacks.
    setRenderTarget(QQuickPaintedItem::Image);
    setFillColor(Qt::transparent);
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void CanvasItem::paint(QPainter* p) {
    if (painter) painter(*p, size());
}

// The painted item is the box's first child, so content parented to the box later stacks above the
// drawing.
CanvasBox::CanvasBox(QQuickItem* parent) : LayoutItem(parent), canvas_(new CanvasItem(this)) {}

void CanvasBox::setContent(LayoutItem* content) {
    content_ = content;
    setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
}

// Without content an axis takes its maximum when bounded and its minimum otherwise: 300 wide with
// unbounded height and no minimum gives 300 by 0. Content replaces both values with its own size,
// and the painted item then follows the result.
QSizeF CanvasBox::performLayout(const LayoutConstraints& c) {
    QSizeF size(c.hasBoundedWidth() ? c.maxWidth : c.minWidth, c.hasBoundedHeight() ? c.maxHeight : c.minHeight);
    if (content_) {
        size = content_->layout(c);
        content_->setPosition({0, 0});
    }
    canvas_->setPosition({0, 0});
    canvas_->setSize(size);
    return size;
}

void CanvasBox::didLayout(QSizeF size) {
    if (sizeChanged) sizeChanged(size);
}

CanvasControl::CanvasControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {
    lastResizeMs_ = nowMs();
    trailingResize_.setSingleShot(true);
    // The timeout passes currentSize_, not the size that started the timer, so changes made while
    // it ran collapse into the newest one.
    QObject::connect(&trailingResize_, &QTimer::timeout, this, [this] { reportSize(currentSize_); });
    handleMethods([this](const std::string& name, const Value& args, MethodReply reply) {
        onMethod(name, args, std::move(reply));
    });
}

// Defined here because the header only forward-declares ChildWidgets, and the unique_ptr needs the
// complete type to delete it.
CanvasControl::~CanvasControl() = default;

void CanvasControl::registerRenderer() { KorvelCoreExtension::registerRenderer<CanvasControl>("CanvasControl"); }

void CanvasControl::update() {
    debugPrint([&] { return "Canvas build: " + std::to_string(control().id()); });
    const Props p = props();
    if (!box_) {
        box_ = new CanvasBox();
        setRoot(box_);
        // Qt calls this painter from its rendering code, which exceptions must not cross, so a
        // shape that throws ends this frame with a debug message.
        box_->canvas()->painter = [this](QPainter& painter, QSizeF size) {
            try {
                paintFrame(painter, size, 1);
            } catch (const std::exception& e) {
                debugPrint(std::string("Canvas paint error: ") + e.what());
            }
        };
        box_->sizeChanged = [this](QSizeF size) { reportSize(size); };
    }
    // A negative interval counts as 0, which still holds back a second report within the same
    // millisecond.
    resizeInterval_ = std::max<std::int64_t>(0, p.integer("resize_interval", 10));
    shapes_ = control().children("shapes");
    for (const ControlPtr& shape : shapes_) notifyParentOnChange(shape);
    // Forget the bitmaps of shapes that left.
    for (auto it = images_.begin(); it != images_.end();) {
        const bool kept =
            std::any_of(shapes_.begin(), shapes_.end(), [&](const ControlPtr& s) { return s->id() == it->first; });
        // An entry that is still loading stays even when its shape has left: finish() looks it up
        // to answer the waiters, and a capture waiting on an erased entry would never get its
        // reply. A later update() removes it once the load has ended.
        it = kept || it->second.loading ? std::next(it) : images_.erase(it);
    }
    box_->setContent(content_->buildWidget(control(), "content", box_));
    box_->canvas()->update();
}

void CanvasControl::paintFrame(QPainter& painter, QSizeF size, double scale) {
    // The ratio can be read only once the box is in a window; until then captures without a ratio
    // of their own use 1.
    if (!pixelRatioRead_ && box_->window()) {
        devicePixelRatio_ = box_->window()->effectiveDevicePixelRatio();
        pixelRatioRead_ = true;
    }
    CanvasFrame frame;
    frame.shapes = &shapes_;
    frame.theme = &theme();
    frame.rightToLeft = host().isRightToLeft();
    frame.capture = capture_;
    frame.captureSize = captureSize_;
    frame.imageOf = [this](const Control& shape) { return imageOf(shape); };
    paintCanvas(painter, size, scale, frame);
}

// Sends a size now or leaves it to the timer. With an interval of 10, a size sent at 1000 ms and a
// change at 1004, the timer runs 10 - 4 + 1 = 7 ms; the extra one gets past the <= test. Should
// the timer fire early, this method simply arms it again. If the size has returned to the last one
// sent by then, nothing goes out.
void CanvasControl::reportSize(QSizeF size) {
    currentSize_ = size;
    const qint64 now = nowMs();
    const bool known = lastSize_.width() > 0 && lastSize_.height() > 0;
    if (known && size == lastSize_) return;
    if (known && now - lastResizeMs_ <= resizeInterval_) {
        // Too soon: the size is sent when the interval ends, so the last size always reaches Python.
        if (!trailingResize_.isActive()) trailingResize_.start(int(resizeInterval_ - (now - lastResizeMs_)) + 1);
        return;
    }
    lastSize_ = size;
    lastResizeMs_ = now;
    sendResize();
}

void CanvasControl::sendResize() {
    control().triggerEvent("resize", Value(map({{"w", lastSize_.width()}, {"h", lastSize_.height()}})));
}

quint64 CanvasControl::imageHash(const Value& src) {
    if (src.isBytes()) {
        quint32 h = 2166136261u;
        const Bytes& b = src.asBytes();
        for (std::size_t i = 0; i < b.size(); ++i) h = (h ^ b.data()[i]) * 16777619u;
        return h;
    }
    // Setting the lowest bit keeps the hash of a non-empty text away from 0, the value for no
    // source.
    if (src.isString()) return src.asString().empty() ? 0 : qHash(QByteArrayView(src.asString()), 1) | 1;
    if (src.isNil()) return 0;
    return qHash(QByteArray::fromStdString(src.toString()), 2) | 1;
}

// Hashes the source again on each call, so a changed `src` is noticed without any signal. The
// returned pointer refers into images_ and holds until that entry is erased; inserting other
// entries does not move it.
const CanvasControl::ShapeImage* CanvasControl::currentImage(const Control& shape) const {
    auto it = images_.find(shape.id());
    if (it == images_.end() || !it->second.image || it->second.hash != imageHash(shape.property("src"))) return nullptr;
    return &it->second;
}

DecodedImagePtr CanvasControl::imageOf(const Control& shape) {
    if (const ShapeImage* current = currentImage(shape)) return current->image;
    // The canvas paints on the scene graph's render thread: the load is asked for on the GUI thread, where
    // the images and the loader live.
    QMetaObject::invokeMethod(
        this,
        [this, id = shape.id()] {
            // The shape is looked up again by id because it may have left before this queued call
            // runs. The second currentImage() test covers several frames having asked for the same
            // bitmap.
            for (const ControlPtr& s : shapes_) {
                if (s->id() != id) continue;
                if (!currentImage(*s)) loadImage(*s);
                return;
            }
        },
        Qt::QueuedConnection);
    return nullptr;
}

void CanvasControl::loadImage(const Control& shape, std::function<void(const QString&)> done) {
    ShapeImage& entry = images_[shape.id()];
    // The waiter is added before the loading test, so a caller that arrives during a load is told
    // of its result too.
    if (done) entry.waiters.push_back(std::move(done));
    if (entry.loading) return;
    debugPrint([&] { return "loadCanvasImage(" + std::to_string(shape.id()) + ")"; });
    entry.loading = true;
    const std::int64_t id = shape.id();
    const Value src = shape.property("src");
    const quint64 hash = imageHash(src);
    auto finish = [this, id, hash](DecodedImagePtr image, const QString& error) {
        auto it = images_.find(id);
        if (it == images_.end()) return;
        ShapeImage& e = it->second;
        e.loading = false;
        e.error = error;
        const bool loaded = image != nullptr;
        // The hash is the one taken when the load began. If `src` changed meanwhile,
        // currentImage() sees a mismatch and the next paint loads the new source. A failed load
        // leaves the earlier picture and hash as they were.
        if (loaded) e.image = std::move(image), e.hash = hash;
        // The list is emptied before the calls because a waiter may start another load of this
        // shape and add to it.
        auto waiters = std::move(e.waiters);
        e.waiters.clear();
        // Repaints only on success: painting asks for missing images again, so a repaint after a
        // failure would load and fail without end.
        if (box_ && loaded) box_->canvas()->update();
        for (auto& w : waiters) w(error);
    };
    // Failures known at once are still delivered through the event queue, so `done` never runs
    // inside loadImage().
    if (src.isNil() || (src.isString() && src.asString().empty())) {
        QMetaObject::invokeMethod(
            this, [finish] { finish(nullptr, QStringLiteral("Missing image source: 'src'")); }, Qt::QueuedConnection);
        return;
    }
    const ImageSourceRequest read = readImageSource(src, context().assets());
    if (!read.request) {
        const QString error = QStringLiteral("Error decoding src: ") + read.details;
        QMetaObject::invokeMethod(
            this, [finish, error] { finish(nullptr, error); }, Qt::QueuedConnection);
        return;
    }
    ImageRequest request = *read.request;
    request.svg = false;  // canvas images are bitmaps: SVG documents are rasterised by the decoder
    auto callback = [finish](const ImageResult& r) { finish(r.image, r.ok() ? QString() : r.error); };
    // A result returned directly does not come through the callback, so it is queued here to
    // follow the same path as a later one.
    if (auto r = ImageLoader::instance().load(request, this, callback)) {
        QMetaObject::invokeMethod(
            this, [callback, result = *r] { callback(result); }, Qt::QueuedConnection);
    }
}

void CanvasControl::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    const Value none;
    auto arg = [&](const char* key) -> const Value& { return args.isMap() ? args.asMap()->get(key) : none; };
    if (name == "capture") {
        // A ratio that is missing, zero, negative or infinite falls back to the window's.
        const std::optional<double> ratio = parseDouble(arg("pixel_ratio"));
        capture(ratio && *ratio > 0 && std::isfinite(*ratio) ? *ratio : devicePixelRatio_, std::move(reply));
    } else if (name == "get_capture") {
        if (capture_.isNull()) {
            reply.resolve(Value());
            return;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        capture_.save(&buffer, "PNG");
        reply.resolve(Value(Bytes(std::vector<std::uint8_t>(png.begin(), png.end()))));
    } else if (name == "clear_capture") {
        capture_ = QImage();
        captureSize_ = QSizeF();
        if (box_) box_->canvas()->update();
        reply.resolve(Value());
    } else {
        reply.reject("Unknown Canvas method: " + name);
    }
}

// Lays out first so that the size is current, then waits for the bitmaps and hands over to
// finishCapture(). With no area or no shapes it answers with nil and leaves the earlier capture in
// place.
void CanvasControl::capture(double pixelRatio, MethodReply reply) {
    if (box_) box_->layoutNow();
    const QSizeF size = box_ ? box_->size() : QSizeF();
    if (size.width() <= 0 || size.height() <= 0 || shapes_.empty()) {
        reply.resolve(Value());
        return;
    }
    // Every image shape must have its bitmap first; a failed load fails the call.
    auto pending = std::make_shared<int>(0);
    auto failed = std::make_shared<QString>();
    auto ready = [this, pending, failed, pixelRatio, reply](const QString& error) {
        if (!error.isEmpty() && failed->isEmpty()) *failed = error;
        if (--*pending > 0) return;
        if (!failed->isEmpty())
            reply.reject(failed->toStdString());
        else
            finishCapture(pixelRatio, reply);
    };
    // With two images to load the count goes to 3 and the closing ready() call takes it to 2, so
    // the last load to end finishes the capture. With none it drops from 1 to 0 and the capture is
    // made right away.
    ++*pending;  // held until every load is asked for
    for (const ControlPtr& shape : shapes_) {
        if (shape->type() != "Image") continue;
        const ShapeImage* current = currentImage(*shape);
        if (current && !current->loading) continue;
        ++*pending;
        loadImage(*shape, ready);
    }
    ready(QString());
}

void CanvasControl::finishCapture(double pixelRatio, MethodReply reply) {
    // Tested again because the box may have left its window while the images loaded.
    if (!box_ || !box_->window()) {
        reply.resolve(Value());
        return;
    }
    const QSizeF size = box_->size();
    const QSize pixels(int(size.width() * pixelRatio), int(size.height() * pixelRatio));
    // Sides are cut to whole pixels, so 150.4 by 80 at ratio 1.5 gives 225 by 120. The product is
    // taken in 64 bits because two int sides can overflow an int.
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > ImageLoader::kMaxPixels) {
        reply.reject("Capture size is out of range.");
        return;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    try {
        // The painter lives only inside the try block, so painting has ended before the image is
        // stored. On an exception capture_ keeps its previous bitmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The first capture draws the shapes only; later ones start from the previous bitmap.
        CanvasFrame frame;
        frame.shapes = &shapes_;
        frame.theme = &theme();
        frame.rightToLeft = host().isRightToLeft();
        frame.capture = capture_;
        frame.captureSize = capture_.isNull() ? size : captureSize_;
        frame.imageOf = [this](const Control& shape) { return imageOf(shape); };
        paintCanvas(painter, size, pixelRatio, frame);
    } catch (const std::exception& e) {
        reply.reject(e.what());
        return;
    }
    capture_ = image;
    // The size is kept in layout units beside the bitmap, whose own size also depends on the pixel
    // ratio.
    captureSize_ = size;
    box_->canvas()->update();
    reply.resolve(Value());
}

}  // namespace korvel
