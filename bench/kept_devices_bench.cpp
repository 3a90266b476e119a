// Renderers opened one after another, as an editor opens its previews,
// stills, look cards and export renderers: each closed engine's device and
// pipelines kept for the next, against every engine opening and compiling its
// own, and against engines on the shared device beside an open preview. Run
// with --benchmark_enable_random_interleaving=true to alternate them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "engine/render/Engine.h"
#include "engine/render/KeptDevices.h"

namespace {

double process_cpu_seconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

engine::EngineConfig preview_config() {
    engine::EngineConfig c;
    c.width = 1280;
    c.height = 720;
    c.screen_aspect = 0.46f;
    return c;
}

// Arg 1: closed devices kept; 0: none; 2: on the shared device.
void OpenAndCloseARenderer(benchmark::State& state) {
    setenv("KESTRUNE_GPU", "software", 0);
    engine::render::keep_closed_devices(state.range(0) == 1);
    const auto use = state.range(0) == 2 ? engine::render::DeviceUse::shared : engine::render::DeviceUse::own;
    // One opened first, as the editor's preview is: kept devices start from
    // it, and it stays open beside the shared ones.
    std::unique_ptr<engine::Engine> preview;
    if (auto first = engine::Engine::create(preview_config(), use); first.ok() && use == engine::render::DeviceUse::shared)
        preview = std::move(*first);
    const double cpu = process_cpu_seconds();
    for (auto _ : state) {
        auto e = engine::Engine::create(preview_config(), use);
        if (!e.ok()) state.SkipWithError(e.error().display().c_str());
    }
    state.counters["cpu_s"] = benchmark::Counter((process_cpu_seconds() - cpu) / double(state.iterations()));
    engine::render::keep_closed_devices(true);
}
BENCHMARK(OpenAndCloseARenderer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
