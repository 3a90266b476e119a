// The automatic director on the window's real preview over the engine: one
// whole run of applyDirector (baseline, candidate and every refinement pass,
// each sweeping the device outline over the video) for a 30 s phone
// recording with eight taps and two titles. It runs on the interface thread
// and holds it for its whole length, so the figure is how long the editor
// stands still when the camera is directed. BM_Direct runs the same project
// both ways in one program and reports the interface thread's longest hold:
// argument 0 plans through the preview on the interface thread (as before),
// 1 plans on two owned threads through a renderer of the director's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/editing/PlanOnWorkers.h"

namespace {

constexpr int kWidth = 296, kHeight = 640, kFps = 10, kFrames = 300;

const std::filesystem::path& directedRecording() {
    static const bench_movie::BenchMovie movie("director-bench", {kWidth, kHeight, kFps, kFrames, {}});
    return movie.file;
}

struct DirectedWindow : bench_window::Window {
    DirectedWindow() : Window(directedRecording(), 30) {
        if (!model) return;
        model->setSourceDuration(30);
        ostrel::TouchSet touches;
        for (int i = 0; i < 8; ++i)
            touches.tracks.push_back(ostrel::TouchSet::tap(2 + 3.4 * i, 0.2f + 0.08f * float(i), 0.3f + 0.05f * float(i)));
        model->setTouches(touches);
        std::vector<ostrel::Title> titles;
        for (int i = 0; i < 2; ++i) {
            ostrel::Title t;
            t.text = i == 0 ? "Plan your week" : "Share it";
            t.start = 1 + 15.0 * i;
            t.duration = 3;
            t.y = 0.15f;
            titles.push_back(t);
        }
        model->setTitles(titles);
        settle();
        ready = !controller->error();
    }
};

void BM_ApplyDirector(benchmark::State& state) {
    bench_window::application("director_bench");
    if (directedRecording().empty()) return state.SkipWithError("the recording could not be written");
    DirectedWindow window;
    if (!window.ready) return state.SkipWithError("the preview did not load");
    // Counts the device-outline sweeps, one per refinement pass and the baseline.
    auto& sweep = window.features->director.ports.sweep;
    int64_t sweeps = 0;
    sweep = [&sweeps, inner = sweep](ostrel::OutputAspect shape) {
        ++sweeps;
        return inner(shape);
    };
    bool directed = false;
    for (auto _ : state) directed = window.features->director.applyDirector();
    state.counters["directed"] = directed ? 1 : 0;
    state.counters["sweeps"] = double(sweeps) / double(state.iterations());
    const auto& shots = window.model->shots();
    state.counters["keys"] = shots.empty() ? 0 : double(shots.back().keys.size());
}
BENCHMARK(BM_ApplyDirector)->Unit(benchmark::kMillisecond)->UseRealTime();

ostrel::Task<> directOnce(nimbalo::CameraDirector* director, ostrel::CancelToken token, bool* directed, bool* done) {
    *directed = co_await director->direct(std::move(token));
    *done = true;
}

void BM_Direct(benchmark::State& state) {
    bench_window::application("director_bench");
    if (directedRecording().empty()) return state.SkipWithError("the recording could not be written");
    const bool onWorkers = state.range(0) == 1;
    double longestHold = 0;
    bool directed = false;
    std::vector<ostrel::CameraKeyframe> keys;
    for (auto _ : state) {
        state.PauseTiming();
        DirectedWindow window;
        if (!window.ready) return state.SkipWithError("the preview did not load");
        if (onWorkers) {
            window.workers->useThreads(2);
            nimbalo::planOnWorkers(*window.features);
        }
        state.ResumeTiming();
        bool done = false;
        const auto start = [&] {
            window.model->tasks().keep(
                directOnce(&window.features->director, window.model->tasks().token(), &directed, &done));
        };
        const auto held = bench_window::longestHold(window, start, done);
        if (!held) return state.SkipWithError("the run did not end");
        longestHold = std::max(longestHold, *held);
        state.PauseTiming();
        const auto& shots = window.model->shots();
        keys = shots.empty() ? std::vector<ostrel::CameraKeyframe>{} : shots.back().keys;
        for (auto& k : keys) k.id = ostrel::Uuid();
        state.ResumeTiming();
    }
    // The keyframes the preview's plan gave (argument 0, run first), for the
    // renderer's plan to be checked against.
    static std::vector<ostrel::CameraKeyframe> previewKeys;
    if (!onWorkers) previewKeys = keys;
    state.counters["directed"] = directed ? 1 : 0;
    state.counters["keys"] = double(keys.size());
    state.counters["longest_hold_ms"] = longestHold;
    if (onWorkers) state.counters["same_keys"] = keys == previewKeys ? 1 : 0;
}
BENCHMARK(BM_Direct)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
