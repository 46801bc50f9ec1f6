// Lazy lists and grids of Containers with a Text, 1,000 against 100,000 items: the time from the page's
// control tree (the page message applied) to the first frame on screen, the widgets made and the heap
// the rendering side uses beyond the control tree; one scroll step and its frame; "scroll_to" the last
// item and its frame. The rendering side must not grow with the number of items.
// Run under Xvfb: bench_lists [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include "bench_session.h"
#include "bench_window.h"
#include "controls/control_renderers.h"
#include "controls/list/grid_view_control.h"
#include "controls/list/list_view_control.h"
#include "rendering/control_widget.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "rendering/scrolling/scrollable_control.h"
#include "session/control.h"

using namespace korvel;

namespace {

Value items(int n) {
    List v;
    v.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        v.push_back(
            map({{"_c", "Container"},
                 {"_i", 10 + 2 * i},
                 {"height", 40},
                 {"bgcolor", i % 2 ? "#e0e0e0" : "#ffffff"},
                 {"content", map({{"_c", "Text"}, {"_i", 11 + 2 * i}, {"value", "Item " + std::to_string(i)}})}}));
    return Value(std::move(v));
}

Value collection(const char* type, int n) {
    Map m{{"_c", type}, {"_i", 1}, {"controls", items(n)}};
    if (std::string(type) == "ListView")
        m.set("item_extent", 40);
    else
        m.set("runs_count", 4);
    return Value(std::move(m));
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

// Page faults the process has taken so far that needed no disk read (a fresh or returned page touched).
long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// CPU time of the whole process so far (every thread: the driver's rendering threads too), in milliseconds.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

int countWidgets(QQuickItem* item) {
    int n = qobject_cast<ControlWidget*>(item) ? 1 : 0;
    for (QQuickItem* c : item->childItems()) n += countWidgets(c);
    return n;
}

struct Page {
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    std::unique_ptr<RenderContext> context = std::make_unique<RenderContext>(engine.get());
    std::shared_ptr<BenchSession> session = std::make_shared<BenchSession>();
    ControlPtr page;
    ControlWidget* root = nullptr;

    Page() {
        window->resize(800, 600);
        window->show();
        frame();
    }
    ~Page() {
        delete root;
        page.reset();
    }
    // Shows the tree and gives the seconds to the first frame on screen.
    double show() {
        QElapsedTimer t;
        t.start();
        root = new ControlWidget(page, *context, nullptr, window->contentItem());
        root->setRootConstraints(LayoutConstraints::tight(window->size()));
        frame();
        return double(t.nsecsElapsed()) / 1e9;
    }
    double frame() { return bench::frame(*window); }
    ScrollBox* box() const {
        if (auto* l = dynamic_cast<ListViewControl*>(root->renderer())) return l->scrollable()->scrollBox();
        if (auto* g = dynamic_cast<GridViewControl*>(root->renderer())) return g->scrollable()->scrollBox();
        return nullptr;
    }
};

// From the control tree to the first frame; widgets and heap beyond the tree.
void firstFrame(benchmark::State& state, const char* type) {
    bench::app("bench_lists");
    const int n = int(state.range(0));
    double widgets = 0, heap = 0, faults = 0, processCpu = 0;
    {
        // One untimed page first: the first page in a process also pays for loading QML types and
        // compiling shaders, which would go to whichever count runs first.
        Page warm;
        warm.page = Control::fromMap(collection(type, 100), warm.session->weakRef());
        warm.show();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Page>();
        p->page = Control::fromMap(collection(type, n), p->session->weakRef());
        const std::size_t before = heapInUse();
        const long faultsBefore = minorFaults();
        const double processCpuBefore = processCpuMs();
        state.ResumeTiming();
        const double seconds = p->show();
        state.SetIterationTime(seconds);
        state.PauseTiming();
        faults += double(minorFaults() - faultsBefore);
        processCpu += processCpuMs() - processCpuBefore;
        heap = double(heapInUse()) - double(before);
        widgets = countWidgets(p->window->contentItem());
        p.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
    state.counters["heap_beyond_tree_kb"] = heap / 1024;
    // Page faults per first frame, of the whole process (the driver's rendering threads included).
    state.counters["minor_faults"] = faults / double(state.iterations());
    state.counters["process_cpu_ms"] = processCpu / double(state.iterations());
}
void BM_ListFirstFrame(benchmark::State& state) { firstFrame(state, "ListView"); }
void BM_GridFirstFrame(benchmark::State& state) { firstFrame(state, "GridView"); }
BENCHMARK(BM_ListFirstFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_GridFirstFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// One scroll step of 40 and the frame that shows it (items come and go).
void scrollFrame(benchmark::State& state, const char* type) {
    bench::app("bench_lists");
    Page p;
    p.page = Control::fromMap(collection(type, int(state.range(0))), p.session->weakRef());
    p.show();
    ScrollBox* box = p.box();
    if (!box || box->maxOffset() <= 0) {
        state.SkipWithError("does not scroll");
        return;
    }
    double offset = 0;
    for (auto _ : state) {
        offset += 40;
        if (offset > box->maxOffset()) offset = 0;
        QElapsedTimer t;
        t.start();
        box->setOffset(offset);
        const double scrolled = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(scrolled + p.frame());
    }
}
void BM_ListScrollFrame(benchmark::State& state) { scrollFrame(state, "ListView"); }
void BM_GridScrollFrame(benchmark::State& state) { scrollFrame(state, "GridView"); }
BENCHMARK(BM_ListScrollFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_GridScrollFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// "scroll_to" the last item (offset -1), then the first again; each with the frame that shows it.
void scrollToEnd(benchmark::State& state, const char* type) {
    bench::app("bench_lists");
    Page p;
    p.page = Control::fromMap(collection(type, int(state.range(0))), p.session->weakRef());
    p.show();
    bool end = false;
    for (auto _ : state) {
        end = !end;
        QElapsedTimer t;
        t.start();
        bool done = false;
        p.page->invokeMethod("scroll_to", map({{"offset", end ? -1 : 0}}), 1000, [&](InvokeResult) { done = true; });
        while (!done) QCoreApplication::processEvents();
        const double called = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(called + p.frame());
    }
    if (p.box()->offset() != 0 && p.box()->offset() != p.box()->maxOffset()) state.SkipWithError("not at an end");
}
void BM_ListScrollToLast(benchmark::State& state) { scrollToEnd(state, "ListView"); }
void BM_GridScrollToLast(benchmark::State& state) { scrollToEnd(state, "GridView"); }
BENCHMARK(BM_ListScrollToLast)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_GridScrollToLast)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
