// Building device meshes: bodies are rebuilt whenever a look changes, so a
// full phone or tablet body should stay well under a frame's time.
#include <benchmark/benchmark.h>

#include "engine/geometry/Android.h"
#include "engine/geometry/Lens.h"
#include "engine/geometry/PhoneBody.h"
#include "engine/geometry/PhoneMesh.h"

using namespace engine;

namespace {

void body(benchmark::State& state, DeviceSize size, float aspect) {
    const mesh::PhoneDims d = mesh::PhoneDims::for_device(false, size, aspect, 0.15f);
    hardware::wordmark();  // fonts are read once per process, not per body
    size_t vertices = 0;
    for (auto _ : state) {
        mesh::Mesh m = mesh::phone_body_island(d, DeviceColor::black, true, {0, 0, 0});
        vertices = m.vertices.size();
        benchmark::DoNotOptimize(m);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_ProPhoneBody(benchmark::State& s) { body(s, DeviceSize::pro, 0.46f); }
void BM_AndroidBody(benchmark::State& s) { body(s, DeviceSize::android, 0.45f); }
void BM_GalaxyBody(benchmark::State& s) { body(s, DeviceSize::galaxy, 0.45f); }
void BM_TabletBody(benchmark::State& s) { body(s, DeviceSize::pro, 0.75f); }

void BM_FullLens(benchmark::State& state) {
    const auto palette = hardware::body_palette(DeviceSize::pro, DeviceColor::black, false);
    for (auto _ : state) {
        hardware::Builder b;
        b.finishes = palette;
        hardware::lens(b, hardware::LensKind::iris, palette[0], 0.074f, 0.56f, 0.3f);
        benchmark::DoNotOptimize(b.mesh);
    }
}

void BM_PhoneScreen(benchmark::State& state) {
    const mesh::PhoneDims d = mesh::PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.15f);
    for (auto _ : state) benchmark::DoNotOptimize(mesh::phone_screen(d));
}

}  // namespace

BENCHMARK(BM_ProPhoneBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AndroidBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalaxyBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhoneScreen)->Unit(benchmark::kMicrosecond);
