// The event row's bars are rebuilt on every layout of the timeline (the
// row, its labels and the panel each read them): a build over 500 items, 100
// of them blur areas cut by an edit list of twenty pieces, with a selected
// custom move showing its keyframe lanes.
//
//   event_rows_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <memory>

#include "FakePreview.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/EventRows.h"
#include "VirtualScheduler.h"

namespace {

constexpr double kLength = 600;

struct EventWindow {
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;

    EventWindow() {
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model = std::make_unique<nimbalo::AppModel>(
            nimbalo::AppModel::Services{std::move(p), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single("/clips/Long Take.mov", kLength));
        model->setSourceDuration(kLength);
        ostrel::EditList list;
        for (int i = 0; i < 20; ++i) list.segments.push_back(ostrel::EditSegment::make(30.0 * i, 30.0 * i + 25));
        model->setEdits(list);
        preview->durationValue = list.duration();
        preview->trimEndValue = list.duration();

        std::vector<ostrel::Title> titles;
        std::vector<ostrel::Callout> callouts;
        ostrel::CaptionTrack captions;
        std::vector<ostrel::CameraShot> shots;
        std::vector<ostrel::DeviceRotation> rotations;
        std::vector<ostrel::Censor> censors;
        for (int i = 0; i < 100; ++i) {
            ostrel::Title t;
            t.text = "Title " + std::to_string(i) + "\nsecond line";
            t.start = 5.0 * i;
            t.duration = 3;
            titles.push_back(t);
            ostrel::Callout c;
            c.start = 5.0 * i + 1;
            c.duration = 2.5;
            callouts.push_back(c);
            ostrel::CaptionCue cue;
            cue.start = 5.0 * i;
            cue.end = 5.0 * i + 4.5;
            cue.text = "Caption " + std::to_string(i);
            captions.cues.push_back(cue);
            auto kind = i % 4 == 0 ? ostrel::CameraMoveKind::keyframes : ostrel::CameraMoveKind::pushIn;
            shots.push_back(ostrel::CameraShot::make(kind, 5.0 * i + 0.5, 2));
            ostrel::Censor censor;
            censor.rect = {0.1f, 0.1f * float(i % 5), 0.2f, 0.05f};
            censor.start = 5.5 * i;
            censor.end = 5.5 * i + (i % 3 == 0 ? 9 : 1);
            censor.label = i % 2 ? "Email" : "Area";
            censors.push_back(censor);
        }
        for (int i = 0; i < 50; ++i) {
            ostrel::DeviceRotation r;
            r.at = 10.0 * i;
            rotations.push_back(r);
        }
        model->setTitles(titles);
        model->setCallouts(callouts);
        model->setCaptions(captions);
        model->setShots(shots);
        model->setRotationMarkers(rotations);
        model->setCensors(censors);
        model->select(nimbalo::Selection::shot(shots[0].id));
    }
    ~EventWindow() { model->tearDown(); }
};

void BM_EventRows(benchmark::State& state) {
    EventWindow w;
    size_t bars = 0;
    for (auto _ : state) {
        auto events = nimbalo::EventRows::events(*w.model, *w.preview);
        bars = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["bars"] = double(bars);
}
BENCHMARK(BM_EventRows)->Unit(benchmark::kMicrosecond);

}  // namespace
