// Cost of the scene maths of one frame without the GPU: the whole state for
// a time (rest framing with its preset sampling, pose, camera, uniforms), a
// point query, an outline, and baking a preset into keys.
#include <benchmark/benchmark.h>

#include "engine/scene/MotionBake.h"
#include "engine/scene/SceneStore.h"

namespace {

engine::SceneStore busy_scene() {
    using namespace engine;
    SceneStore s;
    s.width = 1920;
    s.height = 1080;
    s.screen_aspect = 0.46f;
    s.preset = motion::Preset::TiltSlide;
    s.style.stage = Stage::walnut;
    s.style.auto_zoom = 1;
    s.refresh_dims();
    for (int i = 0; i < 20; ++i) {
        touch::TouchTrack tr;
        tr.points = {{0.5f * i, 0.3f, 0.5f}, {0.5f * i + 0.3f, 0.4f, 0.6f}};
        s.touches.push_back(tr);
        s.censors.push_back({0.1f, 0.02f * i, 0.2f, 0.02f, 0.0, 30.0});
    }
    s.rotation_markers = {{2.0, 1.0, 90.0f, true}};
    return s;
}

}  // namespace

static void BM_SceneStateFor(benchmark::State& state) {
    const engine::SceneStore s = busy_scene();
    double t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.scene_state_for(t, s.aspect()));
        t += 1.0 / 60.0;
    }
}
BENCHMARK(BM_SceneStateFor)->Unit(benchmark::kMicrosecond);

static void BM_ScreenPoint(benchmark::State& state) {
    const engine::SceneStore s = busy_scene();
    for (auto _ : state) benchmark::DoNotOptimize(s.screen_point(1.5, 0.5f, 0.5f));
}
BENCHMARK(BM_ScreenPoint)->Unit(benchmark::kMicrosecond);

// A timeline strip asks for an outline per thumbnail.
static void BM_DeviceOutlines100(benchmark::State& state) {
    const engine::SceneStore s = busy_scene();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(s.device_outline(0.1 * i, s.aspect()));
    }
}
BENCHMARK(BM_DeviceOutlines100)->Unit(benchmark::kMillisecond);

static void BM_BakePreset(benchmark::State& state) {
    const engine::Style style;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::bake_preset(engine::motion::Preset::Float, style, 1.0f, static_cast<double>(state.range(0))));
    }
}
BENCHMARK(BM_BakePreset)->Arg(5)->Arg(60)->Unit(benchmark::kMillisecond);
