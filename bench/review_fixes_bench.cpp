// The title repairs that polish runs on the interface thread: fixTitles on 12
// titles that overlap in time and place, some off the edges, some under a
// drifting device (240 samples), and fitToShape of the same titles and
// captions for 9:16. Measured by the real renderers (text laid out by Qt,
// offscreen); the clear-spot search is the costly part.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "OstrelBindings/FontSetup.h"
#include "GuiApp.h"
#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/TitleFixes.h"
#include "OstrelKit/overlay/ReviewRenderers.h"

namespace {

using namespace ostrel;

void ensureApplication() { ::ensureApplication<QGuiApplication>(); }

const char* const kWords[] = {"Pick a photo", "Share it with friends and family", "Edit in one tap",
                              "Your library, sorted by the day you took it", "Swipe to see more", "Done"};

// 240 samples, one every 0.25 s: a device that drifts across the frame and
// grows now and then, its screen inside its body.
std::vector<DeviceSample> drifting(double phase) {
    std::vector<DeviceSample> out;
    for (int i = 0; i < 240; ++i) {
        const double t = 0.25 * i;
        const double x = 0.25 + 0.25 * std::sin(t * 0.3 + phase);
        const double grow = 0.1 * (1 + std::sin(t * 0.7));
        const Rect body{x - grow / 2, 0.15 - grow / 2, 0.35 + grow, 0.7 + grow};
        const Rect screen{body.x + 0.02, body.y + 0.03, body.width - 0.04, body.height - 0.06};
        out.push_back(DeviceSample(t, screen, body));
    }
    return out;
}

// Twelve titles over 60 s in three clusters that show together, stacked near
// the same places; every fourth one off an edge, every fifth too small, a few
// behind the device.
std::vector<Title> crowdedTitles() {
    std::vector<Title> titles;
    for (int i = 0; i < 12; ++i) {
        Title t;
        t.text = kWords[i % 6];
        t.start = 20.0 * (i / 4) + 0.6 * (i % 4);
        t.duration = 4 + (i % 3);
        t.x = 0.45f + 0.04f * float(i % 4);
        t.y = i % 2 ? 0.2f : 0.55f;
        if (i % 4 == 3) t.x = 0.97f;
        if (i % 5 == 4) t.size = 0.03f;
        if (i % 6 == 1) t.depth = LayerDepth::back;
        titles.push_back(t);
    }
    return titles;
}

CaptionTrack topCaptions() {
    CaptionTrack captions;
    captions.style.position = CaptionPosition::top;
    for (int i = 0; i < 30; ++i) captions.cues.push_back(CaptionCue::make(Uuid::random(), 2.0 * i, 2.0 * i + 1.8, kWords[i % 6]));
    return captions;
}

// A layout with no text drawing: 0.6 of the font size per character, one
// font size per line. It separates the search from the text layout.
class FixedLayout : public TitleMeasure {
public:
    Size box(const Title& t, Size frame, std::optional<double>) const override {
        if (frame.width <= 0 || frame.height <= 0) return {};
        size_t longest = 0, line = 0, lines = 1;
        for (char c : t.text) {
            if (c == '\n') {
                ++lines;
                line = 0;
            } else {
                longest = std::max(longest, ++line);
            }
        }
        const double fontPx = t.size * std::min(frame.width, frame.height);
        return {double(longest) * 0.6 * fontPx / frame.width, double(lines) * fontPx / frame.height};
    }
    std::vector<OverlayLayer> card(const CardSettings&, CardKind, const CardColors&, Size, double, double, bool,
                                   float) const override {
        return {};
    }
};

// Argument 1: the fixed layout instead of the renderers'.
void BM_FixTitles(benchmark::State& state) {
    ensureApplication();
    const Review::Measures measures = Review::renderers();
    const FixedLayout fixed;
    const TitleMeasure& measure = state.range(0) ? fixed : Review::titleMeasure(measures);
    const std::vector<Title> titles = crowdedTitles();
    const std::vector<DeviceSample> device = drifting(0);
    Review::TitleFixes fix;
    for (auto _ : state) {
        fix = Review::fixTitles(titles, OutputAspect::landscape, 60, device, measure);
        benchmark::DoNotOptimize(fix);
    }
    state.counters["changed"] = double(fix.changed());
    state.counters["cleared"] = double(fix.cleared);
    state.counters["retimed"] = double(fix.retimed);
}
BENCHMARK(BM_FixTitles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitToShape(benchmark::State& state) {
    ensureApplication();
    const Review::Measures measures = Review::renderers();
    const std::vector<Title> titles = crowdedTitles();
    const CaptionTrack captions = topCaptions();
    const std::vector<DeviceSample> device = drifting(1);
    Review::ShapeFit fit;
    for (auto _ : state) {
        fit = Review::fitToShape(titles, captions, OutputAspect::portrait, device, measures);
        benchmark::DoNotOptimize(fit);
    }
    state.counters["movedTitles"] = double(fit.movedTitles);
    state.counters["movedCaptions"] = fit.movedCaptions ? 1 : 0;
}
BENCHMARK(BM_FitToShape)->Unit(benchmark::kMillisecond);

}  // namespace
