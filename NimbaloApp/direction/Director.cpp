#include "NimbaloApp/direction/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {

namespace {

using ostrel::Point;
using ostrel::Rect;
constexpr double kDirectorInfinity = std::numeric_limits<double>::infinity();

const ostrel::TitleMeasure& directorMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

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

}  // namespace

CameraDirector::CameraDirector(AppModel& model, PausesAndBeats& timing, Scans& scans)
    : model_(model), timing_(timing), scans_(scans) {}

void CameraDirector::setFound(std::vector<ostrel::TapTarget> targets, std::vector<TapOutcome> outcomes,
                              std::vector<double> blanks) {
    tapTargets_ = std::move(targets);
    tapOutcomes_ = std::move(outcomes);
    blankTaps_ = std::move(blanks);
}

const ostrel::TitleMeasure& CameraDirector::measure() const {
    return ports.measure ? *ports.measure : directorMeasure();
}

std::optional<Point> CameraDirector::framePointAt(double outputTime, float x, float y) const {
    if (!ports.framePoint) return model_.preview().framePoint(outputTime, x, y);
    return ports.framePoint(outputTime, x, y);
}

std::vector<ostrel::DeviceSample> CameraDirector::sweepSamples() const {
    if (ports.sweep) return ports.sweep(model_.aspect());
    const double len = std::max(model_.preview().trimEnd() - model_.preview().trimStart(), 1.0);
    return samplesAt(ostrel::Review::deviceTimes(len, false, false));
}

std::vector<ostrel::DeviceSample> CameraDirector::samplesAt(const std::vector<double>& times) const {
    if (ports.deviceSamples) return ports.deviceSamples(times, model_.aspect());
    return model_.preview().deviceSamples(times, model_.aspect());
}

BeatSources CameraDirector::beatSources(const ostrel::EditList& edits) const {
    BeatSources s;
    s.trimStart = model_.preview().trimStart();
    s.trimEnd = model_.preview().trimEnd();
    s.edits = edits;
    s.touches = model_.editedTouches();
    s.activities = scans_.activities();
    s.tapTargets = tapTargets_;
    s.sections = sections_;
    s.zoom = directorZoom();
    return s;
}

// ---- measures

DirectorZoom CameraDirector::directorZoom() const {
    const auto& preview = model_.preview();
    const double mid = std::max((preview.trimEnd() - preview.trimStart()) * 0.5, 0.5);
    const auto out = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    const double outAspect = out.width > 0 ? double(out.height) / double(out.width) : 1;
    return BeatPlan::directorZoom(preview.videoSize(), outAspect, double(out.width), framePointAt(mid, 0.5f, 0),
                                  framePointAt(mid, 0.5f, 1));
}

float CameraDirector::sharpest(double screenWidth) const {
    const auto out = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    return BeatPlan::sharpest(model_.preview().videoSize(), double(out.width), screenWidth);
}

std::optional<float> CameraDirector::screenShareOfDevice(double outputTime) const {
    const ostrel::Style& style = model_.style();
    if (style.deviceSize == ostrel::DeviceSize::laptop && !style.screenOnly && style.deviceModel.empty()) return 0.95f;
    const auto samples = samplesAt({outputTime});
    if (samples.empty()) return std::nullopt;
    return BeatPlan::screenShare(samples.front());
}

// ---- directing

bool CameraDirector::hasDirectorMove() const {
    const auto& shots = model_.shots();
    const ostrel::CameraShot* only = nullptr;
    for (const auto& shot : shots) {
        if (shot.isDevice()) continue;
        if (only) return false;
        only = &shot;
    }
    if (!only) return false;
    const double span = std::max(model_.preview().trimEnd() - model_.preview().trimStart(), 0.1);
    return only->kind == ostrel::CameraMoveKind::keyframes && only->start < 0.05 && only->duration > 0.7 * span;
}

bool CameraDirector::hasUntouchedDirectorMove() const {
    if (!lastDirected_) return false;
    const auto& shots = model_.shots();
    const auto it = std::find_if(shots.begin(), shots.end(),
                                 [&](const ostrel::CameraShot& s) { return s.id == lastDirected_->id; });
    return it != shots.end() && *it == *lastDirected_ && hasDirectorMove();
}

void CameraDirector::directCamera() {
    if (model_.refuseLocked(ostrel::TrackLane::camera)) return;
    model_.checkpoint();
    if (!applyDirector()) model_.beep();
}

bool CameraDirector::applyDirector(const std::optional<std::vector<PlannedBeat>>& given) {
    // 1. A storyboard's plan is followed while its shot is still there.
    std::optional<std::vector<PlannedBeat>> plan = given;
    const std::vector<ostrel::CameraShot> before = model_.shots();
    if (!plan && boardPlan_) {
        const bool kept = std::any_of(before.begin(), before.end(),
                                      [&](const ostrel::CameraShot& s) { return s.id == boardPlan_->shot; });
        if (kept) plan = boardPlan_->beats;
    }

    // 2. Device moves stay; the camera moves go.
    std::vector<ostrel::CameraShot> kept;
    for (const auto& shot : before)
        if (shot.isDevice()) kept.push_back(shot);
    model_.setShots(kept);
    const auto withShot = [&](const ostrel::CameraShot& shot) {
        auto shots = kept;
        shots.push_back(shot);
        model_.setShots(shots);
    };

    // 3. Beats.
    const auto& preview = model_.preview();
    const ostrel::EditList edits = model_.edits().value_or(ostrel::EditList::identity(model_.sourceDuration()));
    const BeatSources sources = beatSources(edits);
    std::vector<DirectorBeat> beats;
    std::set<size_t> wideSet;
    if (plan) {
        auto planned = BeatPlan::fromPlan(*plan, sources);
        beats = std::move(planned.beats);
        wideSet = std::move(planned.wide);
    } else {
        beats = BeatPlan::fromRecording(sources, 1.4);
    }
    // 4. Nothing to visit: everything as it was.
    if (beats.empty()) {
        model_.setShots(before);
        return false;
    }

    // 5. Measures.
    const DirectorZoom zoom = sources.zoom;
    const float w = zoom.w, h = zoom.h;
    const float sharp = sharpest(w);
    const double trimStart = sources.trimStart;
    const double len = std::max(sources.trimEnd - trimStart, 1.0);
    const ostrel::Size video = preview.videoSize();
    const double videoAspect = video.height > 0 ? video.width / video.height : 0.46;
    const bool landscape = video.height < video.width;
    const float share = screenShareOfDevice(len * 0.5).value_or(0.94f);
    const auto out = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    const double outAspect = out.height > 0 ? double(out.width) / double(out.height) : 1;
    const ostrel::Style style = model_.style();
    const ostrel::OutputAspect aspect = model_.aspect();

    // 6. Titles.
    std::vector<ostrel::Title> headlines, blocking;
    std::vector<double> titleStarts;
    const bool titlesOff = model_.offLanes().count(ostrel::TrackLane::titles) > 0;
    for (const auto& title : model_.titles()) {
        if (title.isPicture()) continue;
        if (title.depth == ostrel::LayerDepth::back) headlines.push_back(title);
        if (titlesOff) continue;
        blocking.push_back(title);
        titleStarts.push_back(title.start);
    }

    // 7, 8. How close each beat may come, and how close it goes.
    const size_t n = beats.size();
    const ostrel::EditList working = model_.workingEdits();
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
            const bool blank = std::any_of(blankTaps_.begin(), blankTaps_.end(),
                                           [&](double b) { return std::fabs(b - source) <= 0.25; });
            if (blank) {
                const Rect view =
                    directorView(beat.center(), std::min(1 / (w * z), 1.0), std::min(1 / (h * z), 1.0));
                const auto outcome = std::find_if(tapOutcomes_.begin(), tapOutcomes_.end(), [&](const TapOutcome& o) {
                    return std::fabs(o.sourceTime - source) <= 0.25;
                });
                decided = outcome != tapOutcomes_.end() && !ostrel::TapOutcomes::leavesOut(outcome->rect, view) ? z : 1.0;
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
        const auto p = framePointAt(beat.t - trimStart, float(c.x), float(c.y));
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
    input.musicBeats = timing_.musicBeats();
    if (const auto clip = timing_.beatClip()) input.bars = timing_.beats(*clip, true);
    input.drops = timing_.musicDrops();
    input.planInUse = plan.has_value();
    input.edits = working;
    input.blankTaps = blankTaps_;
    input.tapOutcomes = tapOutcomes_;
    input.frontOn = model_.motion() == ostrel::MotionPreset::frontOn;
    const auto writeWith = [&](const std::vector<float>& z, const std::vector<float>& s, const std::vector<float>& y) {
        input.zooms = z;
        input.signs = s;
        input.yaws = y;
        input.pitches = pitches;
        return DirectorWriter::write(input);
    };

    // 11. The baseline: where the device grazes an edge with the camera wide.
    withShot(writeWith(std::vector<float>(n, 1.0f), signs, yaws));
    const auto baselineEdges = ostrel::Review::deviceAtEdge(sweepSamples(), {});

    // 12, 13. The candidate, refined against the preview.
    ostrel::CameraShot shot = writeWith(zooms, signs, yaws);
    const ostrel::TitleMeasure& titleMeasure = measure();
    for (int reruns = 0;;) {
        withShot(shot);
        auto samples = sweepSamples();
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

    // 14. Keep it.
    withShot(shot);
    model_.select(Selection::shot(shot.id));
    lastDirected_ = shot;
    boardPlan_ = plan ? std::optional<BoardPlan>(BoardPlan{shot.id, *plan}) : std::nullopt;
    return true;
}

}  // namespace nimbalo
