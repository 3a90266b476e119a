// Typing a title's text in a window over the real preview, paused at 1280x720
// (msaa 4) after the opening slide: one write of the title a key, as the
// inspector's text field makes, a key every tenth of a second, the event loop,
// the clock and the preview turning between keys as the editor turns them.
// Counters: the interface thread's longest hold from the first key until the
// last picture is in, the time from the last key to the last picture (the
// whole text on screen), and the pictures shown meanwhile. `render_thread` 0
// draws the preview's frames on the interface thread, as the editor did before
// its preview had a render thread; 1 on a render thread of their own, as now.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "BenchMovie.h"
#include "BenchWindow.h"

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 30, kFrames = 90;
const std::string kTyped = "Launch day is here";

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("title-typing-bench", {kWidth, kHeight, kFps, kFrames, {}});
    return movie.file;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Turns the loop, the clock and the preview as the editor does for `wall`;
// each piece of work counts towards `longest`.
void turn(bench_window::Window& w, double& longest, std::chrono::milliseconds wall) {
    const auto timed = [&longest](auto&& work) {
        const auto held = Clock::now();
        work();
        longest = std::max(longest, msSince(held));
    };
    for (const auto begun = Clock::now(); Clock::now() - begun < wall;) {
        timed([] { QCoreApplication::processEvents(); });
        timed([&w] { w.clock->advance(1.0 / 60); });
        timed([&w] { w.controller->playback().tick(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_TypeTitle(benchmark::State& state) {
    bench_window::application("title_typing_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    const bool onRenderThread = state.range(0) == 1;
    double longest = 0, lastPictureMs = 0;
    int pictures = 0;
    for (auto _ : state) {
        ostrel::WorkerPool renderThread(1);
        bench_window::Window window(
            recording(), 3, onRenderThread ? std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), &renderThread) : nullptr);
        if (!window.model) return state.SkipWithError("the preview did not load");
        if (onRenderThread) window.workers->useThreads(2);
        int shown = 0;
        Clock::time_point lastShown;
        window.controller->frameShown = [&](const std::shared_ptr<ostrel::Surface>&) {
            ++shown;
            lastShown = Clock::now();
            window.controller->playback().framePresented();
        };
        window.settle();
        window.controller->playback().pause();
        window.controller->playback().seek(2.5);
        bench_window::quieten(window, shown);
        window.features->items.addTitle();
        bench_window::quieten(window, shown);
        if (shown == 0 || window.model->titles().empty()) return state.SkipWithError("no picture of the new title");
        const auto title = window.features->inspection.binding(window.model->titles().back().id);
        if (!title) return state.SkipWithError("the new title has no binding");

        const int before = shown;
        double held = 0;
        Clock::time_point lastKey;
        for (size_t typed = 1; typed <= kTyped.size(); ++typed) {
            const auto start = Clock::now();
            ostrel::Title t = title->get();
            t.text = kTyped.substr(0, typed);  // over the new title's own text, as when it is selected
            title->set(t);
            held = std::max(held, msSince(start));
            lastKey = Clock::now();
            turn(window, held, std::chrono::milliseconds(100));
        }
        bench_window::quieten(window, shown, &held);
        if (title->get().text != kTyped) return state.SkipWithError("the title does not hold the typed text");
        longest = std::max(longest, held);
        pictures = shown - before;
        lastPictureMs = lastShown > lastKey ? std::chrono::duration<double, std::milli>(lastShown - lastKey).count() : 0;
    }
    state.counters["longest_hold_ms"] = longest;
    state.counters["last_key_to_last_picture_ms"] = lastPictureMs;
    state.counters["pictures"] = pictures;
    state.SetLabel(onRenderThread ? "render thread" : "interface thread");
}
BENCHMARK(BM_TypeTitle)
    ->ArgNames({"render_thread"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
