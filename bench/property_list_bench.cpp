// Reading property lists whose objects are shared: one text under levels of
// lists, each holding the level below twice by reference, so every use of
// the text is a copy once read. Refused by the bytes a list builds, at once.
// And one dictionary of many distinct keys, every value true, in each form:
// its time grows with its size, not with the square of its keys.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchMemory.h"
#include "ManyKeysList.h"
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

// Forms: 0 binary, 1 XML, 2 text.
void readManyKeys(benchmark::State& state) {
    const size_t keys = size_t(state.range(1));
    const std::string list = fixtures::manyKeysList(fixtures::ListForm(state.range(0)), keys);
    size_t read = 0;
    for (auto _ : state) {
        const auto value = ostrel::PropertyList::read(list);
        read = value ? value->size() : 0;
        benchmark::DoNotOptimize(value);
    }
    state.counters["keys"] = double(read);
    state.counters["mb"] = double(list.size()) / 1e6;
    state.counters["peak_rss_mb"] = bench_memory::peakResidentMB();
}
// 10,000 to 160,000 keys in each form, and the XML list of 300,000 keys
// (8.2 MB, inside the 8 MiB an app's information list may be).
BENCHMARK(readManyKeys)
    ->ArgsProduct({{0, 1, 2}, {10000, 40000, 160000}})
    ->Args({1, 300000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
