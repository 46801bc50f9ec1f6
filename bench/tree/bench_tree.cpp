// Control tree costs: building a page of 10,000 simple controls from one description, memory per
// control, and single-property patches applied to controls picked at random (looked up by id, as the
// session does).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>

#include "bench_session.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"

using namespace korvel;

namespace {

// Times a control tree at two points of its life: creation from a nested description, and later
// changes by patch. pageDescription makes the plain value that Control::fromMap turns into
// controls; makePatches prepares ids and patches that the second benchmark replays through the
// session's index. Both benchmarks declare the session before the tree, so the tree is destroyed
// first.
constexpr int kControls = 10000;
constexpr int kPatches = 100000;

// A column of Text controls with three properties each; ids 2..kControls+1.
Value pageDescription() {
    List controls;
    controls.reserve(kControls);
    for (int i = 0; i < kControls; ++i)
        controls.push_back(map(
            {{"_c", "Text"}, {"_i", i + 2}, {"value", "Item " + std::to_string(i)}, {"size", 14}, {"color", "blue"}}));
    return map({{"_c", "Column"}, {"_i", 1}, {"controls", Value(std::move(controls))}});
}

// Covers the whole process, so only the difference between two readings around the same work means
// anything.
std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_BuildTree(benchmark::State& state) {
    const Value description = pageDescription();
    double bytesPerControl = 0;
    for (auto _ : state) {
        BenchSession session;
        const std::size_t before = heapInUse();
        auto page = Control::fromMap(description, session.weakRef());
        const std::size_t after = heapInUse();
        // Each iteration overwrites the figure, so the last one is reported. The column's own
        // memory is in the difference but not in the divisor: 2,560,000 bytes would give 256 per
        // control.
        bytesPerControl = double(after - before) / double(kControls);
        benchmark::DoNotOptimize(page.get());
        // Releasing the tree is kept out of the measured time.
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kControls);
    state.counters["bytes_per_control"] = bytesPerControl;
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

struct PatchWork {
    std::vector<std::int64_t> ids;
    std::vector<Value> patches;
};

PatchWork makePatches() {
    PatchWork w;
    std::mt19937 rng(42);
    // Both bounds are inclusive and match the ids given by pageDescription, 2 to 10001, so the
    // column itself (id 1) is not picked.
    std::uniform_int_distribution<int> pick(2, kControls + 1);
    w.ids.reserve(kPatches);
    w.patches.reserve(kPatches);
    for (int i = 0; i < kPatches; ++i) {
        w.ids.push_back(pick(rng));
        // The first element is a tree index with the single node 0, the control being patched; the
        // second is one operation: code, node, key, new value.
        w.patches.push_back(list({list({0}), list({0, 0, "value", "Value " + std::to_string(i)})}));
    }
    return w;
}

// listeners: 1 gives every control one change listener, as a rendered page has.
void BM_PatchRandomControls(benchmark::State& state) {
    BenchSession session;
    auto page = Control::fromMap(pageDescription(), session.weakRef());
    std::size_t notified = 0;
    if (state.range(0))
        for (const auto& c : *page->property("controls").asList()) c.asControl()->addListener([&] { ++notified; });
    // Built before the timed loop, so making 100,000 strings and lists does not count as patching
    // cost.
    const PatchWork work = makePatches();
    for (auto _ : state) {
        for (int i = 0; i < kPatches; ++i) {
            if (auto c = session.index.get(work.ids[std::size_t(i)])) c->applyPatch(work.patches[std::size_t(i)]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPatches);
    state.counters["patch_ops_per_s"] =
        benchmark::Counter(double(state.iterations()) * kPatches, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(notified);
}
BENCHMARK(BM_PatchRandomControls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
