// Large columns: the frame time while a column of 10,000 rows (each a Row with a Text) scrolls, and the
// relayout time after a patch that changes one child's width among 1,000 or 10,000 siblings.
// Run under Xvfb: bench_layout [--benchmark_filter=...]
#include <benchmark/benchmark.h>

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
#include "controls/layout/flex_controls.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "rendering/scrolling/scrollable_control.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"

using namespace korvel;

namespace {

// A scrolling column of n rows; row i (id 2 + 2i) holds a Text (id 3 + 2i) and is 100 wide.
Value columnOfRows(int n) {
    List rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        rows.push_back(map(
            {{"_c", "Row"},
             {"_i", 2 + 2 * i},
             {"width", 100},
             {"controls", list({map({{"_c", "Text"}, {"_i", 3 + 2 * i}, {"value", "Item " + std::to_string(i)}})})}}));
    }
    return map({{"_c", "Column"}, {"_i", 1}, {"scroll", "auto"}, {"spacing", 0}, {"controls", Value(std::move(rows))}});
}

struct Page {
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    std::unique_ptr<RenderContext> context = std::make_unique<RenderContext>(engine.get());
    std::shared_ptr<BenchSession> session = std::make_shared<BenchSession>();
    ControlPtr page;
    ControlWidget* root = nullptr;

    explicit Page(int n) {
        window->resize(800, 600);
        window->show();
        page = Control::fromMap(columnOfRows(n), session->weakRef());
        root = new ControlWidget(page, *context, nullptr, window->contentItem());
        root->setRootConstraints(LayoutConstraints::tight(window->size()));
        root->flushUpdates();
        root->layoutNow();
        frame();
    }
    ~Page() {
        delete root;
        page.reset();
    }
    double frame() { return bench::frame(*window); }
    ScrollBox* box() const {
        auto* r = dynamic_cast<FlexControl*>(root->renderer());
        return r ? r->scrollable()->scrollBox() : nullptr;
    }
};

ControlWidget* findWidget(QQuickItem* item, std::int64_t id) {
    if (auto* w = qobject_cast<ControlWidget*>(item); w && w->control()->id() == id) return w;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findWidget(c, id)) return found;
    return nullptr;
}

// One scroll step (40 px) and the frame that shows it.
void BM_ScrollFrame(benchmark::State& state) {
    bench::app("bench_layout");
    Page p(int(state.range(0)));
    ScrollBox* box = p.box();
    if (!box || box->maxOffset() <= 0) {
        state.SkipWithError("column does not scroll");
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
    state.counters["max_offset"] = box->maxOffset();
}
BENCHMARK(BM_ScrollFrame)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// A patch that changes one row's width, then the relayout that follows (no frame).
void BM_RelayoutAfterWidthPatch(benchmark::State& state) {
    bench::app("bench_layout");
    const int n = int(state.range(0));
    Page p(n);
    const ControlPtr row = p.page->children("controls")[std::size_t(n / 2)];
    ControlWidget* rowWidget = findWidget(p.root, row->id());
    ScrollBox* box = p.box();
    if (!rowWidget || !box) {
        state.SkipWithError("row or scroll view not found");
        return;
    }
    double width = 100;
    for (auto _ : state) {
        width = width == 100 ? 150 : 100;
        row->update(Map{{"width", width}}, true);
        rowWidget->flushUpdates();
        // The scroll view (tight: a relayout boundary) lays out the dirty path below it.
        box->layoutNow();
    }
    if (rowWidget->width() != 100 && rowWidget->width() != 150) state.SkipWithError("width not applied");
    state.SetComplexityN(n);
}
BENCHMARK(BM_RelayoutAfterWidthPatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
