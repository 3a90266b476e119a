// The live preview's filmstrip of a large recording, made as the preview
// makes it (previewFilmstrip, about two pictures a second,
// 14 to 60, each within 120 x 120): the time it takes, and how far the
// process's resident memory rose while it ran (its peak, less the resident
// size before). The recordings, H.264 with a key frame every second, are
// written once into the build tree. Run one case per process for the memory
// figure (--benchmark_filter): the peak is the process's own.
//
//   filmstrip_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "BenchMemory.h"
#include "BenchMovie.h"
#include "OstrelKit/preview/Preview.h"

using namespace ostrel;

namespace {

struct Case {
    const char* name;
    bench_movie::MovieShape shape;
};

// args: case index
const Case kCases[] = {
    {"1178x2556-6s", {1178, 2556, 30, 180}},
    {"7680x4320-1s", {7680, 4320, 30, 30}},
    {"3840x2160-60s", {3840, 2160, 30, 1800}},
};

// The recording, made once and kept in the build tree; empty when it cannot be written.
std::filesystem::path recording(const Case& c) {
    const std::filesystem::path folder = TREVANTA_BENCH_DATA;
    const auto made = folder / ("filmstrip-" + std::string(c.name) + ".mp4");
    std::error_code ec;
    if (std::filesystem::file_size(made, ec) > 0 && !ec) return made;
    std::filesystem::create_directories(folder, ec);
    const auto partial = folder / ("filmstrip-" + std::string(c.name) + ".part.mp4");
    if (!bench_movie::writeMovie(partial, c.shape).empty()) {
        std::filesystem::remove(partial, ec);
        return {};
    }
    std::filesystem::rename(partial, made, ec);
    return ec ? std::filesystem::path() : made;
}

using bench_memory::residentMB;

double peakMB() { return bench_memory::peakResidentMB(); }

void BM_Filmstrip(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const auto file = recording(c);
    if (file.empty()) return state.SkipWithError("the recording could not be written");
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    if (!media) return state.SkipWithError(media.error().description().c_str());
    const double before = residentMB();
    size_t pictures = 0;
    for (auto _ : state) {
        const auto strip = previewFilmstrip(*media);
        pictures = strip.size();
        benchmark::DoNotOptimize(strip.data());
    }
    state.counters["pictures"] = double(pictures);
    state.counters["peak_rise_MB"] = peakMB() - before;
    state.SetLabel(c.name);
}
BENCHMARK(BM_Filmstrip)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
