// Undo and redo of a look change in a window over the real preview, paused
// at 1280x720 (msaa 4): the time from the undo (or redo) to the first picture
// of the state it puts back on screen, and the interface thread's longest
// hold meanwhile. The look change is one step that applies a built-in look,
// as a click on the look tray does. `render_thread` 0 draws the preview's
// frames on the interface thread, as the editor did before its preview had a
// render thread; 1 on a render thread of their own, as the editor draws them
// now. `at_tenths` is where the preview stands: 1 s is in the opening slide
// (the device moving: six sub-frames a frame), 2.5 s after it (one). Each run
// undoes and redoes twice: the first redo may build the pipelines its look
// needs, the second finds them built. `kept` 1 keeps the renderer a new
// background replaced, so that an undo or redo going back to it draws at once;
// 0 makes a renderer for each background, as the preview did before.
// `restored` is 1 when every picture after an undo equals the one before the
// change, to the bit, and every picture after a redo the one after it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/model/Look.h"

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 30, kFrames = 90;

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("undo-bench", {kWidth, kHeight, kFps, kFrames, {}});
    return movie.file;
}

using Pixels = std::vector<std::byte>;

Pixels pixelsOf(ostrel::Surface& s) {
    Pixels out;
    for (uint32_t y = 0; y < s.height(); ++y) {
        const auto row = s.row(y);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

struct Shown {
    int count = 0;
    Pixels last;
};

struct Timed {
    double showsMs = 0;  // from the call to the first picture after it
    double longestHoldMs = 0;
    bool shown = false;
};

// Runs `step`, then turns the event loop, the clock and the preview as the
// editor does until a picture arrives (or ten seconds pass).
Timed untilShown(bench_window::Window& w, Shown& shown, const std::function<void()>& step) {
    using Clock = std::chrono::steady_clock;
    Timed t;
    const int before = shown.count;
    const auto begun = Clock::now();
    const auto timed = [&t](auto&& work) {
        const auto held = Clock::now();
        work();
        t.longestHoldMs = std::max(t.longestHoldMs, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
    };
    timed(step);
    const auto deadline = begun + std::chrono::seconds(10);
    while (shown.count == before && Clock::now() < deadline) {
        timed([] { QCoreApplication::processEvents(); });
        if (shown.count != before) break;
        timed([&w] { w.clock->advance(1.0 / 60); });
        timed([&w] { w.controller->playback().tick(); });
        if (shown.count == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    t.shown = shown.count != before;
    t.showsMs = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    return t;
}

void BM_UndoLook(benchmark::State& state) {
    bench_window::application("undo_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    const bool onRenderThread = state.range(0) == 1;
    const double at = double(state.range(1)) / 10;
    const bool kept = state.range(2) == 1;
    const auto& looks = nimbalo::Look::all();
    if (looks.size() < 2) return state.SkipWithError("there is no second built-in look");
    double undoMs = 0, redoMs = 0, warmRedoMs = 0, longest = 0;
    bool restored = true, shownEvery = true;
    for (auto _ : state) {
        ostrel::WorkerPool renderThread(1);
        bench_window::Window window(
            recording(), 3, onRenderThread ? std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), &renderThread) : nullptr);
        if (!window.model) return state.SkipWithError("the preview did not load");
        if (onRenderThread) window.workers->useThreads(2);  // else all of it inline, on the interface thread
        window.controller->frames().keepReplaced(kept);
        Shown shown;
        window.controller->frameShown = [&shown, &window](const std::shared_ptr<ostrel::Surface>& frame) {
            ++shown.count;
            shown.last = pixelsOf(*frame);
            window.controller->playback().framePresented();
        };
        // The first picture builds the renderer and its pipelines.
        if (!untilShown(window, shown, [&] { window.settle(); }).shown) return state.SkipWithError("no first picture");
        window.controller->playback().pause();
        window.controller->playback().seek(at);
        if (!untilShown(window, shown, [] {}).shown) return state.SkipWithError("no paused picture");
        // The model's own look, sent to the preview as a window's opening sends it.
        window.features->inspection.apply(looks[0]);
        window.clock->advance(1);
        bench_window::quieten(window, shown.count);
        window.model->resetHistory();
        const Pixels before = shown.last;

        const auto change = [&] {
            const int64_t start = window.model->historyPosition();
            window.features->inspection.apply(looks[1]);
            window.clock->advance(1);
            window.model->endOneStep(start);
        };
        if (!untilShown(window, shown, change).shown) return state.SkipWithError("the look change showed nothing");
        bench_window::quieten(window, shown.count);
        const Pixels after = shown.last;
        if (after == before) return state.SkipWithError("the look changed no pixel");

        double slowest = 0;
        for (int round = 0; round < 2; ++round) {
            const Timed undone = untilShown(window, shown, [&] { window.model->undo(); });
            bench_window::quieten(window, shown.count);
            restored = restored && shown.last == before;
            const Timed redone = untilShown(window, shown, [&] { window.model->redo(); });
            bench_window::quieten(window, shown.count);
            restored = restored && shown.last == after;
            shownEvery = shownEvery && undone.shown && redone.shown;
            undoMs = std::max(undoMs, undone.showsMs);
            (round == 0 ? redoMs : warmRedoMs) = redone.showsMs;
            slowest = std::max({slowest, undone.longestHoldMs, redone.longestHoldMs});
        }
        longest = std::max(longest, slowest);
    }
    state.counters["undo_shows_ms"] = undoMs;
    state.counters["redo_shows_ms"] = redoMs;
    state.counters["redo_again_shows_ms"] = warmRedoMs;
    state.counters["longest_hold_ms"] = longest;
    state.counters["restored"] = restored && shownEvery ? 1 : 0;  // each picture equal to the one of its state
    state.SetLabel(std::string(onRenderThread ? "render thread" : "interface thread") +
                   (at < 2 ? ", in the opening slide" : ", after it") + (kept ? ", renderer kept" : ""));
}
BENCHMARK(BM_UndoLook)
    ->ArgNames({"render_thread", "at_tenths", "kept"})
    ->Args({1, 10, 0})
    ->Args({1, 10, 1})
    ->Args({1, 25, 0})
    ->Args({1, 25, 1})
    ->Args({1, 10, 0})
    ->Args({1, 10, 1})
    ->Args({1, 25, 0})
    ->Args({1, 25, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
