// A canvas repaint while the playhead moves, with a zoom area selected and
// 20 titles on show: the overlays are laid out and drawn again each frame
// (titles measured by the renderer, the area's corners asked of the points),
// which must stay well inside a 60 Hz frame (16.7 ms); and a repaint after
// the stage moved. The stage is a plain widget: the preview's own frame is
// measured in preview_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FakeCanvasPoints.h"
#include "FakePreview.h"
#include "VirtualScheduler.h"
#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelBindings/FontSetup.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "canvas_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A canvas in a window of 1280x800 in Edit over a 30 s recording; `stage`
// stands in for the preview when given.
struct CanvasRig {
    explicit CanvasRig(QWidget* stage = nullptr) {
        model.setFootage(ostrel::Footage::single("/clips/take.mov", 30));
        model.window().setMode(nimbalo::AppMode::edit);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nimbalo::CanvasParts parts;
        parts.points = &points;
        parts.stage = stage;
        canvas = new nimbalo::CanvasView(features, parts, false);
        layout->addWidget(canvas);
        window.resize(1280, 800);
        window.show();
    }

    QApplication& app = application();  // before any widget
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    fakes::FakePreview* shown = nullptr;
    nimbalo::AppModel model{[this] {
        auto preview = std::make_unique<fakes::FakePreview>();
        shown = preview.get();
        return nimbalo::AppModel::Services{std::move(preview), &clock, nullptr, nullptr, nullptr, &workers};
    }()};
    nimbalo::Features features{model};
    fakes::FakeCanvasPoints points;
    QWidget window;
    nimbalo::CanvasView* canvas = nullptr;
    QImage frame{QSize(1280, 800), QImage::Format_ARGB32_Premultiplied};
};

void BM_CanvasRepaintWhilePlaying(benchmark::State& state) {
    CanvasRig rig;
    std::vector<ostrel::Title> titles;
    for (int i = 0; i < 20; ++i) {
        ostrel::Title t;
        t.text = "Title number " + std::to_string(i + 1);
        t.start = 0;
        t.duration = 30;
        t.x = 0.2f + 0.03f * float(i % 10);
        t.y = 0.1f + 0.04f * float(i);
        titles.push_back(t);
    }
    rig.model.setTitles(titles);
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 30);
    rig.model.setShots({zoom});
    rig.model.select(nimbalo::Selection::shot(zoom.id));
    rig.points.screenX = 0.35;
    rig.points.screenW = 0.3;

    for (auto _ : state) {
        rig.shown->timeValue = rig.shown->timeValue.value() + 1.0 / 60;
        rig.canvas->refresh();
        rig.window.render(&rig.frame);
        benchmark::DoNotOptimize(rig.frame.bits());
    }
}
BENCHMARK(BM_CanvasRepaintWhilePlaying)->Unit(benchmark::kMillisecond);

// The stage moving (the timeline grown by a lane, the window resized): the
// canvas's surface and the stage's shadow are drawn again for the new place,
// around an opaque stage as the preview is.
void BM_CanvasRepaintAsTheStageMoves(benchmark::State& state) {
    auto* stage = new QWidget;
    stage->setAttribute(Qt::WA_OpaquePaintEvent);
    CanvasRig rig(stage);
    int step = 0;
    for (auto _ : state) {
        rig.window.resize(1280, ++step % 2 ? 790 : 800);
        rig.window.render(&rig.frame);
        benchmark::DoNotOptimize(rig.frame.bits());
    }
}
BENCHMARK(BM_CanvasRepaintAsTheStageMoves)->Unit(benchmark::kMillisecond);

}  // namespace
