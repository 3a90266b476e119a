// Touch-dot detection speed (frames per second) and memory on recorded
// frames of 1080p and 4K, with a finger dragging its dot across the screen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/touch/TouchDetector.h"
#include "TouchFrames.h"

namespace {

constexpr int kFrames = 8;

std::vector<touchframes::Frame> swipe_frames(uint32_t w, uint32_t h) {
    const touchframes::Frame screen = touchframes::screen(w, h);
    const float r = 0.045f * static_cast<float>(std::min(w, h));
    std::vector<touchframes::Frame> frames;
    for (int i = 0; i < kFrames; ++i) {
        touchframes::Frame f = screen;
        touchframes::dot(f, w * (0.3f + 0.04f * i), h * (0.4f + 0.02f * i), r);
        frames.push_back(std::move(f));
    }
    return frames;
}

double peak_rss_mib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_TouchDetect(benchmark::State& state) {
    const auto w = static_cast<uint32_t>(state.range(0));
    const auto h = static_cast<uint32_t>(state.range(1));
    const std::vector<touchframes::Frame> frames = swipe_frames(w, h);
    auto detector = std::make_unique<engine::touch_detect::TouchDetector>(w, h);
    uint64_t pushed = 0, buffers = 0;
    for (auto _ : state) {
        const touchframes::Frame& f = frames[pushed % kFrames];
        detector->push_frame(static_cast<float>(pushed) / 30.0f, f.bgra);
        ++pushed;
        buffers = std::max(buffers, detector->buffer_bytes());
    }
    const auto found = std::move(*detector).finish();
    state.SetItemsProcessed(static_cast<int64_t>(pushed));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(pushed), benchmark::Counter::kIsRate);
    state.counters["detector_MiB"] = static_cast<double>(buffers) / (1024.0 * 1024.0);
    state.counters["frame_MiB"] = static_cast<double>(frames[0].bgra.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peak_rss_mib();
    state.counters["tracks"] = static_cast<double>(found.tracks.size());
}

}  // namespace

BENCHMARK(BM_TouchDetect)->Args({1080, 1920})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TouchDetect)->Args({3840, 2160})->Unit(benchmark::kMillisecond)->Iterations(6);
