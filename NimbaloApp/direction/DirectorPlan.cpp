#include "NimbaloApp/direction/DirectorPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "NimbaloApp/direction/DirectorWriter.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewMeasures.h"

namespace nimbalo {

namespace {

using ostrel::Point;
using ostrel::Rect;
constexpr double kDirectorInfinity = std::numeric_limits<double>::infinity();

double directorEdge(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The screen's mean height in a sample: its left and right edges; 0 without four corners.
double directorScreenHeight(const ostrel::DeviceSample& s) {
    if (s.screen.size() < 4) return 0;
    return (directorEdge(s.screen[3], s.screen[0]) + directorEdge(s.screen[2], s.screen[1])) / 2;
}

// A target rect grown around its centre to at least 0.4 x 0.35 (a control on a wide screen).
Rect directorWidened(const Rect& r) {
    const double w = std::max(r.width, 0.4), h = std::max(r.height, 0.35);
    return {r.x + r.width / 2 - w / 2, r.y + r.height / 2 - h / 2, w, h};
}

Rect directorView(Point centre, double vw, double vh) {
    return {std::min(std::max(centre.x - vw / 2, 0.0), 1 - vw), std::min(std::max(centre.y - vh / 2, 0.0), 1 - vh), vw,
            vh};
}

// Runs of flagged samples (in time order) as spans at least `least` long.
std::vector<ostrel::ClosedRange> directorRuns(const std::vector<ostrel::DeviceSample>& samples,
                                             const std::vector<bool>& flagged, double least) {
    std::vector<ostrel::ClosedRange> spans;
    std::optional<ostrel::ClosedRange> run;
    for (size_t i = 0; i <= samples.size(); ++i) {
        if (i < samples.size() && flagged[i]) {
            if (run) {
                run->upper = samples[i].time;
            } else {
                run = ostrel::ClosedRange{samples[i].time, samples[i].time};
            }
            continue;
        }
        if (run && run->upper - run->lower >= least) spans.push_back(*run);
        run.reset();
    }
    return spans;
}

std::vector<ostrel::CameraShot> directorWith(const std::vector<ostrel::CameraShot>& kept, const ostrel::CameraShot& shot) {
    auto shots = kept;
    shots.push_back(shot);
    return shots;
}

}  // namespace

namespace DirectorPlan {

DirectorZoom zoom(const DirectorPlanInput& in, const DirectorProbe& probe) {
    const double mid = std::max((in.sources.trimEnd - in.sources.trimStart) * 0.5, 0.5);
    const auto out = ostrel::size(in.aspect, ostrel::OutputPreset::hd1080);
    const double outAspect = out.width > 0 ? double(out.height) / double(out.width) : 1;
    return BeatPlan::directorZoom(in.video, outAspect, double(out.width), probe.framePoint(in.kept, mid, 0.5f, 0),
                                  probe.framePoint(in.kept, mid, 0.5f, 1));
}

std::optional<float> screenShare(const DirectorPlanInput& in, const DirectorProbe& probe, double outputTime) {
    const ostrel::Style& style = in.style;
    if (style.deviceSize == ostrel::DeviceSize::laptop && !style.screenOnly && style.deviceModel.empty()) return 0.95f;
    const auto samples = probe.samplesAt(in.kept, {outputTime});
    if (samples.empty()) return std::nullopt;
    return BeatPlan::screenShare(samples.front());
}

std::optional<ostrel::CameraShot> shot(DirectorPlanInput in, const DirectorProbe& probe) {
    const std::optional<std::vector<PlannedBeat>>& plan = in.plan;
    const std::vector<ostrel::CameraShot>& kept = in.kept;

    // 3. Beats.
    in.sources.zoom = zoom(in, probe);
    const BeatSources& sources = in.sources;
    std::vector<DirectorBeat> beats;
    std::set<size_t> wideSet;
    if (plan) {
        auto planned = BeatPlan::fromPlan(*plan, sources);
        beats = std::move(planned.beats);
        wideSet = std::move(planned.wide);
    } else {
        beats = BeatPlan::fromRecording(sources, 1.4);
    }
    // 4. Nothing to visit.
    if (beats.empty()) return std::nullopt;

    // 5. Measures.
    const DirectorZoom zoom = sources.zoom;
    const float w = zoom.w, h = zoom.h;
    const auto out = ostrel::size(in.aspect, ostrel::OutputPreset::hd1080);
    const float sharp = BeatPlan::sharpest(in.video, double(out.width), w);
    const double trimStart = sources.trimStart;
    const double len = std::max(sources.trimEnd - trimStart, 1.0);
    const ostrel::Size video = in.video;
    const double videoAspect = video.height > 0 ? video.width / video.height : 0.46;
    const bool landscape = video.height < video.width;
    const float share = screenShare(in, probe, len * 0.5).value_or(0.94f);
    const double outAspect = out.height > 0 ? double(out.width) / double(out.height) : 1;
    const ostrel::Style& style = in.style;
    const ostrel::OutputAspect aspect = in.aspect;

    // 6. Titles.
    std::vector<ostrel::Title> headlines, blocking;
    std::vector<double> titleStarts;
    for (const auto& title : in.titles) {
        if (title.isPicture()) continue;
        if (title.depth == ostrel::LayerDepth::back) headlines.push_back(title);
        if (in.titlesOff) continue;
        blocking.push_back(title);
        titleStarts.push_back(title.start);
    }

    // 7, 8. How close each beat may come, and how close it goes.
    const size_t n = beats.size();
    const ostrel::EditList& working = in.working;
    std::vector<float> zooms(n), fits(n), yaws(n), signs(n), pitches(n);
    std::vector<int> counters(n, 0);
    std::vector<bool> flipped(n, false);
    std::vector<std::pair<float, float>> pans(n);
    const float f = DirectorWriter::yawFactor(landscape, style.deviceYawDeg);
    for (size_t i = 0; i < n; ++i) {
        const DirectorBeat& beat = beats[i];
        std::optional<Rect> rect = beat.target;
        if (rect && landscape && !beat.area) rect = directorWidened(*rect);
        if (rect) {
            const double fx = 1 / (w * rect->width), fy = 1 / (h * rect->height);
            fits[i] = float(std::min({fx, fy, sharp >= 1 ? double(sharp) : 1.0}));
        } else {
            fits[i] = float(kDirectorInfinity);
        }
        const ostrel::Size spread = beat.spread();
        double fx = spread.width > 0.01 ? 0.6 / (w * spread.width) : kDirectorInfinity;
        double fy = spread.height > 0.01 ? 0.6 / (h * spread.height) : kDirectorInfinity;
        if (rect) {
            const double v = beat.area ? 0.9 : 0.75;
            fx = std::min(fx, v / (w * rect->width));
            fy = std::min(fy, v / (h * rect->height));
        }
        const double z = std::max(std::min({fx, double(zoom.close), fy}), 1.0);
        std::optional<double> decided;
        if (!beat.target && z >= 1.25 && !plan && !landscape) {
            const double source = working.sourceTime(beat.t);
            const bool blank = std::any_of(in.blankTaps.begin(), in.blankTaps.end(),
                                           [&](double b) { return std::fabs(b - source) <= 0.25; });
            if (blank) {
                const Rect view =
                    directorView(beat.center(), std::min(1 / (w * z), 1.0), std::min(1 / (h * z), 1.0));
                const auto outcome =
                    std::find_if(in.tapOutcomes.begin(), in.tapOutcomes.end(),
                                 [&](const TapOutcome& o) { return std::fabs(o.sourceTime - source) <= 0.25; });
                decided =
                    outcome != in.tapOutcomes.end() && !ostrel::TapOutcomes::leavesOut(outcome->rect, view) ? z : 1.0;
            }
        }
        zooms[i] = float(decided.value_or(z < 1.25 ? 1.0 : z));
        if (wideSet.count(i)) zooms[i] = 1;
        signs[i] = i % 2 == 0 ? 1.0f : -1.0f;
        yaws[i] = DirectorWriter::yawAmplitude(i, f);
        pitches[i] = DirectorWriter::pitchAmplitude(i, landscape);
    }
    const std::vector<float> startingZooms = zooms;

    // 9. Where the camera pans for each beat.
    for (size_t i = 0; i < n; ++i) {
        const DirectorBeat& beat = beats[i];
        const Point c = beat.target ? Point{beat.target->x + beat.target->width / 2, beat.target->y + beat.target->height / 2}
                                    : beat.center();
        const auto p = probe.framePoint(kept, beat.t - trimStart, float(c.x), float(c.y));
        if (p && std::isfinite(p->x) && std::isfinite(p->y)) {
            const double a = 1 - 1 / std::max(double(zooms[i]), 1.0);
            const double body = std::max(double(h) / share, 0.05);
            pans[i] = {float(outAspect * (p->x - 0.5 - style.deviceX * a) / body),
                       float((p->y - 0.5 - style.deviceY * a) / body)};
        } else {
            pans[i] = {float(videoAspect * share * (c.x - 0.5)), float(share * (c.y - 0.5))};
        }
    }

    // 10. Music.
    DirectorWriterInput input;
    input.beats = beats;
    input.signs = signs;
    input.pans = pans;
    input.yawFactor = f;
    input.trimStart = trimStart;
    input.trimEnd = sources.trimEnd;
    input.len = len;
    input.w = w;
    input.h = h;
    input.sharp = sharp;
    input.headlines = headlines;
    input.titleStarts = titleStarts;
    input.musicBeats = in.musicBeats;
    input.bars = in.bars;
    input.drops = in.drops;
    input.planInUse = plan.has_value();
    input.edits = working;
    input.blankTaps = in.blankTaps;
    input.tapOutcomes = in.tapOutcomes;
    input.frontOn = in.frontOn;
    const auto writeWith = [&](const std::vector<float>& z, const std::vector<float>& s, const std::vector<float>& y) {
        input.zooms = z;
        input.signs = s;
        input.yaws = y;
        input.pitches = pitches;
        return DirectorWriter::write(input);
    };

    // 11. The baseline: where the device grazes an edge with the camera wide.
    const auto baselineEdges =
        ostrel::Review::deviceAtEdge(probe.sweep(directorWith(kept, writeWith(std::vector<float>(n, 1.0f), signs, yaws))), {});

    // 12, 13. The candidate, refined against the device's outlines.
    ostrel::CameraShot shot = writeWith(zooms, signs, yaws);
    const ostrel::TitleMeasure& titleMeasure = *in.measure;
    for (int reruns = 0;;) {
        auto samples = probe.sweep(directorWith(kept, shot));
        std::stable_sort(samples.begin(), samples.end(),
                         [](const ostrel::DeviceSample& a, const ostrel::DeviceSample& b) { return a.time < b.time; });

        std::vector<ostrel::DeviceSample> edgeSamples;
        for (const auto& s : samples) {
            const bool known = std::any_of(baselineEdges.begin(), baselineEdges.end(),
                                           [&](const ostrel::ClosedRange& r) { return r.contains(s.time); });
            if (!known || directorScreenHeight(s) > 1.15 * h) edgeSamples.push_back(s);
        }
        const auto edgeSpans = ostrel::Review::deviceAtEdge(edgeSamples, {});
        std::vector<bool> blocked(samples.size()), turned(samples.size());
        for (size_t k = 0; k < samples.size(); ++k) {
            const auto& s = samples[k];
            blocked[k] = std::any_of(blocking.begin(), blocking.end(), [&](const ostrel::Title& title) {
                return ostrel::Review::blocks(s, title, aspect, titleMeasure);
            });
            const double mean = directorScreenHeight(s);
            if (mean > 0) {
                const double across = (directorEdge(s.screen[1], s.screen[0]) + directorEdge(s.screen[2], s.screen[3])) / 2;
                turned[k] = (across * outAspect / mean) / videoAspect < 0.7660445;
            }
        }
        const auto titleSpans = directorRuns(samples, blocked, 0.25);
        const auto turnedSpans = directorRuns(samples, turned, 0.5);
        std::vector<ostrel::ClosedRange> turnedTitleSpans;
        const auto away = ostrel::Review::turnedAwayTitles(blocking, aspect, len, samples, titleMeasure);
        for (const auto& title : blocking)
            if (away.count(title.id)) turnedTitleSpans.push_back({title.start, title.start + title.duration});

        bool changed = false;
        for (size_t i = 0; i < n; ++i) {
            const double t = beats[i].t - trimStart, e = beats[i].end - trimStart;
            const double next = i + 1 < n ? beats[i + 1].t - trimStart : kDirectorInfinity;
            const ostrel::ClosedRange window{std::max(t - 0.95, 0.0), std::max(std::min(next - 0.45, e + 1.2), t)};
            const auto concerns = [&](const std::vector<ostrel::ClosedRange>& spans) {
                return std::any_of(spans.begin(), spans.end(), [&](const ostrel::ClosedRange& s) {
                    if (s.lower > window.upper || s.upper < window.lower) return false;
                    if (i > 0 && s.lower < t - 1.1) return false;
                    return i + 1 == n || s.lower < next - 1.1;
                });
            };
            const auto soften = [&] {
                if (yaws[i] > 4) {
                    yaws[i] *= 0.6f;
                    changed = true;
                }
            };
            if (!flipped[i] && concerns(turnedTitleSpans)) {
                signs[i] = -signs[i];
                flipped[i] = true;
                changed = true;
            }
            if (concerns(turnedSpans)) soften();
            const bool edge = concerns(edgeSpans);
            if (wideSet.count(i)) {
                if (edge) soften();
                continue;
            }
            if (zooms[i] > 1 && concerns(titleSpans)) {
                zooms[i] = std::max(zooms[i] * 0.92f, 1.0f);
                counters[i] = 99;
                changed = true;
                continue;
            }
            if (!edge) continue;
            if (counters[i] < 3 && zooms[i] < fits[i] - 0.02f) {
                zooms[i] = std::min({zooms[i] * 1.12f, fits[i], startingZooms[i] * 1.5f});
                ++counters[i];
                changed = true;
            } else if (zooms[i] > 1) {
                const float from = counters[i] < 4 ? startingZooms[i] : zooms[i];
                zooms[i] = std::max(from * 0.92f, 1.0f);
                counters[i] = 4;
                changed = true;
            } else {
                soften();
            }
        }
        if (!changed) break;
        ++reruns;
        shot = writeWith(zooms, signs, yaws);
        if (reruns == 14) break;
    }
    return shot;
}

}  // namespace DirectorPlan

}  // namespace nimbalo
