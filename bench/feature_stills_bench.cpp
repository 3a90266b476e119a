// The feature stills run of the built editor on the software renderer: the
// preview's own figures for playback without and with motion blur 0.5 (its
// running frame time and the frames it drew in two seconds), read from the
// run's two timing lines; and what the bake check pays for each frame it
// keeps: the preview's last frame made RGBA and copied out, and two frames
// compared.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "BenchMovie.h"
#include "EventPump.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;

void application() {
    static int argc = 1;
    static char name[] = "feature_stills_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

fs::path editor() {
    if (const char* named = std::getenv("TREVANTA_EDITOR")) return named;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "bin" / "Trevanta";
}

// "preview motion blur 50%: 312.4 ms/frame, 3 fps" as its two numbers.
bool timing(const std::string& out, const std::string& blur, double& ms, double& fps) {
    const std::string head = "preview motion blur " + blur + ": ";
    const size_t at = out.find(head);
    if (at == std::string::npos) return false;
    std::istringstream line(out.substr(at + head.size()));
    std::string unit;
    line >> ms >> unit;
    line.ignore(1);
    line >> fps;
    return !line.fail();
}

void BM_FeatureStillsRun(benchmark::State& state) {
    application();
    const fs::path data = fs::path(TREVANTA_BENCH_DATA) / "features";
    for (const char* sub : {"shots", "config", "share", "tmp"}) fs::create_directories(data / sub);
    // The preview benchmark's recording: 590 x 1280 at 60 frames a second, here 6 s.
    const fs::path clip = data / "clip-6s-590x1280.mp4";
    if (!fs::exists(clip)) {
        bench_movie::MovieShape shape;
        shape.width = 590;
        shape.height = 1280;
        shape.fps = 60;
        shape.frames = 360;
        if (const std::string error = bench_movie::writeMovie(clip, shape); !error.empty())
            return state.SkipWithError(error.c_str());
    }
    for (auto _ : state) {
        ostrel::ProcessSpec spec = ostrel::ProcessSpec::of(editor().string(), {});
        spec.timeLimit = 900;
        spec.environment = {{"NIMBALO_SHOTS", (data / "shots").string()},
                            {"NIMBALO_FEATURES", clip.string()},
                            {"HOME", data.string()},
                            {"XDG_CONFIG_HOME", (data / "config").string()},
                            {"XDG_DATA_HOME", (data / "share").string()},
                            {"TMPDIR", (data / "tmp").string()},
                            {"NIMBALO_PRESETS_FILE", (data / "presets.json").string()},
                            {"NIMBALO_RECOVERY_FILE", (data / "recovery.json").string()},
                            {"QT_QPA_PLATFORM", "offscreen"},
                            {"KESTRUNE_GPU", "software"}};
        ostrel::Process process(ostrel::QtScheduler::shared());
        const auto start = std::chrono::steady_clock::now();
        if (!process.start(spec)) return state.SkipWithError("The editor did not start.");
        fakes::pumpUntil([&] { return process.hasEnded(); });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!process.result().ok()) return state.SkipWithError(process.result().err.c_str());
        double ms0 = 0, fps0 = 0, ms50 = 0, fps50 = 0;
        if (!timing(process.result().out, "0%", ms0, fps0) || !timing(process.result().out, "50%", ms50, fps50))
            return state.SkipWithError("The run printed no timing lines.");
        state.SetIterationTime(seconds);
        state.counters["blur0_ms_frame"] = ms0;
        state.counters["blur0_fps"] = fps0;
        state.counters["blur50_ms_frame"] = ms50;
        state.counters["blur50_fps"] = fps50;
    }
}
BENCHMARK(BM_FeatureStillsRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// One frame of the bake check at the preview's size: made RGBA with alpha
// premultiplied from the engine's BGRA and copied out, as each sample is.
void BM_BakeFrameCopy(benchmark::State& state) {
    QImage frame(int(state.range(0)), int(state.range(1)), QImage::Format_ARGB32_Premultiplied);
    frame.fill(qRgba(40, 90, 160, 255));
    for (auto _ : state) {
        const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
        benchmark::DoNotOptimize(nimbalo::ShotScript::rgbaBytes(rgba));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * state.range(1) * 4);
}
BENCHMARK(BM_BakeFrameCopy)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Two frames of the preview's size compared pixel by pixel.
void BM_BakeFrameCompare(benchmark::State& state) {
    const std::vector<uint8_t> a(size_t(state.range(0)) * size_t(state.range(1)) * 4, 90);
    std::vector<uint8_t> b = a;
    for (size_t i = 0; i < b.size(); i += 4096) b[i] = 200;
    for (auto _ : state) benchmark::DoNotOptimize(nimbalo::ShotScript::pixelsOff(a, b));
}
BENCHMARK(BM_BakeFrameCompare)->Args({1280, 720})->Unit(benchmark::kMillisecond);

}  // namespace
