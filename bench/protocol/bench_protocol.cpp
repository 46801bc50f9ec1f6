// Decoding a page description: whole-buffer against msgpack-cxx on the same bytes, and the same data arriving
// in 4 KiB chunks through the streaming deserializer (should cost about the same per byte at every size).
// allocs_per_control counts the heap allocations (operator new) of one decode, divided by the number of
// controls in the page (msgpack-cxx allocates its zone with malloc, which this does not see).
//
// glibc's heap is told once, before anything runs, to keep the memory it has (no trimming, no mmap for
// chunks under 32 MiB). Left to its defaults, whether a case finds its pages still mapped or faults them in
// again depends on what ran before it: msgpack-cxx's zone measured 0.8 or 2.2 ms at 1 MB and 82 or 300 ms at
// 100 MB from one run to the next. Both sides run with the same setting. Every case also decodes once before
// it is timed: the first decode of a large page in a process faults in its memory (some 0.6 GB at 100 MB on
// either side), and with a short --benchmark_min_time (bench/run.sh) that one cold iteration was all that
// was measured (Google Benchmark 1.7's warm-up did not run then).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <map>
#include <msgpack.hpp>
#include <new>

#include "protocol/korvel_msgpack.h"
#include "protocol/streaming_msgpack_deserializer.h"

using namespace korvel;

namespace {
std::atomic<std::size_t> gAllocations{0};

void* counted(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = std::size_t(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t a) { return countedAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return countedAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr std::size_t kMB = 1 << 20;
constexpr std::size_t kChunk = 4096;

// One control with its children: the kind of map a page description is made of.
Value control(int& id, int depth) {
    static const char* types[] = {"Text", "ElevatedButton", "Container", "TextField", "Icon"};
    Map m;
    const int self = id++;
    m.set("_c", depth > 0 ? (self % 2 ? "Column" : "Row") : types[self % 5]);
    m.set("_i", self);
    m.set("value", "Label number " + std::to_string(self) + " with some more words in it");
    m.set("size", 14.0 + self % 7);
    m.set("color", "#ff336699");
    m.set("expand", self % 3 == 0);
    m.set("padding", map({{"left", 8}, {"top", 4}, {"right", 8}, {"bottom", 4}}));
    if (depth > 0) {
        List children;
        for (int i = 0; i < 5; ++i) children.push_back(control(id, depth - 1));
        m.set("controls", Value(std::move(children)));
    }
    return Value(std::move(m));
}

// [1, {"session_id": ..., "page_patch": {"views": [view, view, ...]}, "error": nil}], at least `size` bytes.
const std::vector<std::uint8_t>& pageOfSize(std::size_t size) {
    static std::map<std::size_t, std::vector<std::uint8_t>> cache;
    auto& bytes = cache[size];
    if (!bytes.empty()) return bytes;
    int id = 1;
    const auto view = KorvelMsgpackEncoder::encode(
        map({{"_c", "View"}, {"_i", 0}, {"route", "/"}, {"controls", list({control(id, 3), control(id, 3)})}}));
    const std::size_t views = (size + view.size() - 1) / view.size();
    // Written piece by piece so that the view is encoded once however large the page is.
    auto put = [&](const std::vector<std::uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); };
    bytes = {0x92, 0x01, 0x83};
    put(KorvelMsgpackEncoder::encode(Value("session_id")));
    put(KorvelMsgpackEncoder::encode(Value("s1")));
    put(KorvelMsgpackEncoder::encode(Value("page_patch")));
    bytes.push_back(0x81);
    put(KorvelMsgpackEncoder::encode(Value("views")));
    bytes.push_back(0xDD);
    for (int shift : {24, 16, 8, 0}) bytes.push_back(std::uint8_t(views >> shift));
    for (std::size_t i = 0; i < views; ++i) put(view);
    put(KorvelMsgpackEncoder::encode(Value("error")));
    bytes.push_back(0xC0);
    return bytes;
}

// Maps with a "_c" (control type) key.
std::size_t countControls(const Value& v) {
    std::size_t n = 0;
    if (v.isList()) {
        for (const Value& e : *v.asList()) n += countControls(e);
    } else if (v.isMap()) {
        if (v.asMap()->contains("_c")) ++n;
        for (const auto& [k, e] : *v.asMap()) n += countControls(e);
    }
    return n;
}

// Allocations of one decode of `bytes` by `decode`, per control of the decoded page.
template <class Decode>
void reportAllocations(benchmark::State& state, const std::vector<std::uint8_t>& bytes, Decode decode) {
    const std::size_t before = gAllocations.load();
    Value v = decode(bytes);
    const std::size_t allocations = gAllocations.load() - before;
    state.counters["allocs_per_control"] = double(allocations) / double(countControls(v));
}

Value decodeWhole(const std::vector<std::uint8_t>& bytes) { return KorvelMsgpackDecoder::decode(bytes); }

void BM_DecodeWhole(benchmark::State& state) {
    const auto& bytes = pageOfSize(std::size_t(state.range(0)) * kMB);
    decodeWhole(bytes);
    for (auto _ : state) {
        Value v = KorvelMsgpackDecoder::decode(bytes);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    reportAllocations(state, bytes, decodeWhole);
}

void BM_MsgpackCxxUnpack(benchmark::State& state) {
    const auto& bytes = pageOfSize(std::size_t(state.range(0)) * kMB);
    msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (auto _ : state) {
        msgpack::object_handle oh = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        benchmark::DoNotOptimize(oh.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}

// The value of `bytes` given to `d` in 4 KiB chunks.
Value decodeChunked(StreamingMsgpackDeserializer& d, const std::vector<std::uint8_t>& bytes) {
    std::vector<Value> out;
    for (std::size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        d.addChunk(bytes.data() + pos, std::min(kChunk, bytes.size() - pos));
        d.decodeMessages(out);
    }
    return out.empty() ? Value() : out.front();
}

// One deserializer for all iterations, as a channel keeps one for its connection.
void BM_DecodeChunked(benchmark::State& state) {
    const auto& bytes = pageOfSize(std::size_t(state.range(0)) * kMB);
    StreamingMsgpackDeserializer d;
    decodeChunked(d, bytes);
    for (auto _ : state) {
        std::vector<Value> out;
        for (std::size_t pos = 0; pos < bytes.size(); pos += kChunk) {
            d.addChunk(bytes.data() + pos, std::min(kChunk, bytes.size() - pos));
            d.decodeMessages(out);
        }
        if (out.size() != 1) state.SkipWithError("message not decoded");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    reportAllocations(state, bytes, [&d](const std::vector<std::uint8_t>& b) { return decodeChunked(d, b); });
}

// Whole-buffer decoding without the time to free the decoded tree.
void BM_DecodeWholeWithoutFree(benchmark::State& state) {
    const auto& bytes = pageOfSize(std::size_t(state.range(0)) * kMB);
    decodeWhole(bytes);
    for (auto _ : state) {
        Value v = KorvelMsgpackDecoder::decode(bytes);
        benchmark::DoNotOptimize(v);
        state.PauseTiming();
        v = Value();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}

// Freeing a decoded tree alone (its last holder lets go).
void BM_FreeDecoded(benchmark::State& state) {
    const auto& bytes = pageOfSize(std::size_t(state.range(0)) * kMB);
    decodeWhole(bytes);
    for (auto _ : state) {
        state.PauseTiming();
        Value v = KorvelMsgpackDecoder::decode(bytes);
        state.ResumeTiming();
        v = Value();
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}

void BM_Encode(benchmark::State& state) {
    const Value v = KorvelMsgpackDecoder::decode(pageOfSize(std::size_t(state.range(0)) * kMB));
    std::size_t size = 0;
    for (auto _ : state) {
        auto out = KorvelMsgpackEncoder::encode(v);
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * size));
}

}  // namespace

BENCHMARK(BM_DecodeWhole)->Arg(1)->Arg(10)->Arg(100)->MinWarmUpTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWholeWithoutFree)->Arg(1)->Arg(10)->Arg(100)->MinWarmUpTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeDecoded)->Arg(1)->Arg(10)->Arg(100)->MinWarmUpTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgpackCxxUnpack)->Arg(1)->Arg(10)->Arg(100)->MinWarmUpTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeChunked)->Arg(1)->Arg(10)->Arg(100)->MinWarmUpTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
