// Decoding a 1080p H.264 movie into engine surfaces, as playback and export
// read it: one forward frame source over the whole movie, every frame asked
// for in turn. Reports frames per second. The movie (2 s at 30 frames a
// second, moving content) is written once into the temporary folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "OstrelKit/media/MediaInput.h"
#include "BenchMovie.h"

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
