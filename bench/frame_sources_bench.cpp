// Decoding a 1080p H.264 movie into engine surfaces, as playback and export
// read it: one forward frame source over the whole movie, every frame asked
// for in turn. Reports frames per second. The movie (2 s at 30 frames a
// second, moving content) is written once into the temporary folder. Then
// the paused picture and a frame step of three recordings, on one decoder
// thread and on a stream's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "BenchMovie.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/preview/MediaPlayer.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFps = 30, kFrames = 60;

const std::filesystem::path& movie() {
    static const bench_movie::BenchMovie m("frame-sources-bench", {kWidth, kHeight, kFps, kFrames});
    return m.file;
}

}  // namespace

static void BM_Decode1080pToSurfaces(benchmark::State& state) {
    if (movie().empty()) {
        state.SkipWithError("could not write the 1080p H.264 movie");
        return;
    }
    auto media = MediaInput::load(movie(), MediaInput::defaultStillDuration);
    if (!media) {
        state.SkipWithError(media.error().description().c_str());
        return;
    }
    auto pool = std::make_shared<SurfacePool>();
    // Warm up: the first pass opens the decoder and fills the pool.
    if (auto warm = media->makeSource(0, media->duration, pool)) {
        auto first = (*warm)->frame(0.5);
        benchmark::DoNotOptimize(first);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        auto source = media->makeSource(0, media->duration, pool);
        if (!source) {
            state.SkipWithError(source.error().description().c_str());
            return;
        }
        for (int i = 0; i < kFrames; ++i) {
            auto surface = (*source)->frame(double(i) / kFps);
            if (!surface) {
                state.SkipWithError(surface.error().description().c_str());
                return;
            }
            benchmark::DoNotOptimize((*surface)->base());
        }
        (*source)->finish();
        frames += kFrames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Decode1080pToSurfaces)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

namespace {

struct PausedTake {
    const char* name;
    int width, height, fps;
};
// A phone recording, a 1080p60 and a 4K60, 2 s each with a key frame a second.
const PausedTake kPausedTakes[] = {{"1170x2532-30", 1170, 2532, 30},
                                   {"1920x1080-60", 1920, 1080, 60},
                                   {"3840x2160-60", 3840, 2160, 60}};

const std::filesystem::path& pausedMovie(int take) {
    static const bench_movie::BenchMovie movies[] = {
        {"paused-read-0", {1170, 2532, 30, 60}}, {"paused-read-1", {1920, 1080, 60, 120}},
        {"paused-read-2", {3840, 2160, 60, 120}}};
    return movies[take].file;
}

}  // namespace

// The paused picture and a frame step as the preview's paused reader reads
// them: a reader opened at a time inside a key interval (its key frame and
// every frame up to that time decoded), then the next frame read on from it.
// args: the take (kPausedTakes), the frames from the key frame to the paused
// picture, the decoder's threads (0: one, as a paused read; 1: a stream's),
// the picture's size (0: the file's; 1: within the preview's side, as the
// preview reads it).
static void BM_PausedReadAndStep(benchmark::State& state) {
    const PausedTake& take = kPausedTakes[state.range(0)];
    if (pausedMovie(int(state.range(0))).empty()) return state.SkipWithError("could not write the movie");
    auto media = MediaInput::load(pausedMovie(int(state.range(0))), MediaInput::defaultStillDuration);
    if (!media) return state.SkipWithError(media.error().description().c_str());
    const av::Reading reading = state.range(2) == 0 ? av::Reading::oneAtATime : av::Reading::stream;
    const int longestSide = state.range(3) == 0 ? 0 : MediaPlayer::kPictureSide;
    const double step = 1.0 / take.fps;
    auto pool = std::make_shared<SurfacePool>();
    double pausedMs = 0, stepMs = 0;
    int64_t reads = 0;
    for (auto _ : state) {
        // Each time in the other second, so nothing is read on from the time before.
        const double at = double(reads % 2) + (double(state.range(1)) + 0.5) * step;
        const auto start = std::chrono::steady_clock::now();
        auto source = media->makeSource(at, 2, pool, reading, longestSide);
        if (!source) return state.SkipWithError(source.error().description().c_str());
        auto paused = (*source)->frame(0);
        const auto read = std::chrono::steady_clock::now();
        auto stepped = (*source)->frame(step);
        const auto done = std::chrono::steady_clock::now();
        if (!paused || !stepped) return state.SkipWithError("a frame could not be read");
        benchmark::DoNotOptimize((*stepped)->base());
        (*source)->finish();
        pausedMs += std::chrono::duration<double, std::milli>(read - start).count();
        stepMs += std::chrono::duration<double, std::milli>(done - read).count();
        ++reads;
    }
    state.counters["paused_ms"] = pausedMs / double(reads);
    state.counters["step_ms"] = stepMs / double(reads);
    state.counters["threads"] = av::decoderThreads(reading);
    state.SetLabel(take.name);
}
BENCHMARK(BM_PausedReadAndStep)
    ->ArgsProduct({{0, 1, 2}, {0, 15, 29}, {0, 1}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
// Only the 4K take is larger than the preview's side.
BENCHMARK(BM_PausedReadAndStep)
    ->ArgsProduct({{2}, {0, 15, 29}, {0}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
