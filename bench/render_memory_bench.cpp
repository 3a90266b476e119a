// Memory of a renderer that keeps drawing one look, as the live preview
// does: heap in use and resident size after 100 and after 1,000 frames
// (motion blur over a sixtieth of a second, at most 6 sub-frames, the
// recording's surface alternating between two as the player's pool hands
// them out). A renderer that frees what each frame made levels off after
// its first frames; the difference between the two counts is what it keeps
// a frame. The software GPU's scratch memory comes and goes by tens of
// megabytes from frame to frame, so the heap is also given as the lowest it
// stood over the 20 frames up to each count (the "low" counters).
//
//   render_memory_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "BenchMemory.h"
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"

namespace {

using bench_memory::heapMB;
using bench_memory::residentMB;

std::unique_ptr<ostrel::Surface> recording(uint32_t w, uint32_t h, uint8_t shade) {
    auto s = ostrel::Surface::make(w, h);
    for (uint32_t y = 0; y < h; ++y) {
        auto row = s->row(y);
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 4 + 0] = std::byte(static_cast<uint8_t>(x));
            row[x * 4 + 1] = std::byte(static_cast<uint8_t>(y));
            row[x * 4 + 2] = std::byte{shade};
            row[x * 4 + 3] = std::byte{255};
        }
    }
    return s;
}

// args: width, height
void BM_MemoryAfterFrames(benchmark::State& state) {
    const auto w = static_cast<uint32_t>(state.range(0));
    const auto h = static_cast<uint32_t>(state.range(1));
    for (auto _ : state) {
        std::unique_ptr<ostrel::FrameRenderer> renderer;
        try {
            renderer = std::make_unique<ostrel::FrameRenderer>(ostrel::defaultRenderSettings(w, h, 590.0f / 1278.0f));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        const std::array inputs{recording(590, 1278, 200), recording(590, 1278, 90)};
        auto out = ostrel::Surface::make(w, h);
        double t = 0;
        int drawn = 0;
        double low = 0;
        const auto draw = [&](int until) {
            low = 1e12;
            for (; drawn < until; ++drawn, t += 1.0 / 60) {
                renderer->renderFrameWithBackground(t, 1.0 / 60, 6, inputs[size_t(drawn % 2)]->handle(), 0,
                                                    out->handle());
                if (drawn >= until - 20) low = std::min(low, heapMB());
            }
        };
        draw(100);
        const double heap100 = heapMB(), rss100 = residentMB(), low100 = low;
        draw(1000);
        const double heap1000 = heapMB(), rss1000 = residentMB(), low1000 = low;
        state.counters["heap100_MB"] = heap100;
        state.counters["heap1000_MB"] = heap1000;
        state.counters["heap100_low_MB"] = low100;
        state.counters["heap1000_low_MB"] = low1000;
        state.counters["rss100_MB"] = rss100;
        state.counters["rss1000_MB"] = rss1000;
        state.counters["heap_kB_per_frame"] = (heap1000 - heap100) * 1024.0 / 900.0;
    }
}

BENCHMARK(BM_MemoryAfterFrames)
    ->ArgNames({"w", "h"})
    ->Args({160, 90})
    ->Args({1280, 720})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
