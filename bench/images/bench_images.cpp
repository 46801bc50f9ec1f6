// Pictures and the canvas under load. Run under Xvfb: bench_images [--benchmark_filter=...]
//
// - BM_FiftyLargeImages: 50 distinct 4-megapixel JPEGs shown at once. Counters: the longest stall of the
//   GUI thread's event loop and the longest frame while they load (both must stay under 16 ms: decoding
//   runs on workers), the time until all are shown, and the time to decode them one after another on this
//   thread (the all-shown time should be near that divided by the cores).
// - BM_CanvasFullPaint: 10,000 shapes painted into the raster target.
// - BM_CanvasPatchOneShape: one shape of 10,000 moves; the patch to the frame that shows it.
// - BM_CacheScroll: 500 distinct pictures pass through a list that shows 10 at a time; the cache's peak
//   bytes against its bound.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>
#include <deque>

#include "bench_session.h"
#include "bench_window.h"
#include "controls/canvas/canvas_control.h"
#include "controls/control_renderers.h"
#include "controls/image/image_control.h"
#include "controls/image/image_view.h"
#include "rendering/control_widget.h"
#include "rendering/images/image_loader.h"
#include "rendering/render_context.h"
#include "session/control.h"

using namespace korvel;

namespace {

Value bytesValue(const QByteArray& data) { return Value(Bytes(std::vector<std::uint8_t>(data.begin(), data.end()))); }

// A quality of -1 leaves the choice to Qt's default for the format.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return out;
}

// Holds one window with one control tree and records its longest frame in milliseconds. bench::app
// must have run first, as a QQuickWindow needs the application. Members are destroyed in reverse
// order, so the context goes before the window and the engine it was made with.
struct Window {
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    std::unique_ptr<RenderContext> context = std::make_unique<RenderContext>(engine.get());
    std::shared_ptr<BenchSession> session = std::make_shared<BenchSession>();
    ControlPtr page;
    ControlWidget* root = nullptr;
    double longestFrame = 0;
    QElapsedTimer work;
    QMetaObject::Connection started, swapped;

    // The two connections have no receiver object and capture this, so they last until the
    // destructor cuts them. The handlers share work without a lock, which relies on the basic
    // render loop chosen by bench::app keeping both signals on the GUI thread.
    Window() {
        window->resize(800, 600);
        window->show();
        started = QObject::connect(window.get(), &QQuickWindow::afterAnimating, [this] { work.start(); });
        swapped = QObject::connect(window.get(), &QQuickWindow::frameSwapped, [this] {
            // A swap that comes before any afterAnimating has no start time and is left out.
            if (work.isValid()) longestFrame = std::max(longestFrame, double(work.nsecsElapsed()) / 1e6);
        });
    }
    // The widget tree is deleted while the context, the window's content item and the page are
    // still alive; the page is released after it.
    ~Window() {
        QObject::disconnect(started);
        QObject::disconnect(swapped);
        delete root;
        page.reset();
    }
    // Meant for one call per Window, since root holds a single tree and the destructor deletes
    // just that one. Updates and layout are run here instead of waiting for a frame, so that
    // callers can look up widgets right after it.
    void show(const Value& description) {
        page = Control::fromMap(description, session->weakRef());
        root = new ControlWidget(page, *context, nullptr, window->contentItem());
        root->setRootConstraints(LayoutConstraints::tight(window->size()));
        root->flushUpdates();
        root->layoutNow();
    }
    double frame() { return bench::frame(*window); }
};

// Searches depth first, a parent before its children. Items that are not control widgets are
// passed through, so widgets nested below them are found too; null when no widget has the id.
ControlWidget* findWidget(QQuickItem* item, std::int64_t id) {
    if (auto* w = qobject_cast<ControlWidget*>(item); w && w->control()->id() == id) return w;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findWidget(c, id)) return found;
    return nullptr;
}

Value stackOf(List controls) { return map({{"_c", "Stack"}, {"_i", 1}, {"controls", Value(std::move(controls))}}); }

void BM_FiftyLargeImages(benchmark::State& state) {
    bench::app("bench_images");
    constexpr int kCount = 50;
    std::vector<QByteArray> jpegs;
    for (int i = 0; i < kCount; ++i) {
        QImage img(2048, 2048, QImage::Format_RGB32);
        // The hues run from 0 to 343 in steps of 7 and the lines shift with i, so no two pictures
        // are the same.
        img.fill(QColor::fromHsv(i * 7 % 360, 200, 220));
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 9));
        for (int k = 0; k < 40; ++k) p.drawLine(0, k * 51 + i, 2048, 2048 - k * 51);
        p.end();
        jpegs.push_back(encode(img, "JPG", 85));
    }
    QElapsedTimer seq;
    seq.start();
    // Runs once, before the timed loop. DoNotOptimize keeps the compiler from dropping decodes
    // whose result is not used.
    for (const QByteArray& j : jpegs) benchmark::DoNotOptimize(ImageLoader::decode(j, false, {}));
    const double sequentialMs = double(seq.nsecsElapsed()) / 1e6;

    // Each iteration overwrites these, so the counters describe the last one.
    double shownMs = 0, longestGap = 0, longestFrame = 0;
    for (auto _ : state) {
        // Without this the second iteration could find pictures already decoded by the first.
        ImageLoader::instance().clearCache();
        Window w;
        // One frame of the empty window first, to keep its initial setup out of the measured time.
        w.frame();
        List images;
        // Cells of 100 by 100, eight to a row: picture 10 goes to left 200, top 100.
        for (int i = 0; i < kCount; ++i)
            images.push_back(map({{"_c", "Image"},
                                  {"_i", 10 + i},
                                  {"src", bytesValue(jpegs[std::size_t(i)])},
                                  {"width", 100},
                                  {"height", 100},
                                  {"fit", "cover"},
                                  {"left", (i % 8) * 100},
                                  {"top", (i / 8) * 100}}));
        // The event loop's longest stall: a timer that fires as often as it can.
        QElapsedTimer gap;
        QTimer ticker;
        ticker.setInterval(0);
        double maxGap = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // The first tick has no earlier one to measure from and just starts the clock.
            if (gap.isValid()) maxGap = std::max(maxGap, double(gap.nsecsElapsed()) / 1e6);
            gap.start();
        });
        QElapsedTimer total;
        total.start();
        // Building the tree counts toward the total time but not toward the stall or the longest
        // frame: the ticker starts and longestFrame is reset only afterwards.
        w.show(stackOf(std::move(images)));
        ticker.start();
        w.longestFrame = 0;
        std::vector<ImageView*> views;
        // The view pointers belong to the controls under w.root and are used only while that tree
        // lives.
        for (int i = 0; i < kCount; ++i) {
            auto* r = dynamic_cast<ImageControl*>(findWidget(w.root, 10 + i)->renderer());
            views.push_back(r->view());
        }
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Asks for a frame at each poll, so that frames keep being drawn, and measured, while
            // pictures arrive.
            w.window->update();
            if (std::all_of(views.begin(), views.end(),
                            [](ImageView* v) { return v->state() == ImageView::State::Loaded; }))
                loop.quit();
        });
        poll.start(5);
        // A picture that fails never becomes Loaded, so this limit of 60 seconds is what ends the
        // wait in that case.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        // Draws once more before the clock is read, so that the pictures that arrived last are
        // included.
        w.frame();
        shownMs = double(total.nsecsElapsed()) / 1e6;
        ticker.stop();
        longestGap = maxGap;
        longestFrame = w.longestFrame;
        state.SetIterationTime(shownMs / 1e3);
    }
    state.counters["all_shown_ms"] = shownMs;
    state.counters["sequential_decode_ms"] = sequentialMs;
    state.counters["cores"] = QThread::idealThreadCount();
    state.counters["longest_event_loop_stall_ms"] = longestGap;
    state.counters["longest_frame_ms"] = longestFrame;
}
BENCHMARK(BM_FiftyLargeImages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// Shape kind and color follow i % 3, the style follows i % 2, and the positions are spread by the
// two multipliers. Shape 4, for example, is a filled green circle with id 104 at x 148, y 212. Ids
// start at 100 to stay clear of the canvas's own id 1.
Value canvasOf(int n) {
    List shapes;
    shapes.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double x = (i * 37) % 780, y = (i * 53) % 580;
        const char* color = i % 3 == 0 ? "#ff0000" : i % 3 == 1 ? "#00ff00" : "#0000ff";
        Value paint = map({{"color", color}, {"style", i % 2 ? "stroke" : "fill"}, {"stroke_width", 2}});
        if (i % 3 == 0)
            shapes.push_back(map({{"_c", "Rect"},
                                  {"_i", 100 + i},
                                  {"x", x},
                                  {"y", y},
                                  {"width", 20},
                                  {"height", 12},
                                  {"paint", paint}}));
        else if (i % 3 == 1)
            shapes.push_back(
                map({{"_c", "Circle"}, {"_i", 100 + i}, {"x", x}, {"y", y}, {"radius", 8}, {"paint", paint}}));
        else
            shapes.push_back(map({{"_c", "Line"},
                                  {"_i", 100 + i},
                                  {"x1", x},
                                  {"y1", y},
                                  {"x2", x + 20},
                                  {"y2", y + 15},
                                  {"paint", paint}}));
    }
    return map({{"_c", "Canvas"}, {"_i", 1}, {"shapes", Value(std::move(shapes))}});
}

void BM_CanvasFullPaint(benchmark::State& state) {
    bench::app("bench_images");
    Window w;
    w.show(canvasOf(int(state.range(0))));
    // The canvas is the root control itself, so its renderer is the root's.
    auto* canvas = dynamic_cast<CanvasControl*>(w.root->renderer());
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    // No window frame is involved: the timed part is filling the image, setting up the painter and
    // painting all the shapes into it.
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        canvas->paintFrame(p, QSizeF(800, 600), 1);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CanvasFullPaint)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CanvasPatchOneShape(benchmark::State& state) {
    bench::app("bench_images");
    Window w;
    w.show(canvasOf(int(state.range(0))));
    w.frame();
    // Shape 0 is a rectangle that starts at x = 0.
    const ControlPtr shape = w.page->children("shapes")[0];
    double x = 0;
    for (auto _ : state) {
        // Alternates 10, 0, 10 and so on. As the shape starts at 0, even the first update is a
        // real change.
        x = x == 0 ? 10 : 0;
        QElapsedTimer t;
        t.start();
        shape->update(Map{{"x", x}}, true);
        w.root->flushUpdates();
        const double patch = double(t.nsecsElapsed()) / 1e9;
        // Adds two separate spans: the update with its flush, and the work of the frame as
        // bench::frame measures it. The wait between them is not counted.
        state.SetIterationTime(patch + w.frame());
    }
}
BENCHMARK(BM_CanvasPatchOneShape)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

void BM_CacheScroll(benchmark::State& state) {
    bench::app("bench_images");
    constexpr int kCount = 500, kShown = 10;
    // 33,554,432 bytes. At 4 bytes a pixel a 256 by 256 picture takes 262,144, so 128 of them fill
    // the bound and 500 come to nearly four times as much.
    const qint64 bound = 32LL << 20;
    std::vector<QByteArray> pngs;
    for (int i = 0; i < kCount; ++i) {
        QImage img(256, 256, QImage::Format_RGB32);
        // The hue repeats after 360 pictures, but the saturation then differs: pictures 0 and 360
        // share hue 0 with saturations 150 and 210.
        img.fill(QColor::fromHsv(i % 360, 150 + i % 100, 200));
        pngs.push_back(encode(img, "PNG"));
    }
    qint64 peak = 0;
    for (auto _ : state) {
        ImageLoader& loader = ImageLoader::instance();
        loader.clearCache();
        loader.setCacheLimits(bound, ImageLoader::kDefaultCacheEntries);
        // Declared before the views so that it is destroyed after them.
        QQmlEngine engine;
        std::deque<std::unique_ptr<ImageView>> shown;
        for (int i = 0; i < kCount; ++i) {
            auto view = std::make_unique<ImageView>(&engine);
            view->setRequest(
                ImageRequest{ImageSource{ImageSource::Kind::Bytes, pngs[std::size_t(i)], {}, {}}, false, {}}, false);
            shown.push_back(std::move(view));
            // The new view is added before the oldest is dropped, so eleven exist for a moment and
            // at most ten while waiting.
            if (int(shown.size()) > kShown) shown.pop_front();
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // Leaves on success and on failure alike, so a picture that cannot be decoded does
                // not hold up the scroll.
                if (shown.back()->state() != ImageView::State::Loading) loop.quit();
            });
            poll.start(1);
            loop.exec();
            // Sampled once per picture, after its load has settled.
            peak = std::max(peak, loader.cacheBytes());
        }
        // The loader is one instance for the whole process, so the smaller bound would otherwise
        // stay in force after this benchmark.
        loader.setCacheLimits(ImageLoader::kDefaultCacheBytes, ImageLoader::kDefaultCacheEntries);
    }
    state.counters["cache_peak_mb"] = double(peak) / (1 << 20);
    state.counters["cache_bound_mb"] = double(bound) / (1 << 20);
}
BENCHMARK(BM_CacheScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The main this provides creates no Qt application, which is why each benchmark calls bench::app
// first.
BENCHMARK_MAIN();
