// How long the interface thread's event loop goes without turning while a
// 60 s 3840 x 2160 recording opens in the live preview and its filmstrip is
// built: a 1 ms timer notes the longest gap between its ticks from the call
// to load() until the filmstrip has arrived. With a recording-only renderer
// (media work alone) and with the engine's (made on a worker too). Then the
// first display refresh after the load, which shows the player's first
// frame. For comparison, the blocking calls the interface thread once made
// itself: the open with its poster, palette and background, the engine
// renderer's set-up, and the filmstrip. The recording is written once into
// the build tree.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "BenchMovie.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "PreviewFakes.h"

using namespace ostrel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 3840, kHeight = 2160, kFps = 30, kSeconds = 60;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    setUpFonts();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "preview_load_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// The recording, made once with FFmpeg's encoder and kept in the build tree;
// empty when it cannot be written.
const std::filesystem::path& recording() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path folder = TREVANTA_BENCH_DATA;
        const auto made = folder / "preview-load-3840x2160-60s.mp4";
        std::error_code ec;
        if (std::filesystem::file_size(made, ec) > 0 && !ec) return made;
        std::filesystem::create_directories(folder, ec);
        const auto partial = folder / "preview-load-3840x2160-60s.part.mp4";
        if (!bench_movie::writeMovie(partial, {kWidth, kHeight, kFps, kFps * kSeconds}).empty()) {
            std::filesystem::remove(partial, ec);
            return std::filesystem::path();
        }
        std::filesystem::rename(partial, made, ec);
        return ec ? std::filesystem::path() : made;
    }();
    return file;
}

// The application's services with no sound output; the renderer the
// engine's, or one that only logs.
class LoadServices : public SystemPreviewServices {
public:
    explicit LoadServices(bool engine)
        : SystemPreviewServices([] { return std::make_unique<NullAudioOutput>(); }), engine_(engine) {}
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override {
        if (engine_) return SystemPreviewServices::renderer(settings);
        return std::make_unique<fakes::RecordingRenderer>(log_);
    }

private:
    bool engine_;
    std::vector<std::string> log_;
};

Task<> loadInto(PreviewController& preview, std::filesystem::path file, std::optional<bool>& answer) {
    answer = co_await preview.load(std::move(file));
}

void BM_PreviewLoadLongestStall(benchmark::State& state) {
    ensureApplication();
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    double longest = 0, total = 0;
    for (auto _ : state) {
        auto services = std::make_shared<LoadServices>(state.range(0) != 0);
        PreviewController preview(1280, 720, services);
        TaskScope tasks;
        std::optional<bool> answer;

        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        Clock::time_point last = Clock::now();
        double gap = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
        ticker.start();
        // The load starts from inside the loop, as a click would start it.
        const auto start = Clock::now();
        QTimer::singleShot(0, [&] { tasks.keep(loadInto(preview, recording(), answer)); });
        while (!answer || (*answer && preview.filmstrip().empty()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // One more tick, so a stall at the very end is counted too.
        const auto end = Clock::now();
        while (last < end) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ticker.stop();
        if (!*answer) return state.SkipWithError(preview.error().value_or("load failed").c_str());
        longest = std::max(longest, gap);
        total = std::max(total, millisecondsSince(start));
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["load_and_filmstrip_ms"] = total;
    state.SetLabel(state.range(0) ? "engine renderer" : "recording renderer");
}
BENCHMARK(BM_PreviewLoadLongestStall)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first display refresh after the load answered: the player's first
// frame (opening the recording's decoder and reading the frame, unless the
// load did that on a worker) and, with the engine's renderer, the first frame
// drawn (with what the engine builds for a first frame, unless a throwaway
// frame on the worker built it).
void BM_PreviewFirstRefresh(benchmark::State& state) {
    ensureApplication();
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    double first = 0;
    for (auto _ : state) {
        auto services = std::make_shared<LoadServices>(state.range(0) != 0);
        PreviewController preview(1280, 720, services);
        TaskScope tasks;
        std::optional<bool> answer;
        QTimer::singleShot(0, [&] { tasks.keep(loadInto(preview, recording(), answer)); });
        while (!answer) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!*answer) return state.SkipWithError(preview.error().value_or("load failed").c_str());
        const auto start = Clock::now();
        preview.playback().tick();
        first = std::max(first, millisecondsSince(start));
        if (!preview.frames().lastOutput()) return state.SkipWithError("no frame drawn");
    }
    state.counters["first_refresh_ms"] = first;
    state.SetLabel(state.range(0) ? "engine renderer" : "recording renderer");
}
BENCHMARK(BM_PreviewFirstRefresh)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the interface thread once waited for itself: the open (with poster,
// palette and background) and the engine renderer's set-up in load(), then
// the filmstrip on the next turn.
void BM_PreviewLoadBlockingCallsOnce(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    double open = 0, strip = 0, engine = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto media = MediaInput::load(recording(), MediaInput::defaultStillDuration);
        if (!media) return state.SkipWithError(media.error().description().c_str());
        const auto [c0, c1] = paletteColors(*media->poster);
        auto background = BackgroundResolver::resolve(BackgroundChoice::Gradient{c0, c1}, *media->poster);
        benchmark::DoNotOptimize(background);
        open = std::max(open, millisecondsSince(start));
        start = Clock::now();
        {
            FrameRenderer renderer(defaultRenderSettings(1280, 720, media->displayAspect));
        }
        engine = std::max(engine, millisecondsSince(start));
        start = Clock::now();
        const auto pictures = previewFilmstrip(*media);
        if (pictures.empty()) return state.SkipWithError("no filmstrip");
        strip = std::max(strip, millisecondsSince(start));
    }
    state.counters["open_ms"] = open;
    state.counters["filmstrip_ms"] = strip;
    state.counters["engine_renderer_ms"] = engine;
    state.counters["longest_stall_ms"] = std::max(open + engine, strip);
}
BENCHMARK(BM_PreviewLoadBlockingCallsOnce)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
