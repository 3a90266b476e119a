// Time to draw the built-in device frames: every listed frame (80 pictures,
// landscape ones included), and each model alone in its default colour.
#include <benchmark/benchmark.h>

#include "engine/frames/FramePicture.h"

using namespace engine::frames;

static void BM_DrawAllBuiltinFrames(benchmark::State& state) {
    const auto list = listing();
    uint64_t pixels = 0;
    for (auto _ : state) {
        for (const ListedFrame& f : list) {
            const FramePicture p = draw(f.model, f.color, f.landscape);
            pixels += uint64_t{p.width} * p.height;
            benchmark::DoNotOptimize(p.rgba.data());
        }
    }
    state.counters["frames"] = static_cast<double>(list.size());
    state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawAllBuiltinFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_DrawModel(benchmark::State& state) {
    const auto model = static_cast<FrameModel>(state.range(0));
    const FrameModelInfo& info = model_info(model);
    for (auto _ : state) {
        const FramePicture p = draw(model, info.colors.front(), false);
        benchmark::DoNotOptimize(p.rgba.data());
    }
    state.SetLabel(std::string(info.id));
}
BENCHMARK(BM_DrawModel)->DenseRange(0, model_count - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
