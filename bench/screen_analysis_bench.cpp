// Speed of the recording analyses on a generated 60 s 1080p H.264 movie
// whose picture moves every frame: still, blank, activity and touch-dot
// detection as a multiple of real time (aim: 10x or more), the privacy
// scan in seconds per minute of footage, and beats of ten minutes of music.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "BenchMovie.h"
#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/analysis/BeatDetection.h"
#include "OstrelKit/analysis/BlankDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/PrivacyScan.h"
#include "OstrelKit/analysis/TouchDetection.h"

using namespace ostrel;

namespace {

constexpr double kSeconds = 60;

const Footage& minute() {
    static const bench_movie::BenchMovie movie("screen-analysis-bench", {1920, 1080, 30, int(kSeconds) * 30, {}});
    static const Footage footage{{FootageClip{movie.file, 0, 0}}};
    return footage;
}

// Runs one pass per iteration and reports how many times faster than real time it went.
void realTime(benchmark::State& state, const std::function<bool()>& pass) {
    if (minute().clips.front().url.empty()) return state.SkipWithError("no libx264 encoder for the movie");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!pass()) return state.SkipWithError("the analysis failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_realtime"] = kSeconds * double(state.iterations()) / seconds;
}

void BM_Idle(benchmark::State& s) {
    realTime(s, [] { return IdleDetection::find(minute(), 0.8, {}).ok(); });
}
void BM_Blank(benchmark::State& s) {
    realTime(s, [] { return BlankDetection::find(minute(), 0.08).ok(); });
}
void BM_Activity(benchmark::State& s) {
    realTime(s, [] { return ActivityDetection::find(minute()).ok(); });
}
void BM_TouchDots(benchmark::State& s) {
    realTime(s, [] { return TouchDetection::detect(minute()).ok(); });
}

void BM_PrivacyScan(benchmark::State& state) {
    if (minute().clips.front().url.empty()) return state.SkipWithError("no libx264 encoder for the movie");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!PrivacyScan::scan(minute()).ok()) return state.SkipWithError("the scan failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["s_per_minute"] = seconds / double(state.iterations()) * 60 / kSeconds;
}

void BM_BeatsOfTenMinutes(benchmark::State& state) {
    std::vector<float> music(size_t(600 * BeatDetection::kRate), 0.0f);
    std::mt19937 noise(1);
    std::uniform_real_distribution<float> u(-1, 1);
    for (double t = 0.1; t < 600; t += 60 / 128.0) {
        const auto at = size_t(t * BeatDetection::kRate);
        for (size_t i = 0; i < 400 && at + i < music.size(); ++i) music[at + i] = 0.6f * u(noise) * std::exp(-float(i) / 80);
    }
    for (auto _ : state) benchmark::DoNotOptimize(BeatDetection::analyzeSamples(music));
}

}  // namespace

BENCHMARK(BM_Idle)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_Blank)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_Activity)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_TouchDots)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_PrivacyScan)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BeatsOfTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);
