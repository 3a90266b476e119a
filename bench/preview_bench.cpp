// The live preview at its own size (1280 x 720) with one device: frames per
// second while playing (each refresh reads the recording's next frame and
// renders the scene), with the look's motion blur on and off, and the time
// from a seek while paused to the new frame rendered. The recording, a
// 3 s phone-shaped H.264 movie at 60 frames a second, is written once into
// the temporary folder.
#include <benchmark/benchmark.h>


#include <filesystem>
#include <string>

#include "BenchMovie.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 60, kFrames = 180;

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("preview-bench", {kWidth, kHeight, kFps, kFrames});
    return movie.file;
}

// Real players and renderers on a scheduler the benchmark steps, the media
// opened at once on the calling thread; no sound output.
class BenchServices : public SystemPreviewServices {
public:
    explicit BenchServices(bool blur)
        : SystemPreviewServices([] { return std::make_unique<NullAudioOutput>(); },
                                std::make_shared<fakes::VirtualScheduler>(1000), std::make_shared<InlineWorkers>()),
          blur_(blur) {}
    fakes::VirtualScheduler& stepped() { return static_cast<fakes::VirtualScheduler&>(scheduler()); }
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override {
        RenderSettings s = settings;
        if (!blur_) s.style.motionBlur = 0;
        return SystemPreviewServices::renderer(s);
    }

private:
    bool blur_;
};

void BM_PreviewPlaying(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(state.range(0) != 0);
    PreviewController preview(1280, 720, services);
    if (!fakes::finishedNow(preview.load(recording()))) return state.SkipWithError("load failed");
    for (int i = 0; i < 5; ++i) {  // the first frames build the engine's pipelines
        services->stepped().advance(1.0 / 60);
        preview.tick();
    }
    for (auto _ : state) {
        services->stepped().advance(1.0 / 60);
        preview.tick();
    }
    if (preview.error()) state.SkipWithError(preview.error()->c_str());
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel(state.range(0) ? "motion blur on" : "motion blur off");
}
BENCHMARK(BM_PreviewPlaying)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewSeekToFrame(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(true);
    PreviewController preview(1280, 720, services);
    if (!fakes::finishedNow(preview.load(recording()))) return state.SkipWithError("load failed");
    services->stepped().advance(1.0 / 60);
    preview.tick();  // the first frame builds the engine's pipelines
    preview.pause();
    int i = 0;
    for (auto _ : state) {
        // Jumps about the recording, as a click on the ruler does.
        preview.seek(0.2 + 0.7 * double(i++ % 4));
        services->stepped().settle();  // the exact frame arrives and is rendered
        benchmark::DoNotOptimize(preview.lastOutput());
    }
    if (preview.error()) state.SkipWithError(preview.error()->c_str());
}
BENCHMARK(BM_PreviewSeekToFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
