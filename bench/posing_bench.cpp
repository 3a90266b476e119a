// One update of the device posing overlay as the playhead moves, at the
// live preview's size (1280 x 720) with one device: the four corners of the
// device's screen outline and the gizmo's two points asked of the real
// preview, then the outline and the gizmo's geometry and hit shape built
// from them. The recording, a 3 s phone-shaped H.264 movie, is written once
// into the temporary folder.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMovie.h"
#include "NimbaloApp/posing/DevicePosing.h"
#include "NimbaloApp/posing/GizmoGeometry.h"
#include "NimbaloApp/posing/PreviewPosingPoints.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 60, kFrames = 180;

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("posing-bench", {kWidth, kHeight, kFps, kFrames});
    return movie.file;
}

void BM_PosingOverlayUpdate(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<SystemPreviewServices>([] { return std::make_unique<NullAudioOutput>(); },
                                                            std::make_shared<fakes::VirtualScheduler>(1000),
                                                            std::make_shared<InlineWorkers>());
    auto preview = std::make_shared<PreviewController>(1280, 720, services);
    if (!fakes::finishedNow(preview->load(recording()))) return state.SkipWithError("load failed");
    preview->playback().seek(1.0);
    auto& clock = static_cast<fakes::VirtualScheduler&>(services->scheduler());
    clock.settle();
    nimbalo::ControllerPreview shown(preview);
    nimbalo::PreviewPosingPoints points(shown);
    const QSizeF canvas(1280, 720);
    if (!nimbalo::DevicePosing::outline(points, canvas)) return state.SkipWithError("no outline at the playhead");
    for (auto _ : state) {
        const auto outline = nimbalo::DevicePosing::outline(points, canvas);
        const auto gizmo = nimbalo::GizmoGeometry::from(points, std::nullopt, canvas);
        benchmark::DoNotOptimize(outline);
        if (gizmo) benchmark::DoNotOptimize(gizmo->hitShape());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PosingOverlayUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
