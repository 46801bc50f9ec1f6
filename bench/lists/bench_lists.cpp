// Lazy lists and grids of Containers with a Text, 1,000 against 100,000 items: the time from the page's
// control tree (the page message applied) to the first frame on screen, the widgets made and the heap
// the rendering side uses beyond the control tree; one scroll step and its frame; "scroll_to" the last
// item and its frame. The rendering side must not grow with the number of items.
//
// Every timed span runs from the call that starts the work to the frame's swap, with the layout pass
// (polish) in it, and both counts start it from the same state: the tree built and the previous page
// torn down beforehand, then the event loop left idle for a moment (see settle()). An update is
// rendered as soon as it is asked for instead of after the platform's coalescing wait, so the spans
// hold work and not a fixed wait that would dilute the ratio between the counts.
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
#include <algorithm>
#include <vector>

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

// The application of this benchmark. QT_QPA_UPDATE_IDLE_TIME=0: the platform window delivers an update
// request at once rather than 5 ms after it was asked for (read once, at the first request).
QGuiApplication* listsApp() {
    static const bool immediateUpdates = qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    (void)immediateUpdates;
    return bench::app("bench_lists");
}

// Lets the event loop run idle for a while before a timed span, the same for every item count: posted
// events, deferred deletions and update requests left over from building the page are handled, and the
// GUI thread sleeps. Building 100,000 items keeps the GUI thread busy for some 100 ms; straight after
// such a burst the kernel's scheduler lets a thread that wakes up wait behind other processes on its
// CPU (for up to a time slice) instead of running it, and the first frame waits on other threads (the
// QML loader, the driver's rasterizers) several times. On a shared machine that put a few
// milliseconds of waiting into the 100,000-item spans only; it belongs to building the tree, not to
// rendering it.
void settle(int ms = 50) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double elapsedSeconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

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

// The GUI thread's context switches so far: it waited (voluntary) or was preempted (involuntary).
std::pair<long, long> guiSwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {u.ru_nvcsw, u.ru_nivcsw};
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
        return elapsedSeconds(t);
    }
    double frame() { return bench::frame(*window); }
    ScrollBox* box() const {
        if (auto* l = dynamic_cast<ListViewControl*>(root->renderer())) return l->scrollable()->scrollBox();
        if (auto* g = dynamic_cast<GridViewControl*>(root->renderer())) return g->scrollable()->scrollBox();
        return nullptr;
    }
};

// From the control tree to the first frame; widgets and heap beyond the tree; where the time went.
void firstFrame(benchmark::State& state, const char* type) {
    listsApp();
    const int n = int(state.range(0));
    double widgets = 0, heap = 0, faults = 0, processCpu = 0, guiCpu = 0, waits = 0, preemptions = 0;
    std::vector<double> walls;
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
        settle();
        const std::size_t before = heapInUse();
        const long faultsBefore = minorFaults();
        const double processCpuBefore = processCpuMs();
        const double guiCpuBefore = bench::threadCpuMs();
        const auto [waitsBefore, preemptionsBefore] = guiSwitches();
        state.ResumeTiming();
        const double seconds = p->show();
        state.SetIterationTime(seconds);
        state.PauseTiming();
        walls.push_back(seconds * 1e3);
        guiCpu += bench::threadCpuMs() - guiCpuBefore;
        processCpu += processCpuMs() - processCpuBefore;
        faults += double(minorFaults() - faultsBefore);
        const auto [waitsAfter, preemptionsAfter] = guiSwitches();
        waits += double(waitsAfter - waitsBefore);
        preemptions += double(preemptionsAfter - preemptionsBefore);
        heap = double(heapInUse()) - double(before);
        widgets = countWidgets(p->window->contentItem());
        p.reset();
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["widgets"] = widgets;
    state.counters["heap_beyond_tree_kb"] = heap / 1024;
    // The median span: on a shared machine a few spans wait behind other processes.
    state.counters["wall_median_ms"] = median(walls);
    // CPU time per first frame: the GUI thread (building the widgets, layout, the driver's GL calls), the
    // whole process (the driver's rasterizer threads and the QML loader thread too) and the difference.
    state.counters["gui_cpu_ms"] = guiCpu / iterations;
    state.counters["process_cpu_ms"] = processCpu / iterations;
    state.counters["other_threads_cpu_ms"] = (processCpu - guiCpu) / iterations;
    // Page faults of the whole process and the GUI thread's waits and preemptions, per first frame.
    state.counters["minor_faults"] = faults / iterations;
    state.counters["gui_waits"] = waits / iterations;
    state.counters["gui_preemptions"] = preemptions / iterations;
}
void BM_ListFirstFrame(benchmark::State& state) { firstFrame(state, "ListView"); }
void BM_GridFirstFrame(benchmark::State& state) { firstFrame(state, "GridView"); }
BENCHMARK(BM_ListFirstFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_GridFirstFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// One scroll step of 40 and the frame that shows it (items come and go): from the offset's change to the
// swap, with the layout pass that builds and deletes the items.
void scrollFrame(benchmark::State& state, const char* type) {
    listsApp();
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
        p.frame();
        state.SetIterationTime(elapsedSeconds(t));
    }
}
void BM_ListScrollFrame(benchmark::State& state) { scrollFrame(state, "ListView"); }
void BM_GridScrollFrame(benchmark::State& state) { scrollFrame(state, "GridView"); }
BENCHMARK(BM_ListScrollFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_GridScrollFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// "scroll_to" the last item (offset -1), then the first again; each from the call to the swap of the
// frame that shows it.
void scrollToEnd(benchmark::State& state, const char* type) {
    listsApp();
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
        p.frame();
        state.SetIterationTime(elapsedSeconds(t));
    }
    if (p.box()->offset() != 0 && p.box()->offset() != p.box()->maxOffset()) state.SkipWithError("not at an end");
}
void BM_ListScrollToLast(benchmark::State& state) { scrollToEnd(state, "ListView"); }
void BM_GridScrollToLast(benchmark::State& state) { scrollToEnd(state, "GridView"); }
BENCHMARK(BM_ListScrollToLast)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_GridScrollToLast)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
