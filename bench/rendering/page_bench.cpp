// A page of 1,000 Text controls in a View: the time to its first presented frame, against the same tree
// written as static QML (Text items in a Column) in the same run; the same for 1,000 mixed controls; the
// memory a page of 10,000 mixed controls adds, per control, against the same tree as static QML (each
// memory case measured in a process of its own, see pageMemory); and the time from a patch that changes
// 100 of the texts to the next presented frame. Run under Xvfb: bench_page [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "bench_session.h"
#include "bench_window.h"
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

// The font a label shows by default (the body text style), so the static QML shapes the same glyphs.
#define QML_LABEL_FONT "font { family: \"Roboto\"; pixelSize: 14; letterSpacing: 0.25 }"

QByteArray staticQml(int n) {
    QByteArray qml = "import QtQuick\nColumn {\n padding: 10\n spacing: 10\n";
    for (int i = 0; i < n; ++i) qml += " Text { text: \"Item " + QByteArray::number(i) + "\"; " QML_LABEL_FONT " }\n";
    qml += "}\n";
    return qml;
}

// A mixed page: groups of a Container with a Text, a Row of two Texts, a Card with a Text and a Text, so
// 8 controls per group (the page and its view not counted).
constexpr int kPerGroup = 8;

Value mixedGroup(std::int64_t& id, int i) {
    auto text = [&](const std::string& value) { return map({{"_c", "Text"}, {"_i", id++}, {"value", value}}); };
    const std::string n = std::to_string(i);
    Value container = map({{"_c", "Container"}, {"_i", id++}, {"padding", 8}, {"bgcolor", "#e3f2fd"}});
    container.asMap()->set("content", text("Container " + n));
    Value row = map({{"_c", "Row"}, {"_i", id++}});
    row.asMap()->set("controls", list({text("Left " + n), text("Right " + n)}));
    Value card = map({{"_c", "Card"}, {"_i", id++}});
    card.asMap()->set("content", text("Card " + n));
    return list({container, row, card, text("Text " + n)});
}

Value mixedPage(int controls) {
    List all;
    std::int64_t id = 10;
    for (int i = 0; i < controls / kPerGroup; ++i) {
        const Value group = mixedGroup(id, i);
        for (const Value& c : *group.asList()) all.push_back(c);
    }
    return map(
        {{"_c", "Page"},
         {"_i", 1},
         {"views", list({map({{"_c", "View"}, {"_i", 2}, {"route", "/"}, {"controls", Value(std::move(all))}})})}});
}

// The same tree as static QML: a Rectangle with a Text for the Container, a Row, a rounded Rectangle for
// the Card, a Text; in a Flickable like the view's scrolling column.
QByteArray staticMixedQml(int controls) {
    QByteArray qml =
        "import QtQuick\nFlickable {\n anchors.fill: parent\n contentHeight: column.height\n"
        " Column {\n  id: column\n  padding: 10\n  spacing: 10\n";
    for (int i = 0; i < controls / kPerGroup; ++i) {
        const QByteArray n = QByteArray::number(i);
        qml +=
            "  Rectangle { color: \"#e3f2fd\"; width: 780; height: 36\n"
            "   Text { x: 8; y: 8; text: \"Container " +
            n + "\"; " QML_LABEL_FONT " } }\n";
        qml += "  Row { Text { text: \"Left " + n + "\"; " QML_LABEL_FONT " } Text { text: \"Right " + n +
               "\"; " QML_LABEL_FONT " } }\n";
        qml +=
            "  Rectangle { color: \"#f7f2fa\"; radius: 12; width: 780; height: 40\n"
            "   Text { x: 12; y: 12; text: \"Card " +
            n + "\"; " QML_LABEL_FONT " } }\n";
        qml += "  Text { text: \"Text " + n + "\"; " QML_LABEL_FONT " }\n";
    }
    qml += " }\n}\n";
    return qml;
}

// Resident memory of the process, in bytes.
double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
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

// From the page's description to its first presented frame.
// The benchmark's CPU column counts the whole iteration, the page's teardown included; the counter
// gui_cpu_ms counts the GUI thread's CPU time of the timed part only.
void pageFirstFrame(benchmark::State& state, const Value& description) {
    Window& w = sharedWindow();
    double cpu = 0;
    for (auto _ : state) {
        auto session = std::make_shared<BenchSession>();
        auto context = std::make_unique<RenderContext>(&w.engine);
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = bench::threadCpuMs();
        ControlPtr page = Control::fromMap(description, session->weakRef());
        auto* root = new ControlWidget(page, *context, nullptr, w.window.contentItem());
        root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
        w.frame();
        cpu += bench::threadCpuMs() - cpu0;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        delete root;
        page.reset();
        w.frame();
    }
    state.counters["gui_cpu_ms"] = cpu / double(state.iterations());
}

// Static QML made into items and shown: null (and the benchmark skipped) when it does not compile.
QQuickItem* showQml(benchmark::State& state, Window& w, QQmlComponent& component, const QByteArray& qml) {
    component.setData(qml, QUrl::fromLocalFile(QStringLiteral("/bench/Page.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        state.SkipWithError(component.errorString().toUtf8().constData());
        return nullptr;
    }
    item->setParentItem(w.window.contentItem());
    return item;
}

// From the QML document to its first presented frame; compiling the document counts, as the page's tree
// also arrives at run time.
void qmlFirstFrame(benchmark::State& state, const QByteArray& qml) {
    Window& w = sharedWindow();
    double cpu = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = bench::threadCpuMs();
        QQmlComponent component(&w.engine);
        QQuickItem* item = showQml(state, w, component, qml);
        if (!item) return;
        w.frame();
        cpu += bench::threadCpuMs() - cpu0;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        delete item;
        w.frame();
    }
    state.counters["gui_cpu_ms"] = cpu / double(state.iterations());
}

void BM_FirstFrame_Page1000Texts(benchmark::State& state) { pageFirstFrame(state, pageOfTexts(kTexts)); }
BENCHMARK(BM_FirstFrame_Page1000Texts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstFrame_StaticQml1000Texts(benchmark::State& state) { qmlFirstFrame(state, staticQml(kTexts)); }
BENCHMARK(BM_FirstFrame_StaticQml1000Texts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What a page of `controls` mixed controls adds to the process once shown, per control: resident memory
// and heap in use, the control tree included (the static QML has its own object tree too).
//
// Method: every memory case runs alone in a new process (this executable started again with the case's
// name in kMemoryCaseEnv), and the case in this process only reports the figures the new one measured.
// Resident memory counts the pages the allocator holds from the system; in a process where other cases
// ran first it reuses the pages they freed, so whichever case ran later looked smaller (the static QML,
// run last, showed 6.8 kB per control instead of 12.7 kB). In a process of its own each side pays its
// own one-time costs alike: the QML types and components it loads, its glyphs, the scene graph's shaders.
// The window and the engine are made, and one frame shown, before the first figure is read on both sides.
constexpr const char* kMemoryCaseEnv = "KORVEL_BENCH_MEMORY_CASE";

// Runs `name` in a new process and copies its counters into `state`; false when this process is that one
// (the caller measures).
bool ranInOwnProcess(benchmark::State& state, const QString& name) {
    if (qEnvironmentVariable(kMemoryCaseEnv) == name) return false;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kMemoryCaseEnv), name);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^") + name + QStringLiteral("/"),
                 QStringLiteral("--benchmark_format=json")});
    for (auto _ : state) {
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the memory case's own process failed");
            return true;
        }
    }
    const QJsonArray runs = QJsonDocument::fromJson(child.readAllStandardOutput())["benchmarks"].toArray();
    if (runs.isEmpty() || runs[0]["error_occurred"].toBool()) {
        state.SkipWithError("the memory case's own process gave no figures");
        return true;
    }
    const QJsonObject run = runs[0].toObject();
    for (const char* key : {"rss_per_control_bytes", "heap_per_control_bytes", "heap_tree_per_control_bytes",
                            "heap_widgets_per_control_bytes"})
        if (run.contains(QLatin1String(key))) state.counters[key] = run[QLatin1String(key)].toDouble();
    return true;
}

void pageMemory(benchmark::State& state, const char* name, const std::function<Value(int)>& make) {
    if (ranInOwnProcess(state, QString::fromLatin1(name))) return;
    Window& w = sharedWindow();
    const int n = int(state.range(0));
    double rss = 0, heap = 0, tree = 0, widgets = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double rssBefore = residentBytes();
        const double heapBefore = double(mallinfo2().uordblks);
        auto session = std::make_shared<BenchSession>();
        auto context = std::make_unique<RenderContext>(&w.engine);
        ControlPtr page = Control::fromMap(make(n), session->weakRef());
        tree = double(mallinfo2().uordblks) - heapBefore;
        auto* root = new ControlWidget(page, *context, nullptr, w.window.contentItem());
        widgets = double(mallinfo2().uordblks) - heapBefore - tree;
        root->setRootConstraints(LayoutConstraints::tight(w.window.size()));
        w.frame();
        w.frame();
        rss = residentBytes() - rssBefore;
        heap = double(mallinfo2().uordblks) - heapBefore;
        delete root;
        page.reset();
        w.frame();
    }
    state.counters["rss_per_control_bytes"] = rss / n;
    state.counters["heap_per_control_bytes"] = heap / n;
    // Of the heap: the control tree, and the widgets made (before layout and the first frame).
    state.counters["heap_tree_per_control_bytes"] = tree / n;
    state.counters["heap_widgets_per_control_bytes"] = widgets / n;
}
void BM_Memory_Page10000Mixed(benchmark::State& state) { pageMemory(state, "BM_Memory_Page10000Mixed", mixedPage); }
BENCHMARK(BM_Memory_Page10000Mixed)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
// The part the Texts alone take.
void BM_Memory_Page10000Texts(benchmark::State& state) { pageMemory(state, "BM_Memory_Page10000Texts", pageOfTexts); }
BENCHMARK(BM_Memory_Page10000Texts)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Memory_StaticQml10000Mixed(benchmark::State& state) {
    if (ranInOwnProcess(state, QStringLiteral("BM_Memory_StaticQml10000Mixed"))) return;
    Window& w = sharedWindow();
    const int n = int(state.range(0));
    const QByteArray qml = staticMixedQml(n);
    double rss = 0, heap = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double rssBefore = residentBytes();
        const double heapBefore = double(mallinfo2().uordblks);
        QQmlComponent component(&w.engine);
        QQuickItem* item = showQml(state, w, component, qml);
        if (!item) return;
        w.frame();
        w.frame();
        rss = residentBytes() - rssBefore;
        heap = double(mallinfo2().uordblks) - heapBefore;
        delete item;
        w.frame();
    }
    state.counters["rss_per_control_bytes"] = rss / n;
    state.counters["heap_per_control_bytes"] = heap / n;
}
BENCHMARK(BM_Memory_StaticQml10000Mixed)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// First frame of a page of 1,000 mixed controls, against the same tree as static QML.
void BM_FirstFrame_Page1000Mixed(benchmark::State& state) { pageFirstFrame(state, mixedPage(1000)); }
BENCHMARK(BM_FirstFrame_Page1000Mixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstFrame_StaticQml1000Mixed(benchmark::State& state) { qmlFirstFrame(state, staticMixedQml(1000)); }
BENCHMARK(BM_FirstFrame_StaticQml1000Mixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
