// One label holding a long text, from setting the text to its first presented frame: a 1 MB line without a
// break (a base64 blob), 100 kB of it, 1 MB of words and 6,000 characters of mixed scripts and emoji.
// Reported: wall time (the benchmark's time) and the GUI thread's CPU time (counter gui_cpu_ms), which is
// what a busy desktop pays; for a text long enough for a LongTextView, also the wall time until all of its
// lines are measured and its height is exact (full_height_ms). Texts of 19,999 and 20,000 characters of words
// show the two sides of the threshold. Run under Xvfb: bench_long_text [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <ctime>

#include "bench_window.h"
#include "render/text/sample_texts.h"
#include "rendering/long_text_view.h"
#include "rendering/qml_views.h"
#include "rendering/text_item.h"

using namespace korvel;
using korvel::bench::threadCpuMs;
using korvel::test::base64Like;

namespace {

QString words(qsizetype n) {
    QString s;
    s.reserve(n + 32);
    while (s.size() < n) s += QStringLiteral("lorem ipsum dolor sit amet ");
    return s;
}

QString mixedScripts(qsizetype n) {
    const QString piece = QString::fromUtf8("Hello мир 世界 مرحبا שלום नमस्ते 😀👍🏽 ");
    QString s;
    while (s.size() < n) s += piece;
    return s;
}

struct Window {
    QQmlEngine engine;
    QQuickWindow window;
    Window() {
        window.resize(800, 600);
        window.show();
        frame();
        // As on any page after its first label: the font is loaded and the label's component compiled.
        auto* warm = new TextItem(&engine, false, window.contentItem());
        warm->setText(QStringLiteral("The first label of the process loads its font"));
        warm->commit();
        frame();
        delete warm;
        frame();
    }
    void frame() {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
};

Window& sharedWindow() {
    static Window* w = new Window();
    return *w;
}

// How the label is made: TextItem as the app makes it, or the plain QML Text every label was before
// LongTextView (the baseline, with the same break opportunities in long unbroken runs).
enum class Path { Label, QmlText };

void firstFrame(benchmark::State& state, const QString& text, Path path = Path::Label) {
    Window& w = sharedWindow();
    double cpu = 0, fullHeight = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = threadCpuMs();
        QQuickItem* item = nullptr;
        LongTextView* view = nullptr;
        if (path == Path::Label) {
            auto* label = new TextItem(&w.engine, false, w.window.contentItem());
            // As in a column of a page 780 wide: the width is given, the height is the text's.
            label->setRootConstraints({780, 780, 0, kUnbounded});
            label->setWrap(true);
            label->setText(text);
            label->commit();
            item = label;
            w.frame();
            view = qobject_cast<LongTextView*>(label->view());
        } else {
            item = QmlViews::createCore(
                &w.engine, QStringLiteral("TextLabel"), w.window.contentItem(),
                {{QStringLiteral("text"), TextItem::withBreakOpportunities(text)}, {QStringLiteral("width"), 780}});
            w.frame();
        }
        cpu += threadCpuMs() - cpu0;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (view && !view->layoutComplete()) {
            QEventLoop loop;
            QObject::connect(view, &LongTextView::layoutCompleted, &loop, &QEventLoop::quit);
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        fullHeight += double(timer.nsecsElapsed()) / 1e6;
        delete item;
        w.frame();
    }
    state.counters["gui_cpu_ms"] = benchmark::Counter(cpu / double(state.iterations()));
    state.counters["full_height_ms"] = benchmark::Counter(fullHeight / double(state.iterations()));
}

void BM_FirstFrame_Text1MBUnbrokenLine(benchmark::State& state) { firstFrame(state, base64Like(1 << 20)); }
void BM_FirstFrame_Text100kBUnbrokenLine(benchmark::State& state) { firstFrame(state, base64Like(100 << 10)); }
void BM_FirstFrame_Text1MBWords(benchmark::State& state) { firstFrame(state, words(1 << 20)); }
void BM_FirstFrame_QmlText1MBUnbrokenLine(benchmark::State& state) {
    firstFrame(state, base64Like(1 << 20), Path::QmlText);
}
void BM_FirstFrame_QmlText1MBWords(benchmark::State& state) { firstFrame(state, words(1 << 20), Path::QmlText); }
void BM_FirstFrame_Text19999Words(benchmark::State& state) { firstFrame(state, words(19999).left(19999)); }
void BM_FirstFrame_Text20000Words(benchmark::State& state) { firstFrame(state, words(20000).left(20000)); }
void BM_FirstFrame_Text6000MixedScripts(benchmark::State& state) { firstFrame(state, mixedScripts(6000)); }

}  // namespace

BENCHMARK(BM_FirstFrame_Text1MBUnbrokenLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FirstFrame_Text100kBUnbrokenLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstFrame_Text1MBWords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FirstFrame_QmlText1MBUnbrokenLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstFrame_QmlText1MBWords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstFrame_Text19999Words)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrame_Text20000Words)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrame_Text6000MixedScripts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QSG_RENDER_LOOP", "basic");  // one thread: the GUI thread's CPU time includes building the frame
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
