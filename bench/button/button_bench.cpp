// Buttons and dialogs, run under Xvfb: the first presented frame of a page of 1,000 FilledButtons against
// the same page of 1,000 Texts in the same run (target: at most twice the texts' time), the memory a
// button adds (resident size after the page, over the texts' page, per control), and the time from the
// patch that sets a dialog's `open` to the first frame that shows it (target: under 32 ms).
// bench_button [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "bench_session.h"
#include "controls/control_renderers.h"
#include "rendering/control_widget.h"
#include "rendering/navigator/overlay_routes.h"
#include "rendering/render_context.h"
#include "session/control.h"

using namespace korvel;

namespace {

constexpr int kControls = 1000;

// Client-side property writes (a dialog's `_open`) land in the controls, as in the real session.
class WritingSession : public BenchSession {
public:
    void updateControl(std::int64_t id, const Map& props, bool, bool notify) override {
        if (auto c = index.get(id)) c->update(props, notify);
    }
};

Value page(const char* type, int n, List extra = {}) {
    List controls;
    controls.reserve(n);
    for (int i = 0; i < n; ++i) {
        const std::string text = "Item " + std::to_string(i);
        controls.push_back(std::string(type) == "Text"
                               ? map({{"_c", "Text"}, {"_i", 10 + i}, {"value", text}})
                               : map({{"_c", type}, {"_i", 10 + i}, {"content", text}, {"on_click", true}}));
    }
    for (Value& v : extra) controls.push_back(std::move(v));
    return map({{"_c", "Page"},
                {"_i", 1},
                {"views", list({map({{"_c", "View"},
                                     {"_i", 2},
                                     {"route", "/"},
                                     {"scroll", "auto"},
                                     {"controls", Value(std::move(controls))}})})}});
}

struct Window {
    QQmlEngine engine;
    QQuickWindow window;
    Window() {
        window.resize(800, 600);
        window.show();
        frame();
    }
    void frame() {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
};

Window& sharedWindow() {
    static Window* w = new Window();
    return *w;
}

// Resident memory in KiB.
long residentKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void firstFrame(benchmark::State& state, const char* type) {
    Window& w = sharedWindow();
    long memory = 0;
    for (auto _ : state) {
        auto session = std::make_shared<BenchSession>();
        auto context = std::make_unique<RenderContext>(&w.engine);
        const long before = residentKiB();
        QElapsedTimer timer;
        timer.start();
        ControlPtr p = Control::fromMap(page(type, kControls), session->weakRef());
        auto* root = new ControlWidget(p, *context, nullptr, w.window.contentItem());
        root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
        w.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        memory = residentKiB() - before;
        delete root;
        p.reset();
        w.frame();
    }
    state.counters["KiB_per_control"] = double(memory) / kControls;
}

void BM_FirstFrame_1000Texts(benchmark::State& state) { firstFrame(state, "Text"); }
void BM_FirstFrame_1000FilledButtons(benchmark::State& state) { firstFrame(state, "FilledButton"); }
BENCHMARK(BM_FirstFrame_1000Texts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_FirstFrame_1000FilledButtons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// From the patch that sets `open` to the first frame with the dialog's route on screen.
void BM_DialogOpenPatchToFrame(benchmark::State& state) {
    Window& w = sharedWindow();
    auto session = std::make_shared<WritingSession>();
    RenderContext context(&w.engine);
    List dialog{map({{"_c", "AlertDialog"},
                     {"_i", 5000},
                     {"title", "Delete?"},
                     {"content", map({{"_c", "Text"}, {"_i", 5001}, {"value", "The file goes for good."}})},
                     {"actions", list({map({{"_c", "TextButton"}, {"_i", 5002}, {"content", "Cancel"}}),
                                       map({{"_c", "TextButton"}, {"_i", 5003}, {"content", "Delete"}})})}})};
    ControlPtr p = Control::fromMap(page("Text", 50, std::move(dialog)), session->weakRef());
    auto* root = new ControlWidget(p, context, nullptr, w.window.contentItem());
    root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
    w.frame();
    ControlPtr d = session->index.get(5000);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        d->applyPatch(list({list({0}), list({0, 0, "open", true})}));
        // Frames until the route is there and has drawn once.
        for (int i = 0; i < 10; ++i) {
            w.frame();
            const auto stacks = w.window.contentItem()->findChildren<OverlayRouteStack*>();
            if (!stacks.isEmpty() && !stacks.front()->routes().empty() && stacks.front()->routes().back()->content())
                break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        d->applyPatch(list({list({0}), list({0, 0, "open", false})}));
        for (int i = 0; i < 20; ++i) w.frame();
        state.ResumeTiming();
    }
    delete root;
}
BENCHMARK(BM_DialogOpenPatchToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    registerControlRenderers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
