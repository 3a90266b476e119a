// Memory of a window over the real preview (1280x720, frames drawn on a
// render thread, played for a moment after the load as the editor does, then
// paused) as a project's captions, titles and edits grow.
//
// BM_CaptionsAndTitles: a five-minute recording with `cues` captions and
// `titles` titles spread over it, the playhead put at twelve places and each
// frame drawn. Counters: the heap in use and the resident size after the
// last frame, each less what the window held before the items came, and the
// process's peak resident size. A preview that draws the pictures of what
// shows near its frames holds the same whatever the counts (goal: the 1,000
// cues and 300 titles within 50 MB of the empty project); one that draws
// every item held about 2.7 MB more a cue and 0.9 MB a title.
//
// BM_AgentEdits: `edits` agent edits in a row (edit_title set of one
// title's text, each one undo step, as the agent link makes them), a frame
// drawn after each, then a hundred undone. Counters: the heap's growth per
// edit between the 100th and the last, and what a hundred undos gave back.
// Goal: under 5 kB an edit (a preview that kept what each edit made held
// about 310 kB more an edit).
//
// The 100 cues and 50 titles give the growth an item at a size that a
// preview drawing every item also holds on a shared machine.
//
// Run one case a process for its peak: --benchmark_filter=BM_CaptionsAndTitles/cues:1000
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchMemory.h"
#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/editing/agent/TitleOp.h"
#include "OstrelKit/platform/Json.h"

namespace {

constexpr double kSeconds = 300;

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("overlay-memory-bench", {180, 390, 2, int(kSeconds * 2), {}});
    return movie.file;
}

using bench_memory::heapMB;
using bench_memory::peakResidentMB;
using bench_memory::residentMB;

// Turns the loop, the clock and the preview until a frame more is shown
// (two seconds at most).
void untilShown(bench_window::Window& w, const int& shown) {
    const int before = shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (shown == before && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        w.clock->advance(1.0 / 60);
        w.controller->playback().tick();
        if (shown == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Plays a moment, as a fresh load does, so that the lighter renderers of the
// playing levels are made as in the editor, then pauses.
void playThenPause(bench_window::Window& w, const int& shown) {
    w.controller->playback().seek(0);
    w.controller->playback().play();
    for (const auto begun = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - begun < std::chrono::seconds(3);) {
        QCoreApplication::processEvents();
        w.clock->advance(1.0 / 60);
        w.controller->playback().tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.controller->playback().pause();
    bench_window::quieten(w, shown);
}

// A window drawing on a render thread of its own, played a moment and paused;
// `shown` counts the frames it shows.
struct PlayedWindow {
    ostrel::WorkerPool renderThread{1};
    bench_window::Window window{recording(), kSeconds,
                                std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), &renderThread)};
    int shown = 0;
    PlayedWindow() {
        if (!window.model) return;
        window.workers->useThreads(2);
        window.controller->frameShown = [this](const std::shared_ptr<ostrel::Surface>&) {
            ++shown;
            window.controller->playback().framePresented();
        };
        window.settle();
        playThenPause(window, shown);
    }
};

// Draws the frame at content time `at` and waits for it.
void showAt(bench_window::Window& w, const int& shown, double at) {
    w.controller->playback().seek(at);
    bench_window::quieten(w, shown);
}

void BM_CaptionsAndTitles(benchmark::State& state) {
    bench_window::application("overlay_memory_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    const int cues = int(state.range(0)), titles = int(state.range(1));
    for (auto _ : state) {
        PlayedWindow played;
        if (!played.window.model) return state.SkipWithError("the preview did not load");
        bench_window::Window& window = played.window;
        const int& shown = played.shown;
        showAt(window, shown, 1);
        malloc_trim(0);
        const double heap0 = heapMB(), rss0 = residentMB();

        ostrel::CaptionTrack captions = window.model->captions();
        captions.enabled = true;
        for (int i = 0; i < cues; ++i) {
            const double at = kSeconds * i / std::max(cues, 1);
            captions.cues.push_back(ostrel::CaptionCue::make(ostrel::Uuid::random(), at, at + 0.25,
                                                             "A caption of a few words, number " + std::to_string(i)));
        }
        std::vector<ostrel::Title> made;
        for (int i = 0; i < titles; ++i) {
            ostrel::Title t;
            t.text = "Title " + std::to_string(i);
            t.start = kSeconds * i / std::max(titles, 1);
            t.duration = 0.9;
            made.push_back(t);
        }
        window.model->setCaptions(captions);
        window.model->setTitles(made);
        for (int i = 0; i < 12; ++i) showAt(window, shown, 5 + 24.0 * i);
        malloc_trim(0);
        state.counters["heap_MB"] = heapMB() - heap0;
        state.counters["rss_MB"] = residentMB() - rss0;
        state.counters["peak_rss_MB"] = peakResidentMB();
        if (shown == 0) state.SkipWithError("no frame was shown");
    }
}
BENCHMARK(BM_CaptionsAndTitles)
    ->ArgNames({"cues", "titles"})
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({0, 50})
    ->Args({1000, 0})
    ->Args({0, 300})
    ->Args({1000, 300})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_AgentEdits(benchmark::State& state) {
    bench_window::application("overlay_memory_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    const int edits = int(state.range(0));
    for (auto _ : state) {
        PlayedWindow played;
        if (!played.window.model) return state.SkipWithError("the preview did not load");
        bench_window::Window& window = played.window;
        const int& shown = played.shown;
        showAt(window, shown, 2.5);
        window.features->items.addTitle();
        bench_window::quieten(window, shown);
        if (window.model->titles().empty()) return state.SkipWithError("no title was added");
        const std::string id = window.model->titles().back().id.string();
        double heap100 = 0;
        for (int i = 1; i <= edits; ++i) {
            const ostrel::json::Value args = {{"op", "set"}, {"id", id}, {"text", "Edit number " + std::to_string(i)}};
            nimbalo::TitleOp::run(*window.features, args, "bench");
            untilShown(window, shown);
            if (i == 100) {
                malloc_trim(0);
                heap100 = heapMB();
            }
        }
        malloc_trim(0);
        const double heapEnd = heapMB();
        for (int i = 0; i < 100; ++i) {
            window.model->undo();
            untilShown(window, shown);
        }
        malloc_trim(0);
        state.counters["heap_kB_per_edit"] = (heapEnd - heap100) * 1024.0 / std::max(edits - 100, 1);
        state.counters["heap_MB"] = heapEnd;
        state.counters["undo100_gave_back_MB"] = heapEnd - heapMB();
        state.counters["peak_rss_MB"] = peakResidentMB();
    }
}
BENCHMARK(BM_AgentEdits)->ArgNames({"edits"})->Arg(600)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
