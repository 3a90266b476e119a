// Reading property lists whose objects are shared: one text under levels of
// lists, each holding the level below twice by reference, so every use of
// the text is a copy once read. Refused by the bytes a list builds, at once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchMemory.h"
#include "OstrelKit/simulator/PropertyList.h"

namespace {

// `levels` lists over one text of `size` bytes, in the binary form.
std::string doublingText(size_t levels, size_t size) {
    std::string b = "bplist00";
    std::vector<uint64_t> at;
    for (size_t i = 0; i < levels; ++i) {
        at.push_back(b.size());
        b += char(0xA2);
        b += char(i + 1);
        b += char(i + 1);
    }
    at.push_back(b.size());
    b += char(0x5F);
    b += char(0x12);
    for (int shift = 24; shift >= 0; shift -= 8) b += char((size >> shift) & 0xFF);
    b += std::string(size, 'x');
    const uint64_t table = b.size();
    for (uint64_t a : at)
        for (int shift = 24; shift >= 0; shift -= 8) b += char((a >> shift) & 0xFF);
    std::string trailer(32, '\0');
    trailer[6] = 4;
    trailer[7] = 1;
    for (int i = 0; i < 8; ++i) {
        trailer[size_t(8 + i)] = char(uint64_t(at.size()) >> (56 - 8 * i));
        trailer[size_t(24 + i)] = char(table >> (56 - 8 * i));
    }
    return b + trailer;
}

void readSharedText(benchmark::State& state) {
    const std::string list = doublingText(size_t(state.range(0)), size_t(state.range(1)));
    bool refused = false;
    for (auto _ : state) {
        const auto read = ostrel::PropertyList::read(list);
        refused = !read;
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = double(list.size());
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_rss_mb"] = bench_memory::peakResidentMB();
}
// 16 KB under 12 levels, 32 KB under 14, 64 KB under 16, 83 bytes under 19.
BENCHMARK(readSharedText)->Args({12, 16384})->Args({14, 32768})->Args({16, 65536})->Args({19, 83})
    ->Unit(benchmark::kMillisecond);

}  // namespace
