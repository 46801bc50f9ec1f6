// The data table and list tiles on a page, to their presented frames. Run under Xvfb: bench_toggles.
// - A DataTable of 50 columns: the first frame with 2,000 rows, and the time from a patch of one cell to the
//   next frame with 200 and with 2,000 rows (the patch must not grow with the number of rows).
// - 500 ListTiles, each with a Switch: the first frame, against a page of 500 Texts in the same run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "bench_session.h"
#include "controls/control_renderers.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "session/control.h"

using namespace korvel;

namespace {

constexpr int kColumns = 50;

Value pageOf(List controls) {
    return map({{"_c", "Page"},
                {"_i", 1},
                {"views",
                 list({map({{"_c", "View"}, {"_i", 2}, {"route", "/"}, {"controls", Value(std::move(controls))}})})}});
}

// Table 3; columns 10..; rows from 1000, cells from 1,000,000 (row * 100 + column), each a Text.
Value tablePage(int rows) {
    List columns;
    for (int c = 0; c < kColumns; ++c)
        columns.push_back(map({{"_c", "DataColumn"}, {"_i", 10 + c}, {"label", "Col " + std::to_string(c)}}));
    List rowList;
    rowList.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        List cells;
        for (int c = 0; c < kColumns; ++c) {
            const std::int64_t id = 1'000'000 + std::int64_t(r) * 100 + c;
            cells.push_back(
                map({{"_c", "DataCell"},
                     {"_i", id},
                     {"content", map({{"_c", "Text"}, {"_i", id + 100'000'000}, {"value", std::to_string(r * c)}})}}));
        }
        rowList.push_back(map({{"_c", "DataRow"}, {"_i", 1000 + r}, {"cells", Value(std::move(cells))}}));
    }
    return pageOf({map({{"_c", "DataTable"},
                        {"_i", 3},
                        {"columns", Value(std::move(columns))},
                        {"rows", Value(std::move(rowList))}})});
}

Value tilesPage(int n, bool tiles) {
    List controls;
    for (int i = 0; i < n; ++i) {
        const std::int64_t id = 10 + 3 * i;
        if (tiles)
            controls.push_back(map({{"_c", "ListTile"},
                                    {"_i", id},
                                    {"title", "Item " + std::to_string(i)},
                                    {"toggle_inputs", true},
                                    {"trailing", map({{"_c", "Switch"}, {"_i", id + 1}, {"value", i % 2 == 0}})}}));
        else
            controls.push_back(map({{"_c", "Text"}, {"_i", id}, {"value", "Item " + std::to_string(i)}}));
    }
    return pageOf(std::move(controls));
}

struct Window {
    QQmlEngine engine;
    QQuickWindow window;
    Window() {
        window.resize(1280, 1024);
        window.show();
        frame();
    }
    void frame() {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
};

Window& sharedWindow() {
    static Window* w = new Window();
    return *w;
}

// The page built and shown to its first presented frame (the time of one build); then taken down.
double buildToFrame(Window& w, const Value& description) {
    auto session = std::make_shared<BenchSession>();
    auto context = std::make_unique<RenderContext>(&w.engine);
    context->setWindowSize(w.window.size());
    QElapsedTimer timer;
    timer.start();
    ControlPtr page = Control::fromMap(description, session->weakRef());
    auto* root = new ControlWidget(page, *context, nullptr, w.window.contentItem());
    root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
    w.frame();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    delete root;
    page.reset();
    w.frame();
    return seconds;
}

// One untimed build first: the first use of a QML type or of a material compiles it (on Mesa's software
// rasterizer a shader takes tens of milliseconds), once per process, whatever the number of controls;
// without it the benchmark that runs first would pay for both.
void firstFrame(benchmark::State& state, const Value& description) {
    Window& w = sharedWindow();
    buildToFrame(w, description);
    for (auto _ : state) state.SetIterationTime(buildToFrame(w, description));
}

void BM_FirstFrame_DataTable50x2000(benchmark::State& state) { firstFrame(state, tablePage(2000)); }
BENCHMARK(BM_FirstFrame_DataTable50x2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A one-cell patch to the next presented frame; with `patch` false the same frame without any change, the
// floor every frame of this window pays (vsync, the software rasterizer) whatever changed.
void tableFrame(benchmark::State& state, bool patchACell) {
    Window& w = sharedWindow();
    const int rows = int(state.range(0));
    auto session = std::make_shared<BenchSession>();
    RenderContext context(&w.engine);
    context.setWindowSize(w.window.size());
    ControlPtr page = Control::fromMap(tablePage(rows), session->weakRef());
    auto* root = new ControlWidget(page, context, nullptr, w.window.contentItem());
    root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
    w.frame();
    w.frame();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The text of a cell shown on screen (row 3, column 2).
        const std::int64_t textId = 1'000'000 + 3 * 100 + 2 + 100'000'000;
        ControlPtr text = session->index.get(textId);
        const Value patch = list({list({0}), list({0, 0, "value", "Changed " + std::to_string(round)})});
        QElapsedTimer timer;
        timer.start();
        if (patchACell) text->applyPatch(patch);
        w.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    delete root;
}
void BM_DataTableCellPatchToFrame(benchmark::State& state) { tableFrame(state, true); }
BENCHMARK(BM_DataTableCellPatchToFrame)
    ->Arg(200)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
void BM_DataTableFrameWithoutChange(benchmark::State& state) { tableFrame(state, false); }
BENCHMARK(BM_DataTableFrameWithoutChange)
    ->Arg(200)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_FirstFrame_500ListTilesWithSwitch(benchmark::State& state) { firstFrame(state, tilesPage(500, true)); }
BENCHMARK(BM_FirstFrame_500ListTilesWithSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstFrame_500Texts(benchmark::State& state) { firstFrame(state, tilesPage(500, false)); }
BENCHMARK(BM_FirstFrame_500Texts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    registerControlRenderers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
