// The whole timeline panel repainted while the playhead moves: a 10-minute
// project with 500 items (150 titles, 150 camera moves, 100 blurs, 40 audio
// clips and a 60-piece cut), its panel 1440 points wide, at zoom 1 and at
// the largest zoom (12). One iteration is one full repaint of the panel
// into an image; a frame of the interface has 16 ms.
//
//   timeline_panel_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>

#include "FakePreview.h"
#include "GuiApp.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "VirtualScheduler.h"

namespace {

constexpr double kLength = 600;

struct Project {
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;
    std::filesystem::path settingsFile =
        std::filesystem::temp_directory_path() / ("timeline-panel-bench-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
    std::unique_ptr<nimbalo::Defaults> settings;

    Project() {
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model = std::make_unique<nimbalo::AppModel>(
            nimbalo::AppModel::Services{std::move(p), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<nimbalo::Features>(*model);
        settings = std::make_unique<nimbalo::Defaults>(settingsFile);
        auto& m = *model;
        m.setFootage(ostrel::Footage::single("/clips/Long Take.mov", kLength));
        m.setSourceDuration(kLength);
        preview->durationValue = kLength;
        preview->trimEndValue = kLength;
        preview->timelineEndValue = kLength;
        preview->cardTimingValue = ostrel::CardTiming(kLength);
        std::vector<ostrel::Title> titles(150);
        for (size_t i = 0; i < titles.size(); ++i) {
            titles[i].start = 4.0 * double(i);
            titles[i].text = "Title " + std::to_string(i);
        }
        m.setTitles(titles);
        std::vector<ostrel::CameraShot> shots;
        for (int i = 0; i < 150; ++i) shots.push_back(ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, 4.0 * i + 1, 2));
        m.setShots(shots);
        std::vector<ostrel::Censor> censors(100);
        for (size_t i = 0; i < censors.size(); ++i) {
            censors[i].rect = {0.1f, 0.1f, 0.2f, 0.1f};
            censors[i].start = 6.0 * double(i);
            censors[i].end = censors[i].start + 3;
            censors[i].label = "Blur";
        }
        m.setCensors(censors);
        auto audio = m.audio();
        for (int i = 0; i < 40; ++i)
            audio.clips.push_back(ostrel::AudioClip::make("sound.m4a", i % 2 ? ostrel::AudioLane::effects : ostrel::AudioLane::music, 15.0 * i));
        m.setAudio(audio);
        ostrel::EditList cut;
        for (int i = 0; i < 60; ++i) cut.segments.push_back(ostrel::EditSegment::make(10.0 * i, 10.0 * i + 9.5));
        m.setEdits(cut);
    }
    ~Project() {
        model->tearDown();
        std::filesystem::remove(settingsFile);
    }
};

void panelRepaint(benchmark::State& state) {
    ensureApplication<QApplication>();
    Project project;
    project.model->window().setTimelineZoom(double(state.range(0)));
    nimbalo::TimelinePanel panel(*project.features, nimbalo::AxisPreview(*project.preview), *project.settings);
    panel.setFixedWidth(1440);
    panel.relayout();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        // The playhead moves a frame; the panel is drawn whole.
        t = t + 1.0 / 60 > kLength ? 0 : t + 1.0 / 60;
        project.preview->timeValue = t;
        panel.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("zoom " + std::to_string(state.range(0)) + ", 500 items, 1440 pt");
}
BENCHMARK(panelRepaint)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
