// Export throughput: a one-device scene with a camera move, 8 frames at 30
// fps with the default look (motion blur included), rendered and encoded at
// 1280x720 and 1920x1080 in H.264 and ProRes 4444. For each case frames of
// the same scene (rendered once per size, one sample each, and kept) are then
// encoded alone, which shows how much of an export the encoder costs. Counters:
// export_fps, encode_only_fps; the export's decode / render / encoder wait /
// finish split is printed. One iteration each: a software renderer takes
// seconds a frame. The recording (2 s, 360x640, moving content) is written
// once into the temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/MovieWriter.h"

using namespace ostrel;

namespace {

constexpr int kFps = 30;
constexpr int kFrames = 8;

const std::filesystem::path& recording() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "trevanta_export_bench.mp4";
        MovieSettings m;
        m.size = {360, 640};
        m.codec = OutputCodec::h264;
        m.fps = kFps;
        m.frameCount = 2 * kFps;
        m.bitRate = 4000000;
        auto file = MovieFile::create(path, m, nullptr);
        if (!file.ok()) return path;
        for (int i = 0; i < m.frameCount; ++i) {
            std::shared_ptr<Surface> s = Surface::make(360, 640);
            for (uint32_t y = 0; y < s->height(); ++y) {
                auto row = s->row(y);
                for (uint32_t x = 0; x < s->width(); ++x) {
                    row[4 * x + 0] = std::byte(uint8_t(x + uint32_t(i) * 5));
                    row[4 * x + 1] = std::byte(uint8_t(y + uint32_t(i) * 3));
                    row[4 * x + 2] = std::byte(uint8_t((x ^ y) + uint32_t(i)));
                    row[4 * x + 3] = std::byte{255};
                }
            }
            (void)(*file)->waitForRoom({});
            (void)(*file)->append(s, i);
        }
        (void)(*file)->finish(std::chrono::seconds(10));
        return path;
    }();
    return file;
}

void BM_Export(benchmark::State& state) {
    const int height = int(state.range(0));
    const int width = height * 16 / 9;
    const auto codec = OutputCodec(state.range(1));
    ExportOptions options;
    options.codec = codec;
    options.fps = kFps;
    options.cards.intro = false;
    options.cards.outro = false;
    options.cameraShots.push_back(CameraShot::make(CameraMoveKind::zoomToArea, 0.2, 0.8));
    auto scene = Exporter::load(Footage{{FootageClip{recording(), 0, 0}}}, options);
    if (!scene.ok()) {
        state.SkipWithError(scene.error().description().c_str());
        return;
    }
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    MovieSettings m = movieSettings(job);
    m.size = {width, height};
    m.frameCount = kFrames;
    m.bitRate = int64_t((codec == OutputCodec::hevc ? 0.08 : 0.14) * width * height * kFps);
    const auto out = std::filesystem::temp_directory_path() /
                     (codec == OutputCodec::prores4444 ? "trevanta_export_bench.mov" : "trevanta_export_bench_out.mp4");
    job.output = out;

    for (auto _ : state) {
        auto stats = writeMovie(job, {}, m);
        if (!stats.ok()) {
            state.SkipWithError(stats.error().description().c_str());
            return;
        }
        state.counters["export_fps"] = double(stats->frames) / stats->wallSeconds;
        std::printf("%dx%d %s\n%s\n", width, height, codec == OutputCodec::h264 ? "H.264" : "ProRes 4444",
                    stats->description().c_str());

        // Frames of the same scene, rendered once per size, then encoded alone.
        static std::map<int, std::vector<std::shared_ptr<Surface>>> kept;
        auto& frames = kept[height];
        if (frames.empty()) {
            auto renderer = job.renderer(uint32_t(width), uint32_t(height), false);
            auto source = job.mainSource();
            for (int i = 0; i < kFrames; ++i) {
                std::shared_ptr<Surface> s = Surface::make(uint32_t(width), uint32_t(height));
                const double t = double(i) / kFps;
                auto input = (*source)->frame(job.videoTime(t));
                (void)job.draw(*renderer, t, 0, *input, {}, *s);
                frames.push_back(s);
            }
            (*source)->finish();
        }
        const auto t0 = std::chrono::steady_clock::now();
        auto file = MovieFile::create(out, m, nullptr);
        for (int i = 0; file.ok() && i < kFrames; ++i) {
            (void)(*file)->waitForRoom({});
            (void)(*file)->append(frames[size_t(i)], i);
        }
        if (file.ok()) (void)(*file)->finish(std::chrono::seconds(60));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["encode_only_fps"] = kFrames / seconds;
    }
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
}

BENCHMARK(BM_Export)
    ->ArgsProduct({{720, 1080}, {int64_t(OutputCodec::h264), int64_t(OutputCodec::prores4444)}})
    ->ArgNames({"height", "codec"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
