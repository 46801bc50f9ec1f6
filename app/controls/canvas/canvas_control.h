// The "Canvas" control: draws its "shapes" in order with its own painter into a raster image (so every
// blend mode works), over the bitmap of the last "capture" and under its "content". It reports its size as
// "resize" at most once per "resize_interval" and always ends with the final size: a change inside the
// interval is sent when the interval ends. Methods: "capture" flattens what is shown (at a pixel ratio)
// into the bitmap later frames start from, "get_capture" gives it as PNG bytes, "clear_capture" drops it.
//
// Image shapes load through the app's image loader; a shape whose bitmap is not ready draws nothing and
// the canvas repaints when it arrives. Bitmaps are kept per shape with the hash of their source.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QQuickPaintedItem>
#include <QTimer>
#include <functional>
#include <memory>
#include <unordered_map>

#include "controls/canvas/canvas_painter.h"
#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;

class CanvasItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit CanvasItem(QQuickItem* parent = nullptr);
    std::function<void(QPainter&, QSizeF)> painter;
    void paint(QPainter* p) override;
};

// The canvas's box: the painted item fills it; the content (if any) sizes it, else it takes the space
// offered on bounded axes.
class CanvasBox : public LayoutItem {
    Q_OBJECT
public:
    explicit CanvasBox(QQuickItem* parent = nullptr);
    CanvasItem* canvas() const { return canvas_; }
    void setContent(LayoutItem* content);
    std::function<void(QSizeF)> sizeChanged;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;

private:
    CanvasItem* canvas_;
    LayoutItem* content_ = nullptr;
};

class CanvasControl : public QObject, public ControlRenderer {
    Q_OBJECT
public:
    explicit CanvasControl(ControlWidget& host);
    ~CanvasControl() override;
    void update() override;
    static void registerRenderer();

    CanvasBox* box() const { return box_; }
    const QImage& capture() const { return capture_; }
    // Paints the current shapes at `size` and scale (the screen and the capture both come here).
    void paintFrame(QPainter& painter, QSizeF size, double scale);

    // The FNV-1a hash of bytes, a hash of a path or URL text, 0 for no source.
    static quint64 imageHash(const Value& src);

private:
    struct ShapeImage {
        quint64 hash = 0;
        DecodedImagePtr image;
        bool loading = false;
        QString error;
        std::vector<std::function<void(const QString& error)>> waiters;
    };

    void reportSize(QSizeF size);
    void sendResize();
    DecodedImagePtr imageOf(const Control& shape);
    // The shape's decoded picture when it is that of its current source, else null.
    const ShapeImage* currentImage(const Control& shape) const;
    // Starts loading a shape's bitmap (nothing while one load of it runs); `done` gets the error or "".
    void loadImage(const Control& shape, std::function<void(const QString&)> done = {});
    void onMethod(const std::string& name, const Value& args, MethodReply reply);
    void capture(double pixelRatio, MethodReply reply);
    void finishCapture(double pixelRatio, MethodReply reply);

    CanvasBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    std::vector<ControlPtr> shapes_;
    std::int64_t resizeInterval_ = 10;
    QSizeF lastSize_;
    qint64 lastResizeMs_ = 0;
    QSizeF currentSize_;
    QTimer trailingResize_;
    QImage capture_;
    QSizeF captureSize_;
    double devicePixelRatio_ = 1;
    bool pixelRatioRead_ = false;
    std::unordered_map<std::int64_t, ShapeImage> images_;
};

}  // namespace korvel
