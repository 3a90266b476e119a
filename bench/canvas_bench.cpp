// A canvas repaint while the playhead moves, with a zoom area selected and
// 20 titles on show: the overlays are laid out and drawn again each frame
// (titles measured by the renderer, the area's corners asked of the points),
// which must stay well inside a 60 Hz frame (16.7 ms). The stage is a plain
// widget: the preview's own frame is measured in preview_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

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

void BM_CanvasRepaintWhilePlaying(benchmark::State& state) {
    application();
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    auto preview = std::make_unique<fakes::FakePreview>();
    fakes::FakePreview* shown = preview.get();
    nimbalo::AppModel model(nimbalo::AppModel::Services{std::move(preview), &clock, nullptr, nullptr, nullptr, &workers});
    nimbalo::Features features(model);
    model.setFootage(ostrel::Footage::single("/clips/take.mov", 30));
    model.window().setMode(nimbalo::AppMode::edit);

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
    model.setTitles(titles);
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 30);
    model.setShots({zoom});
    model.select(nimbalo::Selection::shot(zoom.id));

    fakes::FakeCanvasPoints points;
    points.screenX = 0.35;
    points.screenW = 0.3;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    nimbalo::CanvasParts parts;
    parts.points = &points;
    auto* canvas = new nimbalo::CanvasView(features, parts, false);
    layout->addWidget(canvas);
    window.resize(1280, 800);
    window.show();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state) {
        shown->timeValue = shown->timeValue.value() + 1.0 / 60;
        canvas->refresh();
        window.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_CanvasRepaintWhilePlaying)->Unit(benchmark::kMillisecond);

}  // namespace
