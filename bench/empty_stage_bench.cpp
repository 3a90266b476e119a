// The start screen's stage: one render of the device in the default look at
// 900x506 on the engine (lavapipe without a GPU), a new thumbnail renderer
// made for it as the start screen makes one per render. It runs on a worker,
// so its cost is the wait before the picture fades in, never a frozen window.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "NimbaloApp/canvas/EmptyStageRender.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace {

void BM_EmptyStageRender(benchmark::State& state) {
    bench_app::application("empty_stage_bench");
    nimbalo::EmptyStageRender::Key key;
    key.style = ostrel::defaultStyle();
    key.aspect = ostrel::OutputAspect::landscape;
    key.palette = {{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    for (auto _ : state) {
        auto picture = nimbalo::EmptyStageRender::render(key, {});
        if (!picture || picture->size() != QSize(900, 506)) {
            state.SkipWithError("no picture");
            break;
        }
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_EmptyStageRender)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
