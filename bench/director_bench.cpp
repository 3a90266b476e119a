// The automatic director on the window's real preview over the engine: one
// whole run of applyDirector (baseline, candidate and every refinement pass,
// each sweeping the device outline over the video) for a 30 s phone
// recording with eight taps and two titles. It runs on the interface thread
// and holds it for its whole length, so the figure is how long the editor
// stands still when the camera is directed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchMovie.h"
#include "BenchWindow.h"

namespace {

constexpr int kWidth = 296, kHeight = 640, kFps = 10, kFrames = 300;

const std::filesystem::path& directedRecording() {
    static const bench_movie::BenchMovie movie("director-bench", {kWidth, kHeight, kFps, kFrames});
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

}  // namespace
