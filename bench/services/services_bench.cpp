// Services: the GUI-thread work of one window update pass that changes one of the window's properties
// (the rest unchanged), against a pass that changes nothing; and the preferences store with 10,000 keys:
// set then read back, and the first read (load) of the file at start-up.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "bench_session.h"
#include "plugin_registry.h"
#include "preferences_store.h"
#include "services/service_hooks.h"
#include "services/window_service.h"
#include "session/control.h"
#include "window_manager_plugin.h"

namespace {

using namespace korvel;

// A shown window under the window manager plugin and a page with a "window" control with all 36 window
// properties set.
struct WindowFixture {
    // Runs in full before a benchmark's timed loop starts. The registry gets the window first,
    // then the plugin, and only after that is the service made, so both are in place when the
    // service first runs.
    WindowFixture() {
        window.resize(800, 600);
        window.show();
        plugins::PluginRegistry::instance().setWindow(&window);
        plugins::registerWindowManagerPlugin(plugins::PluginRegistry::instance().registrarFor("window_manager"));
        page = Control::fromMap(map({{"_c", "Page"},
                                     {"_i", 1},
                                     {"title", "Bench"},
                                     {"window", map({{"_c", "Window"},
                                                     {"_i", 2},
                                                     {"bgcolor", "#ffffff"},
                                                     {"width", 800},
                                                     {"height", 600},
                                                     {"min_width", 200},
                                                     {"min_height", 150},
                                                     {"max_width", 2000},
                                                     {"max_height", 1500},
                                                     {"top", 40},
                                                     {"left", 60},
                                                     {"opacity", 1.0},
                                                     {"aspect_ratio", 1.5},
                                                     {"brightness", "light"},
                                                     {"minimizable", true},
                                                     {"maximizable", true},
                                                     {"full_screen", false},
                                                     {"movable", true},
                                                     {"resizable", true},
                                                     {"always_on_top", false},
                                                     {"always_on_bottom", false},
                                                     {"prevent_close", false},
                                                     {"minimized", false},
                                                     {"maximized", false},
                                                     {"alignment", map({{"x", 0}, {"y", 0}})},
                                                     {"badge_label", ""},
                                                     {"icon", "icon.png"},
                                                     {"shadow", true},
                                                     {"visible", true},
                                                     {"focused", true},
                                                     {"frameless", false},
                                                     {"title_bar_hidden", false},
                                                     {"title_bar_buttons_hidden", false},
                                                     {"progress_bar", 0.5},
                                                     {"skip_task_bar", false},
                                                     {"ignore_mouse_events", false},
                                                     {"on_event", true}})}}),
                                session);
        // The benchmarks keep this handle because the service is built on the same control: a
        // property written through it is what the next runPass() compares.
        windowControl = page->child("window", false);
        service = std::make_shared<WindowService>(windowControl);
        // The start-up work on the full set of properties is done here, and the events it queued
        // are handled, so that the timed passes begin from a settled window and do not pay for it.
        service->init();
        service->flush();
        QCoreApplication::processEvents();
    }
    // The service is disposed while its plugin is still registered. The body runs before any
    // member is destroyed, so the window, the controls and the session are all still alive at this
    // point.
    ~WindowFixture() {
        service->dispose();
        plugins::PluginRegistry::instance().remove("window_manager");
    }
    // Declared first and so destroyed last, after the service, the controls and the window. Its
    // initializer also runs before the constructor body, which passes it to Control::fromMap.
    std::shared_ptr<BenchSession> session = std::make_shared<BenchSession>();
    QQuickWindow window;
    ControlPtr page, windowControl;
    std::shared_ptr<WindowService> service;
};

// The counter makes every pass see a new value: the label starts empty, then becomes "1", "2" and
// so on. A constant would differ only in the first iteration, and the rest would measure a pass
// without a change. Building the string and storing it are part of the measured time.
void BM_WindowPassOneChange(benchmark::State& state) {
    WindowFixture f;
    int i = 0;
    for (auto _ : state) {
        // The badge label: one property that reaches the desktop, the 35 others compared and left alone.
        f.windowControl->mutableProperties().set("badge_label", std::to_string(++i));
        f.service->runPass();
    }
    // Handles what the passes left in the event queue while the fixture still exists, and outside
    // the timed loop.
    QCoreApplication::processEvents();
}
BENCHMARK(BM_WindowPassOneChange)->Unit(benchmark::kMicrosecond);

// The title is a property of the page, not of the window control, so the change is written there:
// "Bench" becomes "Bench 1", then "Bench 2".
void BM_WindowPassTitle(benchmark::State& state) {
    WindowFixture f;
    int i = 0;
    for (auto _ : state) {
        f.page->mutableProperties().set("title", "Bench " + std::to_string(++i));
        f.service->runPass();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_WindowPassTitle)->Unit(benchmark::kMicrosecond);

// The floor for the two benchmarks above: what they take beyond this is the cost of the change
// itself.
void BM_WindowPassNoChange(benchmark::State& state) {
    WindowFixture f;
    for (auto _ : state) f.service->runPass();
}
BENCHMARK(BM_WindowPassNoChange)->Unit(benchmark::kMicrosecond);

constexpr int kKeys = 10000;

// The item number keeps the keys distinct although the section repeats every 97 keys: 5 gives
// "app.settings/section 5//item.5" and 102 gives "app.settings/section 5//item.102".
QString key(int i) { return QStringLiteral("app.settings/section %1//item.%2").arg(i % 97).arg(i); }

// Each iteration starts from an empty directory, so no keys carry over. Creating and removing the
// directory is timed too. The store is declared after the directory and is therefore destroyed
// before it.
void BM_Preferences10kSetThenGet(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        plugins::PreferencesStore store(dir.filePath("preferences.json"));
        for (int i = 0; i < kKeys; ++i) store.set(key(i), QStringLiteral("value %1").arg(i));
        std::size_t found = 0;
        // Adds 1 for each key that has a value, so the total equals kKeys only if none is missing.
        // The reads come before flush() and so do not wait for it.
        for (int i = 0; i < kKeys; ++i) found += store.get(key(i)).has_value();
        if (found != kKeys) state.SkipWithError("lost keys");
        store.flush();
    }
    // One item is a key both set and read back, so 3 iterations count as 30,000 items.
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Preferences10kSetThenGet)->Unit(benchmark::kMillisecond);

void BM_Preferences10kLoad(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    {
        // The inner scope flushes and destroys the writing store before timing starts, so the loop
        // finds a finished file.
        plugins::PreferencesStore store(path);
        for (int i = 0; i < kKeys; ++i) store.set(key(i), QStringLiteral("value %1").arg(i));
        store.flush();
    }
    for (auto _ : state) {
        // A new store each time, since one that had already read the file could answer from
        // memory.
        plugins::PreferencesStore store(path);
        // Looking up a key from the middle, number 5000 in section 53, makes the store read the
        // file even if its constructor does not, and shows that the content arrived.
        if (!store.contains(key(kKeys / 2))) state.SkipWithError("key missing after load");
    }
}
BENCHMARK(BM_Preferences10kLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any fixture creates its window, and outlives all the benchmarks. Qt takes
    // its own options out of argv first, and the benchmark library then parses what is left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
