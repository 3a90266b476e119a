// The time axis's per-redraw costs. Zoom suggestions are worked out afresh
// on every read (the track, the chip and the panel each read them on every
// evaluation): a read over 1,000 taps and 200 camera moves in a 10-minute
// recording, and the same with the taps cut through an edit list. The ruler
// draws every tick and label of its span on each paint: a 10-minute
// recording at the timeline's largest zoom (12) in a 1,000-point panel.
//
//   timeline_axis_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "FakePreview.h"
#include "GuiApp.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "NimbaloApp/timeline/widgets/TimelineRuler.h"
#include "VirtualScheduler.h"

namespace {

constexpr double kLength = 600;

// A window over a 10-minute recording with taps every 0.6 s and camera
// moves every 3 s; `cut` adds an edit list of twenty pieces.
struct Window {
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;

    explicit Window(bool cut) {
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model = std::make_unique<nimbalo::AppModel>(
            nimbalo::AppModel::Services{std::move(p), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single("/clips/Long Take.mov", kLength));
        model->setSourceDuration(kLength);
        preview->durationValue = kLength;
        preview->trimEndValue = kLength;
        ostrel::TouchSet touches;
        for (int i = 0; i < 1000; ++i) touches.tracks.push_back(ostrel::TouchSet::tap(0.3 + 0.6 * i, 0.5f, 0.5f));
        model->setTouches(touches);
        std::vector<ostrel::CameraShot> shots;
        for (int i = 0; i < 200; ++i)
            shots.push_back(ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 3.0 * i, 0.4));
        model->setShots(shots);
        if (cut) {
            ostrel::EditList list;
            for (int i = 0; i < 20; ++i) list.segments.push_back(ostrel::EditSegment::make(30.0 * i, 30.0 * i + 25));
            model->setEdits(list);
        }
    }
    ~Window() { model->tearDown(); }
};

void zoomSuggestions(benchmark::State& state) {
    Window window(state.range(0) != 0);
    size_t found = 0;
    for (auto _ : state) {
        const auto times = window.features->suggestions.zoomSuggestions();
        found = times.size();
        benchmark::DoNotOptimize(times.data());
    }
    state.counters["suggestions"] = double(found);
    state.SetLabel(state.range(0) ? "1000 taps, 200 moves, 20-piece cut" : "1000 taps, 200 moves");
}
BENCHMARK(zoomSuggestions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void rulerPaint(benchmark::State& state) {
    ensureApplication<QGuiApplication>();
    const auto scale = nimbalo::TimelineScale::fitted(1000, double(state.range(0)), 0, kLength, 0);
    QImage surface(int(scale.surfaceWidth()) + 1, 28, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QGuiApplication::palette();
    for (auto _ : state) {
        surface.fill(Qt::transparent);
        QPainter painter(&surface);
        nimbalo::TimelineRuler::paintTicks(painter, scale, palette);
    }
    state.SetLabel("10 min at zoom " + std::to_string(state.range(0)) + ", " + std::to_string(surface.width()) +
                   " points");
}
BENCHMARK(rulerPaint)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
