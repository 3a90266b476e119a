// Frames per second of a renderer with the default look: a recording on the
// device in its lit scene with the default motion, written into a caller
// surface, at 720p and 1080p, single and motion-blurred. On whatever GPU the
// engine picks (KESTRUNE_GPU=software forces the software renderer).
#include <benchmark/benchmark.h>

#include <memory>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"

namespace {

std::unique_ptr<ostrel::Surface> recording(uint32_t w, uint32_t h) {
    auto s = ostrel::Surface::make(w, h);
    for (uint32_t y = 0; y < h; ++y) {
        auto row = s->row(y);
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 4 + 0] = std::byte(static_cast<uint8_t>(x));
            row[x * 4 + 1] = std::byte(static_cast<uint8_t>(y));
            row[x * 4 + 2] = std::byte{200};
            row[x * 4 + 3] = std::byte{255};
        }
    }
    return s;
}

// args: width, height, most sub-frames
void BM_RenderFrame(benchmark::State& state) {
    const auto w = static_cast<uint32_t>(state.range(0));
    const auto h = static_cast<uint32_t>(state.range(1));
    const auto samples = static_cast<uint32_t>(state.range(2));
    std::unique_ptr<ostrel::FrameRenderer> renderer;
    try {
        renderer = std::make_unique<ostrel::FrameRenderer>(ostrel::defaultRenderSettings(w, h, 1179.0f / 2556.0f));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    auto in = recording(590, 1278);
    auto out = ostrel::Surface::make(w, h);
    double t = 1.0;
    for (auto _ : state) {
        renderer->renderFrameBlurred(t, 1.0 / 60, samples, in->handle(), out->handle());
        t += 1.0 / 60;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RenderFrame)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 720, 6})
    ->Args({1920, 1080, 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
