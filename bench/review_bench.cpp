// The review before an export: Review::check of a 60 s project with 20
// titles, 10 labelled callouts and captions, reviewed in four shapes with
// 240 device samples each, measured by the real renderers (text laid out by
// Qt, offscreen). It runs on the interface thread, so its time is a pause.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <string>

#include "OstrelBindings/FontSetup.h"
#include "GuiApp.h"
#include "OstrelKit/analysis/ReviewCheck.h"
#include "OstrelKit/overlay/ReviewRenderers.h"
#include "OstrelKit/platform/TextUnits.h"

namespace {

using namespace ostrel;

void ensureApplication() { ::ensureApplication<QGuiApplication>(); }

const char* const kWords[] = {"Pick a photo",        "Share it with friends", "Edit in one tap",
                              "Your library, sorted", "Swipe to see more",     "Done"};

// A device that drifts across the frame, its screen inside its body, now and
// then grazing the left edge.
std::vector<DeviceSample> drifting(double phase) {
    std::vector<DeviceSample> out;
    for (int i = 0; i < 240; ++i) {
        const double t = 0.25 * i;
        const double x = 0.3 + 0.32 * std::sin(t * 0.3 + phase);
        const Rect body{x, 0.15, 0.3, 0.7};
        const Rect screen{x + 0.02, 0.18, 0.26, 0.64};
        out.push_back(DeviceSample(t, screen, body));
    }
    return out;
}

// Cues with word timings are drawn once per word when words are highlighted.
ReviewInput project(bool wordTimings = false) {
    ReviewInput in(OutputAspect::landscape, CardTiming{60, 2, 2});
    in.otherAspects = {OutputAspect::portrait, OutputAspect::square, OutputAspect::social};
    for (int i = 0; i < 20; ++i) {
        Title t;
        t.text = kWords[i % 6];
        t.start = 3.0 * i;
        t.duration = 2.5;
        t.x = 0.2f + 0.03f * float(i % 10);
        t.y = i % 2 ? 0.15f : 0.8f;
        t.depth = i % 3 == 0 ? LayerDepth::back : LayerDepth::front;
        in.titles.push_back(t);
    }
    for (int i = 0; i < 10; ++i) {
        Callout c;
        c.text = kWords[(i + 2) % 6];
        c.start = 1 + 6.0 * i;
        c.duration = 2.5;
        c.rect = {0.1 + 0.07 * (i % 10), 0.3, 0.2, 0.06};
        in.callouts.push_back(c);
        in.taps.push_back(c.start + 1.5);
    }
    for (int i = 0; i < 30; ++i) {
        CaptionCue cue = CaptionCue::make(Uuid::random(), 2.0 * i, 2.0 * i + 1.8, kWords[i % 6]);
        if (wordTimings) {
            const auto words = TextUnits::words(cue.text);
            for (size_t w = 0; w < words.size(); ++w)
                cue.words.push_back(CaptionWord::make(words[w], cue.start + 0.3 * double(w), cue.start + 0.3 * double(w + 1)));
        }
        in.captions.cues.push_back(cue);
    }
    in.stills = std::vector<ClosedRange>{{10, 14}, {30, 33}};
    in.moments = {{5, 6}, {20, 21}, {40, 42}};
    in.device[OutputAspect::landscape] = drifting(0);
    in.device[OutputAspect::portrait] = drifting(1);
    in.device[OutputAspect::square] = drifting(2);
    in.device[OutputAspect::social] = drifting(3);
    return in;
}

// A review as an export starts it: new measures, nothing remembered.
// Argument 1: the captions carry word timings.
void BM_ReviewCheck(benchmark::State& state) {
    ensureApplication();
    const ReviewInput in = project(state.range(0) != 0);
    size_t issues = 0;
    for (auto _ : state) {
        const auto found = Review::check(in, Review::renderers());
        issues = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["issues"] = double(issues);
}
BENCHMARK(BM_ReviewCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same review with the label sizes already measured.
void BM_ReviewCheckWarm(benchmark::State& state) {
    ensureApplication();
    const ReviewInput in = project();
    const Review::Measures measures = Review::renderers();
    Review::check(in, measures);
    for (auto _ : state) benchmark::DoNotOptimize(Review::check(in, measures));
}
BENCHMARK(BM_ReviewCheckWarm)->Unit(benchmark::kMillisecond);

}  // namespace
