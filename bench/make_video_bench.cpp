// Auto-Create & Export of a 20 s recording with taps for a website's hero,
// through the window's real preview on the engine and a real export to a
// 1920 x 1080 HEVC movie: the whole run, and each step from the progress the
// run reports and the window's polishing flag: the cut (tightened waits and
// the kept stretch), the callouts and styling, the polish, the review and
// the export. The recording, a phone-shaped H.264 movie at 10 frames a
// second, is written once into the temporary folder; the movie is exported
// at 5 frames a second, so the software renderer draws 60 frames.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProperty>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/direction/MakeVideo.h"

namespace {

constexpr int kWidth = 296, kHeight = 640, kFps = 10, kFrames = 200;
constexpr int64_t kExportFps = 5;

const std::filesystem::path& makeRecording() {
    static const bench_movie::BenchMovie movie("make-video-bench", {kWidth, kHeight, kFps, kFrames});
    return movie.file;
}

struct MakeWindow : bench_window::Window {
    MakeWindow() : Window(makeRecording(), 20) {
        if (!model) return;
        model->setSourceDuration(20);
        ostrel::TouchSet touches;
        for (double at : {1.5, 3.0, 4.0, 9.0, 10.5, 15.0, 17.0})
            touches.tracks.push_back(ostrel::TouchSet::tap(at, 0.5f, 0.45f));
        model->setTouches(touches);
        features->exports.setFps(kExportFps);
        settle();
        model->resetHistory();
        ready = !controller->error();
    }
};

ostrel::Task<> makeOnce(nimbalo::Features* window, std::filesystem::path folder, nimbalo::MakeVideoProgress progress,
                        std::optional<nimbalo::MakeVideoResult>* out) {
    nimbalo::MakeVideoRequest request;
    request.destination = nimbalo::Destination::website;
    request.headline = "Plan your week";
    request.folder = std::move(folder);
    *out = co_await nimbalo::makeVideo(*window, std::move(request), std::move(progress));
}

// Which step a progress text starts.
std::string stepOf(const std::string& text) {
    if (text == "Shortening the waits" || text.rfind("Choosing the best", 0) == 0) return "cut";
    if (text.rfind("Polishing", 0) == 0) return "polish";
    if (text.rfind("Exporting", 0) == 0) return "export";
    return "style";
}

void BM_MakeVideo(benchmark::State& state) {
    bench_window::application("make_video_bench");
    if (makeRecording().empty()) return state.SkipWithError("the recording could not be written");
    using Clock = std::chrono::steady_clock;
    std::map<std::string, double> totals;  // milliseconds per step, over the iterations
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "make-video-bench-out";
    for (auto _ : state) {
        state.PauseTiming();
        MakeWindow window;
        if (!window.ready) return state.SkipWithError("the preview did not load");
        std::string step = "cut";
        auto since = Clock::now();
        const auto mark = [&](const std::string& next) {
            const auto now = Clock::now();
            totals[step] += std::chrono::duration<double, std::milli>(now - since).count();
            step = next;
            since = now;
        };
        // The review starts when the polish lets go of the window.
        QPropertyNotifier polishEnd = window.model->bindablePolishing().addNotifier([&] {
            if (!window.model->polishing() && step == "polish") mark("review");
        });
        std::optional<nimbalo::MakeVideoResult> result;
        state.ResumeTiming();
        since = Clock::now();
        window.model->tasks().keep(makeOnce(window.features.get(), folder,
                                            [&](const std::string& text) { mark(stepOf(text)); }, &result));
        const auto deadline = Clock::now() + std::chrono::minutes(20);
        while (!result && Clock::now() < deadline) {
            QCoreApplication::processEvents();
            if (result) break;
            window.clock->advance(1.0 / 60);
            window.controller->playback().tick();
        }
        if (!result) return state.SkipWithError("the run did not end");
        mark("");
        if (!result->ok()) return state.SkipWithError(result->error().message.c_str());
        state.PauseTiming();
        for (const auto& file : result->value().files) std::filesystem::remove(file);
        state.ResumeTiming();
    }
    for (const auto& [name, ms] : totals)
        state.counters[name + "_ms"] = benchmark::Counter(ms / double(state.iterations()));
}
BENCHMARK(BM_MakeVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
