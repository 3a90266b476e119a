// The review of an open 60 s project through the window's real preview on
// the engine: the quick review (device outlines sampled for each shape, no
// pictures) and the full one (with the contrast and close-up checks reading
// 240 px pictures of the recording), for the canvas alone and for the canvas
// and three export shapes. The recording, a phone-shaped H.264 movie at 10
// frames a second, is written once into the temporary folder; the project has
// a few titles over the app's screen and two zooms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/editing/PlanOnWorkers.h"

namespace {

using ostrel::OutputAspect;

constexpr int kWidth = 296, kHeight = 640, kFps = 10, kFrames = 600;

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("project-review-bench", {kWidth, kHeight, kFps, kFrames, {}});
    return movie.file;
}

// Titles are measured by the overlay renderers, which draw text.

// One window over the real preview, its project filled in.
struct ReviewWindow : bench_window::Window {
    ReviewWindow() : Window(recording(), 60) {
        if (!model) return;
        std::vector<ostrel::Title> titles;
        for (int i = 0; i < 6; ++i) {
            ostrel::Title t;
            t.text = "Step " + std::to_string(i + 1);
            t.start = 2 + 9.0 * i;
            t.duration = 3;
            t.y = 0.2f;
            titles.push_back(t);
        }
        model->setTitles(titles);
        model->setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 10, 3),
                         ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 35, 3)});
        settle();
        ready = !controller->error();
    }
};

std::optional<std::vector<OutputAspect>> shapesOf(int64_t count) {
    if (count == 0) return std::vector<OutputAspect>{OutputAspect::landscape};
    return std::vector<OutputAspect>{OutputAspect::landscape, OutputAspect::portrait, OutputAspect::square,
                                     OutputAspect::social};
}

// args: export shapes beside the canvas (0 or 3)
void BM_ReviewIssues(benchmark::State& state) {
    bench_window::application("project_review_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    ReviewWindow window;
    if (!window.ready) return state.SkipWithError("the preview did not load");
    const auto shapes = shapesOf(state.range(0));
    size_t found = 0;
    for (auto _ : state) found = window.features->review.reviewIssues(shapes).size();
    state.counters["issues"] = double(found);
}
BENCHMARK(BM_ReviewIssues)->ArgName("shapes")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

ostrel::Task<> reviewInto(nimbalo::ProjectReview* review, std::optional<std::vector<OutputAspect>> shapes,
                          std::vector<ostrel::ReviewIssue>* out) {
    *out = co_await review->fullReview(std::move(shapes));
}

void BM_FullReview(benchmark::State& state) {
    bench_window::application("project_review_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    ReviewWindow window;
    if (!window.ready) return state.SkipWithError("the preview did not load");
    const auto shapes = shapesOf(state.range(0));
    std::vector<ostrel::ReviewIssue> found;
    for (auto _ : state) {
        // The preview reads its pictures where it is asked, so the review ends before this returns.
        window.model->tasks().keep(reviewInto(&window.features->review, shapes, &found));
    }
    state.counters["issues"] = double(found.size());
}
BENCHMARK(BM_FullReview)->ArgName("shapes")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

ostrel::Task<> reviewDone(nimbalo::ProjectReview* review, std::optional<std::vector<OutputAspect>> shapes,
                          ostrel::CancelToken token, size_t* found, bool* done) {
    const auto issues = co_await review->fullReview(std::move(shapes), std::move(token));
    *found = issues.size();
    *done = true;
}

// The interface thread's longest hold during a full review (the quick
// review's checks, the contrast and close-up checks) as the editor runs it,
// the blocking work on two owned threads. args: export shapes beside
// the canvas (0 or 3); 0: the checks ask the preview on the interface thread
// (as before), 1: they ask a renderer of their own on the workers, whose
// outlines' largest distance from the preview's is `apart` (frame widths).
void BM_ReviewHold(benchmark::State& state) {
    bench_window::application("project_review_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    const auto shapes = shapesOf(state.range(0));
    const bool onWorkers = state.range(1) == 1;
    double longestHold = 0;
    double apart = 0;
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReviewWindow window;
        if (!window.ready) return state.SkipWithError("the preview did not load");
        window.workers->useThreads(2);
        if (onWorkers) {
            nimbalo::planOnWorkers(*window.features);
            if (auto own = nimbalo::ownReviewProbe(*window.features)) {
                for (OutputAspect shape : *shapes) {
                    const auto shown = window.features->review.deviceSamples(shape);
                    const auto drawn = own->deviceSamples(shape);
                    if (drawn.size() != shown.size()) apart = std::max(apart, 1.0);
                    for (size_t i = 0; i < shown.size() && i < drawn.size(); ++i)
                        for (size_t k = 0; k < 4 && k < shown[i].body.size() && k < drawn[i].body.size(); ++k)
                            apart = std::max({apart, std::abs(shown[i].body[k].x - drawn[i].body[k].x),
                                              std::abs(shown[i].body[k].y - drawn[i].body[k].y)});
                }
                own->release();
            }
        }
        state.ResumeTiming();
        bool done = false;
        const auto start = [&] {
            window.model->tasks().keep(
                reviewDone(&window.features->review, shapes, window.model->tasks().token(), &found, &done));
        };
        const auto held = bench_window::longestHold(window, start, done);
        if (!held) return state.SkipWithError("the review did not end");
        longestHold = std::max(longestHold, *held);
    }
    state.counters["issues"] = double(found);
    state.counters["longest_hold_ms"] = longestHold;
    if (onWorkers) state.counters["apart"] = apart;
}
BENCHMARK(BM_ReviewHold)
    ->ArgNames({"shapes", "workers"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
