// Building an environment map is the engine's heaviest CPU step; it runs
// once per source (studio preset, light probe, picture).
#include <benchmark/benchmark.h>

#include "engine/envmap/EnvMap.h"
#include "engine/envmap/Hdr.h"
#include "engine/envmap/Studio.h"

#include <cstdint>
#include <string>
#include <vector>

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

// A renderer's light map from the scene's environment picture (640 x 360, as
// the picture cache keeps it): made from the bytes (argument 0), or handed
// back from the process's maps when a renderer made one from the same
// picture before (1; every later renderer of an export or a batch).
static void PictureMap(benchmark::State& state) {
    const uint32_t w = 640, h = 360;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t((i * 7) ^ (i >> 9));
    const bool shared = state.range(0) != 0;
    if (shared) benchmark::DoNotOptimize(shared_srgb8(w, h, rgba));
    for (auto _ : state) {
        if (shared) {
            benchmark::DoNotOptimize(shared_srgb8(w, h, rgba));
        } else {
            benchmark::DoNotOptimize(from_srgb8(w, h, rgba));
        }
    }
}
BENCHMARK(PictureMap)->ArgName("shared")->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
