// The sixteen template cards of a recording, each batch from renderers of its
// own on devices of their own, as an editor that just opened draws its tray:
// every pipeline the cards need is built. Arg 1: stages specialised before the
// driver sees them; 0: the driver specialises them itself. Run with
// --benchmark_enable_random_interleaving=true to alternate them; the cpu_s
// counter is the process's processor time a batch, the rasterizer's threads
// and the pipelines built at once on the machine's threads included.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "BenchApp.h"
#include "NimbaloApp/editing/pictures/PictureSources.h"
#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "engine/gpu/SpecialisedStage.h"
#include "engine/render/KeptDevices.h"

namespace {

double process_cpu_seconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

void TemplateCards(benchmark::State& state) {
    bench_app::application("template_cards_bench");
    engine::render::keep_closed_devices(false);
    engine::gpu::set_stages_specialised_first(state.range(0) != 0);
    const std::vector<ostrel::Rgb> palette{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    const auto templates = nimbalo::templatePictures();
    const double cpu = process_cpu_seconds();
    for (auto _ : state) {
        std::unique_ptr<ostrel::ThumbnailRenderer> wide, tall;
        for (const auto& t : templates) {
            const auto aspect = t.aspect.value_or(ostrel::OutputAspect::landscape);
            const bool landscape = aspect == ostrel::OutputAspect::landscape;
            auto& r = landscape ? wide : tall;
            if (!r)
                r = landscape ? std::make_unique<ostrel::ThumbnailRenderer>(352, 198)
                              : std::make_unique<ostrel::ThumbnailRenderer>(112, 198);
            const ostrel::Style s = t.style ? t.style(ostrel::defaultStyle(), aspect, false) : ostrel::defaultStyle();
            r->configure(QImage(), palette, s);
            if (!r->image(ostrel::MotionPreset::static_, 1.0, false)) {
                state.SkipWithError("no picture");
                return;
            }
        }
    }
    state.counters["cpu_s"] = benchmark::Counter((process_cpu_seconds() - cpu) / double(state.iterations()));
    engine::gpu::set_stages_specialised_first(true);
    engine::render::keep_closed_devices(true);
}
BENCHMARK(TemplateCards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
