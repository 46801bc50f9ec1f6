// Parsing cost of the two most frequent property values: color texts and text-style maps.
// Each benchmark iteration parses 100,000 values; the reported "ns/value" counter is the cost of one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "values/color.h"
#include "values/text_style.h"

namespace {

using namespace korvel;

// Times parseColor and parseTextStyle over inputs that are built in full before the timed loop, so
// only parsing is measured. The two input builders cycle through fixed patterns by index, without
// randomness, which gives each run the same work. Both benchmarks pass every result to
// DoNotOptimize and derive their counters from iterations times kValues.
constexpr int kValues = 100000;

// A realistic mix: hex forms, palette names with shades, accents, iOS names, opacity suffixes, misses.
std::vector<std::string> colorTexts() {
    const char* forms[] = {"#ff0000",   "#80ff0000",     "0xFF00FF00", "red",          "blue200",
                           "Grey850",   "white54",       "black87",    "redaccent400", "systemblue",
                           "amber,0.5", "#123456,0.25",  "bluegrey",   "transparent",  "secondarylabel",
                           "nosuch",    "deeporange900", "tealAccent", "#fff",         "indigo50"};
    std::vector<std::string> out;
    out.reserve(kValues);
    // The 20 forms repeat in order, 5,000 times each: i = 23 gives index 3, "red". Adding a form
    // shifts the mix and makes results incomparable with earlier runs.
    for (int i = 0; i < kValues; ++i) out.emplace_back(forms[i % std::size(forms)]);
    return out;
}

std::vector<Value> textStyleMaps() {
    std::vector<Value> out;
    out.reserve(kValues);
    for (int i = 0; i < kValues; ++i) {
        // Weight and color both follow i % 2, so bold comes with red and w500 with the hex color.
        // For i = 7 the map has size 19, bold, not italic, red and decoration 7.
        out.push_back(map({{"size", 12 + i % 10},
                           {"weight", (i % 2) ? "bold" : "w500"},
                           {"italic", i % 3 == 0},
                           {"color", (i % 2) ? "red" : "#336699"},
                           {"font_family", "Roboto"},
                           {"decoration", i % 8},
                           {"letter_spacing", 0.5}}));
    }
    return out;
}

void BM_ColorTexts(benchmark::State& state) {
    const auto texts = colorTexts();
    for (auto _ : state) {
        // Without DoNotOptimize the compiler could drop a parse whose result nobody reads.
        for (const auto& t : texts) benchmark::DoNotOptimize(parseColor(std::string_view(t)));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    // The inverted rate is seconds per value: 100,000 values in 10 ms are 10 million per second,
    // so 1e-7 s, or 100 ns each.
    state.counters["ns/value"] = benchmark::Counter(double(state.iterations()) * kValues,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorTexts)->Unit(benchmark::kMillisecond);

void BM_TextStyleMaps(benchmark::State& state) {
    const auto maps = textStyleMaps();
    for (auto _ : state) {
        for (const auto& m : maps) benchmark::DoNotOptimize(parseTextStyle(m));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    state.counters["ns/value"] = benchmark::Counter(double(state.iterations()) * kValues,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextStyleMaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
