// Building an environment map is the engine's heaviest CPU step; it runs
// once per source (studio preset, light probe, picture).
#include <benchmark/benchmark.h>

#include "engine/envmap/EnvMap.h"
#include "engine/envmap/Hdr.h"
#include "engine/envmap/Studio.h"

using namespace engine::envmap;

static void StudioBase(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(studio_base(Studio::soft));
}
BENCHMARK(StudioBase)->Unit(benchmark::kMillisecond);

static void BuildLevels(benchmark::State& state) {
    const Level base = studio_base(Studio::ring);
    for (auto _ : state) benchmark::DoNotOptimize(build(base));
}
BENCHMARK(BuildLevels)->Unit(benchmark::kMillisecond);

static void DecodeRunLengthProbe(benchmark::State& state) {
    // 2048 x 1024 probe, every scanline run-length coded.
    const uint32_t w = 2048, h = 1024;
    std::string head =
        "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(h) + " +X " + std::to_string(w) + "\n";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    for (uint32_t y = 0; y < h; ++y) {
        bytes.insert(bytes.end(), {2, 2, uint8_t(w >> 8), uint8_t(w & 0xFF)});
        for (int c = 0; c < 4; ++c) {
            for (uint32_t x = 0; x < w; x += 16)
                bytes.insert(bytes.end(), {128 + 16, uint8_t(c == 3 ? 130 : (x + y) & 0xFF)});
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(decode_rgbe(bytes));
}
BENCHMARK(DecodeRunLengthProbe)->Unit(benchmark::kMillisecond);
