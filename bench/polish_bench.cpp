// Refining a 30 s project through the window's real preview on the engine:
// the whole run (cuts, director, device trials, titles, backings, the final
// full review) from start to summary, and the longest stretch in which it
// held the interface thread without giving it back. The recording, a
// phone-shaped H.264 movie at 10 frames a second, is written once into the
// temporary folder; the project has titles near the frame's edges, a brief
// zoom and captions set small, so most passes find work.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/editing/PlanOnWorkers.h"

namespace {

constexpr int kWidth = 296, kHeight = 640, kFps = 10, kFrames = 300;

const std::filesystem::path& polishRecording() {
    static const bench_movie::BenchMovie movie("polish-bench", {kWidth, kHeight, kFps, kFrames, {}});
    return movie.file;
}

struct PolishWindow : bench_window::Window {
    PolishWindow() : Window(polishRecording(), 30) {
        if (!model) return;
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
};

ostrel::Task<> polishOnce(nimbalo::Polish* polish, ostrel::CancelToken token, bool* done) {
    co_await polish->run(std::move(token));
    *done = true;
}

// Argument 0: blocking work inline, so the run never waits and all of it is
// one hold; 1: blocking work on two owned threads, as the editor runs it, so
// a hold is one piece of interface-thread work between two returns to the
// event loop (the run's start, each batch of resumptions, each clock turn,
// each preview tick); 2: the same, the director planning on the workers
// through a renderer of its own; 3: the review's checks (the closing review
// and the backings' contrast check) on the workers too, through renderers of
// their own; 4: polish's own device trials (the zoom framings, the smaller
// and the turned device, the titles', callouts' and backings' outlines) on
// the workers as well, through a renderer of the run's own, as the editor
// now runs it.
void BM_Polish(benchmark::State& state) {
    bench_window::application("polish_bench");
    if (polishRecording().empty()) return state.SkipWithError("the recording could not be written");
    using Clock = std::chrono::steady_clock;
    const bool threads = state.range(0) >= 1;
    const bool ownRenderers = state.range(0) >= 2;
    const bool reviewOnWorkers = state.range(0) >= 3;
    const bool trialsOnWorkers = state.range(0) >= 4;
    double longestHold = 0;
    double steps = 0;
    // The sentence and look of the last run through the preview (argument 3),
    // which the run with the trials on the workers must match.
    static std::optional<std::pair<std::string, ostrel::Style>> shown;
    std::optional<bool> same;
    auto timed = [&longestHold](auto&& work) {
        const auto held = Clock::now();
        work();
        longestHold = std::max(longestHold, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
    };
    for (auto _ : state) {
        state.PauseTiming();
        PolishWindow window;
        if (!window.ready) return state.SkipWithError("the preview did not load");
        if (threads) window.workers->useThreads(2);
        if (ownRenderers) nimbalo::planOnWorkers(*window.features);
        if (!reviewOnWorkers) window.features->review.probe = {};
        if (!trialsOnWorkers) window.features->polish.ports.trials = {};
        state.ResumeTiming();
        bool done = false;
        timed([&] {
            window.model->tasks().keep(polishOnce(&window.features->polish, window.model->tasks().token(), &done));
        });
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (!done && Clock::now() < deadline) {
            timed([] { QCoreApplication::processEvents(); });
            if (done) break;
            timed([&] { window.clock->advance(1.0 / 60); });
            timed([&] { window.controller->playback().tick(); });
            if (threads && !done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!done) return state.SkipWithError("the run did not end");
        state.PauseTiming();
        steps = double(window.model->autoSteps().size());
        const std::pair<std::string, ostrel::Style> made{window.features->scans.directedSummary().value_or(""),
                                                         window.model->style()};
        if (state.range(0) == 3) shown = made;
        if (state.range(0) == 4 && shown) same = same.value_or(true) && made == *shown;
        state.ResumeTiming();
    }
    state.counters["longest_hold_ms"] = longestHold;
    state.counters["named_steps"] = steps;  // 1: the run changed the project
    if (same) state.counters["same_as_preview"] = *same ? 1 : 0;
}
BENCHMARK(BM_Polish)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(3);

}  // namespace
