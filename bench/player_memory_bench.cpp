// What the preview's player holds for its recording while it plays and once
// it stands still, as a window drives it: the paused picture read at the
// open, playing 40 frames, a pause and the paused picture at the playhead.
// Reports the heap in use over that before the player (decoders, their
// frame threads' pictures, converted pictures, surfaces and spares). args:
// the take (a phone's 1170x2532 at 30, 1920x1080 at 60, 3840x2160 at 60).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMemory.h"
#include "BenchMovie.h"
#include "OstrelKit/preview/MediaPlayer.h"

using namespace ostrel;

namespace {

// Clock time stands where the bench puts it; nothing is scheduled.
class StillClock final : public Scheduler {
public:
    double now() const override { return 0; }
    TimerHandle after(double, std::function<void()>) override { return {}; }
};

struct Take {
    const char* name;
    bench_movie::MovieShape shape;
};
const Take kTakes[] = {{"1170x2532-30", {1170, 2532, 30, 90}},
                       {"1920x1080-60", {1920, 1080, 60, 180}},
                       {"3840x2160-60", {3840, 2160, 60, 180}}};

}  // namespace

static void BM_PlayerHeld(benchmark::State& state) {
    const Take& take = kTakes[state.range(0)];
    const bench_movie::BenchMovie movie(std::string("player-memory-") + take.name, take.shape);
    if (movie.file.empty()) return state.SkipWithError("could not write the movie");
    auto media = MediaInput::load(movie.file, MediaInput::defaultStillDuration);
    if (!media) return state.SkipWithError(media.error().description().c_str());
    const double step = 1.0 / take.shape.fps;
    double playing = 0, still = 0;
    for (auto _ : state) {
        const double before = bench_memory::heapMB();
        StillClock clock;
        MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, MediaPlayer::openPictures(*media, 0.5));
        std::shared_ptr<Surface> shown = *player.frameReader(0.5)();  // the open's paused picture
        player.play();
        for (int i = 0; i < 40; ++i)
            if (auto frame = player.newFrame(0.5 + i * step)) shown = frame;
        playing = bench_memory::heapMB() - before;
        player.pause();
        shown = *player.frameReader(0.5 + 40 * step)();
        still = bench_memory::heapMB() - before;
        benchmark::DoNotOptimize(shown);
    }
    state.counters["playing_MB"] = playing;
    state.counters["standing_still_MB"] = still;
    state.SetLabel(take.name);
}
BENCHMARK(BM_PlayerHeld)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
