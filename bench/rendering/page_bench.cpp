// A page of 1,000 Text controls in a View: the time to its first presented frame, against the same tree
// written as static QML (Text items in a Column) in the same run; and the time from a patch that changes 100
// of the texts to the next presented frame. Run under Xvfb: bench_page [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "bench_session.h"
#include "controls/control_renderers.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"

using namespace korvel;

namespace {

constexpr int kTexts = 1000;

// Page 1 > View 2 > Text 10 + i.
Value pageOfTexts(int n) {
    List texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts.push_back(map({{"_c", "Text"}, {"_i", 10 + i}, {"value", "Item " + std::to_string(i)}}));
    return map(
        {{"_c", "Page"},
         {"_i", 1},
         {"views", list({map({{"_c", "View"}, {"_i", 2}, {"route", "/"}, {"controls", Value(std::move(texts))}})})}});
}

QByteArray staticQml(int n) {
    QByteArray qml = "import QtQuick\nColumn {\n padding: 10\n spacing: 10\n";
    for (int i = 0; i < n; ++i) qml += " Text { text: \"Item " + QByteArray::number(i) + "\"; font.pixelSize: 14 }\n";
    qml += "}\n";
    return qml;
}

struct Window {
    QQmlEngine engine;
    QQuickWindow window;
    Window() {
        window.resize(800, 600);
        window.show();
        frame();
    }
    // Renders a frame and waits until it is on screen.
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

void BM_FirstFrame_Page1000Texts(benchmark::State& state) {
    Window& w = sharedWindow();
    for (auto _ : state) {
        auto session = std::make_shared<BenchSession>();
        auto context = std::make_unique<RenderContext>(&w.engine);
        QElapsedTimer timer;
        timer.start();
        ControlPtr page = Control::fromMap(pageOfTexts(kTexts), session->weakRef());
        auto* root = new ControlWidget(page, *context, nullptr, w.window.contentItem());
        root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
        w.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        delete root;
        page.reset();
        w.frame();
    }
}
BENCHMARK(BM_FirstFrame_Page1000Texts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstFrame_StaticQml1000Texts(benchmark::State& state) {
    Window& w = sharedWindow();
    const QByteArray qml = staticQml(kTexts);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Compiling the document counts: the page's tree also arrives at run time.
        QQmlComponent component(&w.engine);
        component.setData(qml, QUrl::fromLocalFile(QStringLiteral("/bench/Texts.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            state.SkipWithError(component.errorString().toUtf8().constData());
            return;
        }
        item->setParentItem(w.window.contentItem());
        w.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        delete item;
        w.frame();
    }
}
BENCHMARK(BM_FirstFrame_StaticQml1000Texts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PatchOf100TextsToFrame(benchmark::State& state) {
    Window& w = sharedWindow();
    auto session = std::make_shared<BenchSession>();
    RenderContext context(&w.engine);
    ControlPtr page = Control::fromMap(pageOfTexts(kTexts), session->weakRef());
    auto* root = new ControlWidget(page, context, nullptr, w.window.contentItem());
    root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
    w.frame();
    w.frame();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // One patch message: 100 texts, spread over the column, get a new value.
        std::vector<std::pair<ControlPtr, Value>> patches;
        for (int i = 0; i < 100; ++i) {
            const std::int64_t id = 10 + i * (kTexts / 100);
            patches.emplace_back(
                session->index.get(id),
                list({list({0}), list({0, 0, "value", "Changed " + std::to_string(round) + "/" + std::to_string(i)})}));
        }
        QElapsedTimer timer;
        timer.start();
        for (auto& [control, patch] : patches) control->applyPatch(patch);
        w.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    delete root;
}
BENCHMARK(BM_PatchOf100TextsToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    registerControlRenderers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
