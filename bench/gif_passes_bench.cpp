// What the GIF's shrink passes cost: "GIF for a README" (16:9, 800 px wide,
// 20 fps, the default look) of an 8 s 1280x720 recording full of detail,
// written once at each width its passes take (800, 600, 450, 336), each pass
// alone, and then from 800 px with a limit only the fourth pass meets, so all
// four run as an export that shrinks three times does. Counters: wall and
// CPU seconds and the file's bytes.
//
// One iteration each: a software renderer takes a while a frame. The
// recording is written once into the temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

#include "BenchMovie.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/PictureWriters.h"

using namespace ostrel;

namespace {

constexpr int kFps = 30;
constexpr int kSeconds = 8;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double processCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Moving stripes and a fine checker: a screen with text-like detail, which
// keeps a GIF large.
const std::filesystem::path& recording() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "trevanta_gif_passes_720p.mp4";
        if (std::filesystem::exists(path)) return path;
        bench_movie::MovieShape shape{kWidth, kHeight, kFps, kSeconds * kFps, {}};
        shape.paint = [](AVFrame& f, int i) {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const bool dot = ((x / 3) + (y / 3)) % 2 == 0;
                    f.data[0][y * f.linesize[0] + x] = uint8_t(dot ? 220 : (x ^ y) + i * 5);
                }
            for (int p = 1; p < 3; ++p)
                for (int y = 0; y < kHeight / 2; ++y)
                    for (int x = 0; x < kWidth / 2; ++x)
                        f.data[p][y * f.linesize[p] + x] = uint8_t(p == 1 ? x + i * 3 : y * 2 + i * 7);
        };
        if (!bench_movie::writeMovie(path, shape).empty()) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        return path;
    }();
    return file;
}

// The bytes each width's GIF came to, for the four-pass case's limit.
std::map<int64_t, uint64_t>& bytesAt() {
    static std::map<int64_t, uint64_t> sizes;
    return sizes;
}

Result<ExportJob, ExportError> gifJob(int64_t width, int64_t maxBytes, const std::filesystem::path& out) {
    ExportOptions options;  // the default look
    options.aspect = OutputAspect::landscape;
    options.kind = OutputKind::gif;
    options.gifFPS = 20;
    options.gifWidth = width;
    options.gifMaxBytes = maxBytes;
    auto scene = Exporter::load(Footage{{FootageClip{recording(), 0, 0}}}, options);
    if (!scene.ok()) return fail(scene.error());
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.output = out;
    return job;
}

struct Written {
    double wall = 0, cpu = 0;
    uint64_t bytes = 0;
    std::string error;
};

Written write(int64_t width, int64_t maxBytes) {
    const auto out = std::filesystem::temp_directory_path() / "trevanta_gif_passes_bench.gif";
    Written w;
    auto job = gifJob(width, maxBytes, out);
    if (!job.ok()) {
        w.error = job.error().description();
        return w;
    }
    const double cpu0 = processCpu();
    const auto wall0 = Clock::now();
    auto stats = writeGIF(*job, {});
    w.wall = since(wall0);
    w.cpu = processCpu() - cpu0;
    std::error_code ec;
    w.bytes = uint64_t(std::filesystem::file_size(out, ec));
    if (ec) w.bytes = 0;
    if (!stats.ok()) w.error = stats.error().description();
    std::filesystem::remove(out, ec);
    return w;
}

void BM_OnePass(benchmark::State& state) {
    const int64_t width = state.range(0);
    for (auto _ : state) {
        const Written w = write(width, std::numeric_limits<int64_t>::max());
        if (!w.error.empty()) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        bytesAt()[width] = w.bytes;
        state.counters["seconds"] = w.wall;
        state.counters["cpu_seconds"] = w.cpu;
        state.counters["bytes"] = double(w.bytes);
        std::printf("one pass at %lld px: %.1f s, %.1f CPU-s, %.1f MB\n", (long long)width, w.wall, w.cpu,
                    double(w.bytes) / 1e6);
        std::fflush(stdout);
    }
}

// From 800 px with a limit the 450 px GIF is over and the 336 px one meets
// (when those ran first; else a limit none meets, which runs the same four).
void BM_FourPasses(benchmark::State& state) {
    const auto& sizes = bytesAt();
    const auto at336 = sizes.find(336);
    const int64_t limit = at336 != sizes.end() ? int64_t(at336->second) : 1;
    for (auto _ : state) {
        const Written w = write(800, limit);
        state.counters["seconds"] = w.wall;
        state.counters["cpu_seconds"] = w.cpu;
        state.counters["bytes"] = double(w.bytes);
        std::printf("four passes from 800 px, limit %lld bytes: %.1f s, %.1f CPU-s, %.1f MB%s%s\n",
                    (long long)limit, w.wall, w.cpu, double(w.bytes) / 1e6, w.error.empty() ? "" : ": ",
                    w.error.c_str());
        std::fflush(stdout);
    }
}

BENCHMARK(BM_OnePass)->ArgName("width")->Arg(800)->Arg(600)->Arg(450)->Arg(336)->Iterations(1)->Unit(
    benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FourPasses)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The GIF's colour maps are made by a filter graph that talks about each frame.
    av_log_set_level(AV_LOG_ERROR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
