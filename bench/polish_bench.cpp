// Refining a 30 s project through the window's real preview on the engine:
// the whole run (cuts, director, device trials, titles, backings, the final
// full review) from start to summary, and the longest stretch in which it
// held the interface thread without giving it back (the run's start up to
// its first wait, then each turn of the clock that resumed it). The
// recording, a phone-shaped H.264 movie at 10 frames a second, is written
// once into the temporary folder; the project has titles near the frame's
// edges, a brief zoom and captions set small, so most passes find work.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchMovie.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "PreviewFakes.h"

namespace {

constexpr int kWidth = 296, kHeight = 640, kFps = 10, kFrames = 300;

const std::filesystem::path& polishRecording() {
    static const bench_movie::BenchMovie movie("polish-bench", {kWidth, kHeight, kFps, kFrames});
    return movie.file;
}

void polishApplication() {
    static int argc = 1;
    static char name[] = "polish_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

struct PolishWindow {
    std::shared_ptr<fakes::VirtualScheduler> clock = std::make_shared<fakes::VirtualScheduler>(1000);
    std::shared_ptr<ostrel::PreviewController> controller;
    ostrel::InlineWorkers workers;
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;
    bool ready = false;

    PolishWindow() {
        auto services =
            std::make_shared<ostrel::SystemPreviewServices>([] { return std::make_unique<ostrel::NullAudioOutput>(); },
                                                            clock, std::make_shared<ostrel::InlineWorkers>());
        controller = std::make_shared<ostrel::PreviewController>(1280, 720, services);
        if (!fakes::finishedNow(controller->load(polishRecording()))) return;
        model = std::make_unique<nimbalo::AppModel>(
            nimbalo::AppModel::Services{std::make_unique<nimbalo::ControllerPreview>(controller), clock.get(), nullptr,
                                        nullptr, nullptr, &workers});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single(polishRecording(), 30));
        model->setSourceDuration(30);
        std::vector<ostrel::Title> titles;
        for (int i = 0; i < 4; ++i) {
            ostrel::Title t;
            t.text = "Step " + std::to_string(i + 1);
            t.start = 1 + 7.0 * i;
            t.duration = i == 2 ? 0.4 : 3;
            t.x = i % 2 ? 0.97f : 0.5f;
            t.y = 0.2f;
            titles.push_back(t);
        }
        model->setTitles(titles);
        model->setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 12, 0.5)});
        ostrel::CaptionTrack captions;
        captions.cues.push_back(ostrel::CaptionCue::make(ostrel::Uuid::random(), 2, 5, "Plan the week ahead"));
        captions.style.size = 0.02f;
        model->setCaptions(captions);
        settle();
        model->resetHistory();
        ready = !controller->error();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            clock->advance(1.0 / 60);
            controller->tick();
        }
    }
};

ostrel::Task<> polishOnce(nimbalo::Polish* polish, ostrel::CancelToken token, bool* done) {
    co_await polish->run(std::move(token));
    *done = true;
}

void BM_Polish(benchmark::State& state) {
    polishApplication();
    if (polishRecording().empty()) return state.SkipWithError("the recording could not be written");
    using Clock = std::chrono::steady_clock;
    double longestHold = 0;
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PolishWindow window;
        if (!window.ready) return state.SkipWithError("the preview did not load");
        state.ResumeTiming();
        bool done = false;
        auto held = Clock::now();
        window.model->tasks().keep(polishOnce(&window.features->polish, window.model->tasks().token(), &done));
        longestHold = std::max(longestHold, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
        for (int turns = 0; !done && turns < 600; ++turns) {
            held = Clock::now();
            window.clock->advance(1.0 / 60);
            window.controller->tick();
            longestHold = std::max(longestHold, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
        }
        if (!done) return state.SkipWithError("the run did not end");
        state.PauseTiming();
        steps = double(window.model->autoSteps().size());
        state.ResumeTiming();
    }
    state.counters["longest_hold_ms"] = longestHold;
    state.counters["named_steps"] = steps;  // 1: the run changed the project
}
BENCHMARK(BM_Polish)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
