// One draw of the device path while a device move is posed, at the live
// preview's size (1280 x 720): the 49 points of the path and one per
// keyframe (three) asked of the real preview, then the dotted line and the
// markers painted into a picture of the canvas. The recording, a 3 s
// phone-shaped H.264 movie, is written once into the temporary folder.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "BenchMovie.h"
#include "NimbaloApp/posing/DevicePathPlan.h"
#include "NimbaloApp/posing/PreviewPosingPoints.h"
#include "NimbaloApp/posing/widgets/DevicePath.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 60, kFrames = 180;

const std::filesystem::path& pathRecording() {
    static const bench_movie::BenchMovie movie("device-path-bench", {kWidth, kHeight, kFps, kFrames});
    return movie.file;
}

// The markers' accent colour comes from the application's palette.
void pathApplication() {
    static int argc = 1;
    static char name[] = "device_path_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A device move across the frame, three keyframes.
CameraShot sweep() {
    CameraShot s = CameraShot::deviceMove(0, 3);
    s.keys.clear();
    struct Pose {
        double at;
        float yaw, panX;
    };
    for (const Pose p : {Pose{0, -20, -0.4f}, Pose{0.5, 0, 0}, Pose{1, 20, 0.4f}}) {
        CameraKeyframe k = CameraKeyframe::make(p.at);
        k.yaw = p.yaw;
        k.panX = p.panX;
        k.keyed = CameraChannels::all;
        s.keys.push_back(k);
    }
    return s;
}

void BM_DevicePathDraw(benchmark::State& state) {
    pathApplication();
    if (pathRecording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<SystemPreviewServices>([] { return std::make_unique<NullAudioOutput>(); },
                                                            std::make_shared<fakes::VirtualScheduler>(1000),
                                                            std::make_shared<InlineWorkers>());
    auto preview = std::make_shared<PreviewController>(1280, 720, services);
    if (!fakes::finishedNow(preview->load(pathRecording()))) return state.SkipWithError("load failed");
    const CameraShot shot = sweep();
    preview->pushes().setCameraShots({shot});
    preview->playback().seek(1.0);
    static_cast<fakes::VirtualScheduler&>(services->scheduler()).settle();
    nimbalo::ControllerPreview shown(preview);
    nimbalo::PreviewPosingPoints points(shown);
    const QSizeF canvas(1280, 720);
    if (nimbalo::DevicePathPlan::make(points, shot, canvas, shot.keys[1].id).line.empty())
        return state.SkipWithError("no path over the move");
    QImage picture(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        nimbalo::DevicePath::paint(painter, nimbalo::DevicePathPlan::make(points, shot, canvas, shot.keys[1].id));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DevicePathDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
