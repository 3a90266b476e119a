// The start screen's stage: one render of the device in the default look at
// 900x506 on the engine (lavapipe without a GPU), a new thumbnail renderer
// made for it as the start screen makes one per render. It runs on a worker,
// so its cost is the wait before the picture fades in, never a frozen window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

#include "NimbaloApp/canvas/EmptyStageRender.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace {

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "empty_stage_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

void BM_EmptyStageRender(benchmark::State& state) {
    application();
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
