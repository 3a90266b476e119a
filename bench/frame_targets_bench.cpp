// What a renderer pays to let go of its frames' targets and make them again:
// a frame drawn right after another of the same look, against one drawn
// right after the renderer handed its targets' pages back (each fresh page
// faulted in as the frame first touches it), and the hand-back itself. The
// three renderers of a 1280x720 preview: the full one, and the playing
// levels at one sample without the occlusion passes, full size and half.
//
//   frame_targets_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// args: width, height, msaa, occlusion (0 or 1)
void BM_FrameAfterTargetsLetGo(benchmark::State& state) {
    ostrel::RenderSettings s =
        ostrel::defaultRenderSettings(uint32_t(state.range(0)), uint32_t(state.range(1)), 590.0f / 1278.0f);
    s.msaa = uint32_t(state.range(2));
    s.occlusion = state.range(3) != 0;
    std::unique_ptr<ostrel::FrameRenderer> renderer;
    try {
        renderer = std::make_unique<ostrel::FrameRenderer>(s);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    auto input = ostrel::Surface::make(590, 1278);
    auto out = ostrel::Surface::make(s.width, s.height);
    double t = 0;
    const auto draw = [&] {
        const auto start = std::chrono::steady_clock::now();
        renderer->renderFrameWithBackground(t, 1.0 / 60, 1, input->handle(), 0, out->handle());
        t += 1.0 / 60;
        return msSince(start);
    };
    draw();
    double kept = 0, afresh = 0, handBack = 0;
    int rounds = 0;
    for (auto _ : state) {
        kept += draw();
        const auto start = std::chrono::steady_clock::now();
        renderer->releaseFrameTargets();
        handBack += msSince(start);
        afresh += draw();
        ++rounds;
    }
    state.counters["kept_frame_ms"] = kept / rounds;
    state.counters["afresh_frame_ms"] = afresh / rounds;
    state.counters["hand_back_ms"] = handBack / rounds;
}

BENCHMARK(BM_FrameAfterTargetsLetGo)
    ->ArgNames({"w", "h", "msaa", "occlusion"})
    ->Args({1280, 720, 4, 1})
    ->Args({1280, 720, 1, 0})
    ->Args({640, 360, 1, 0})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
