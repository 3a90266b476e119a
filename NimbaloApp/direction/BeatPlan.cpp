#include "NimbaloApp/direction/BeatPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbalo {

namespace {

using ostrel::Point;
using ostrel::Rect;

Rect beatUnion(const Rect& a, const Rect& b) {
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Point beatCentre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Touch times are stored as floats: a tap recorded exactly on a limit may
// land a few microseconds either side of it.
constexpr double kTouchTimeSlack = 0.001;

// Folds a found moment into the previous beat when it comes within `spacing`, else appends it.
void addBeatOrMerge(std::vector<DirectorBeat>& beats, DirectorBeat beat, double spacing, double slack = 0) {
    if (!beats.empty() && beat.t - beats.back().t < spacing - slack) {
        DirectorBeat& previous = beats.back();
        previous.end = std::max(previous.end, beat.end);
        previous.points.insert(previous.points.end(), beat.points.begin(), beat.points.end());
        if (beat.target) previous.target = previous.target ? beatUnion(*previous.target, *beat.target) : *beat.target;
        return;
    }
    beats.push_back(std::move(beat));
}

std::vector<DirectorBeat> beatsFromTaps(const BeatSources& s, double spacing) {
    std::vector<ostrel::TouchTrack> tracks;
    for (const auto& track : s.touches.tracks)
        if (!track.points.empty()) tracks.push_back(track);
    std::stable_sort(tracks.begin(), tracks.end(), [](const ostrel::TouchTrack& a, const ostrel::TouchTrack& b) {
        return a.points.front().t < b.points.front().t;
    });
    std::vector<DirectorBeat> beats;
    for (const auto& track : tracks) {
        const double t = track.points.front().t;
        const double end = track.points.back().t;
        if (t < s.trimStart + 0.6 - kTouchTimeSlack || t > s.trimEnd - 0.8 + kTouchTimeSlack) continue;
        const Point first{track.points.front().x, track.points.front().y};
        std::optional<Rect> target;
        if (!ostrel::isDrag(track)) {
            const double source = s.edits.sourceTime(t);
            for (const auto& candidate : s.tapTargets) {
                if (std::fabs(candidate.sourceTime - source) > 0.25) continue;
                if (std::hypot(candidate.point.x - first.x, candidate.point.y - first.y) > 0.06) continue;
                target = Rect{candidate.rect.x, candidate.rect.y, candidate.rect.width, candidate.rect.height};
                break;
            }
        }
        DirectorBeat beat;
        beat.t = t;
        beat.end = end;
        for (const auto& p : track.points) beat.points.push_back({p.x, p.y});
        beat.target = target;
        addBeatOrMerge(beats, std::move(beat), spacing, kTouchTimeSlack);
    }
    return beats;
}

std::vector<DirectorBeat> beatsFromActivity(const BeatSources& s, double spacing) {
    std::vector<ScreenActivity> activities;
    for (const auto& a : s.activities)
        if (a.rect.size() == 4) activities.push_back(a);
    std::stable_sort(activities.begin(), activities.end(),
                     [](const ScreenActivity& a, const ScreenActivity& b) { return a.start < b.start; });
    std::vector<DirectorBeat> beats;
    for (const auto& a : activities) {
        const bool scroll = a.kind == ScreenActivity::Kind::scroll;
        const auto m = s.edits.editedTime(scroll ? a.end + 0.2 : a.start);
        if (!m) continue;
        const Rect rect{a.rect[0], a.rect[1], a.rect[2], a.rect[3]};
        if (scroll) {
            const auto section = std::find_if(s.sections.begin(), s.sections.end(),
                                               [&](const ScreenSection& x) { return x.sourceTime == a.start; });
            std::optional<ostrel::Review::DetailMap::Window> window;
            if (section != s.sections.end()) {
                const double close = s.zoom.close;
                const ostrel::Size size{std::min(0.75 / (close * s.zoom.w), 1.0), std::min(0.75 / (close * s.zoom.h), 1.0)};
                window = section->map.fullest(size, beatCentre(rect));
            }
            if (window && window->share >= 0.3) {
                if (*m <= s.trimEnd - 2.2) {
                    const double e = s.edits.editedTime(section->settled).value_or(*m) + 0.3;
                    const double h = std::max(std::min(e, *m) - 0.35, s.trimStart + 0.6);
                    if (h <= s.trimEnd - 0.8) {
                        DirectorBeat beat;
                        beat.t = h;
                        beat.end = h;
                        beat.points = {beatCentre(window->rect)};
                        beat.target = window->rect;
                        beat.area = true;
                        addBeatOrMerge(beats, std::move(beat), spacing);
                    }
                    if (!beats.empty() && beats.back().t == h) {
                        std::optional<double> next;
                        for (const auto& later : activities)
                            if (later.start > a.end && (!next || later.start < *next)) next = later.start;
                        beats.back().leave = next ? s.edits.editedTime(*next) : std::nullopt;
                    }
                }
                continue;
            }
        }
        if (*m < s.trimStart + 0.6 || *m > s.trimEnd - 0.8) continue;
        DirectorBeat beat;
        beat.t = *m;
        beat.end = *m;
        beat.points = {beatCentre(rect)};
        if (rect.width > 0.15 && rect.height > 0.08) beat.target = rect;
        addBeatOrMerge(beats, std::move(beat), spacing);
    }
    return beats;
}

}  // namespace

ostrel::Point DirectorBeat::center() const {
    if (points.empty()) return {0.5, 0.5};
    const Rect box = ostrel::boundingBox(points);
    return beatCentre(box);
}

ostrel::Size DirectorBeat::spread() const {
    if (points.empty()) return {};
    const Rect box = ostrel::boundingBox(points);
    return {box.width, box.height};
}

namespace BeatPlan {

std::vector<DirectorBeat> fromRecording(const BeatSources& s, double spacing) {
    auto beats = beatsFromTaps(s, spacing);
    if (!beats.empty()) return beats;
    beats = beatsFromActivity(s, spacing);
    if (!beats.empty()) return beats;
    const double span = s.trimEnd - s.trimStart;
    if (span <= 3) return {};
    const double ys[3] = {0.22, 0.5, 0.78};
    for (int i = 0; i < 3; ++i) {
        DirectorBeat beat;
        beat.t = s.trimStart + span * 0.25 * (i + 1);
        beat.end = beat.t;
        beat.points = {{0.5, ys[i]}};
        beats.push_back(std::move(beat));
    }
    return beats;
}

Planned fromPlan(const std::vector<PlannedBeat>& plan, const BeatSources& s) {
    Planned out;
    double from = -std::numeric_limits<double>::infinity();
    const auto starts = s.edits.starts();
    for (const auto& planned : plan) {
        auto a = s.edits.editedTime(planned.at, from);
        if (!a) a = s.edits.editedTime(planned.from, from);
        if (!a) continue;
        double v = *a;
        bool found = false;
        for (double candidate : s.edits.editedTimes(planned.from))
            if (candidate <= *a + 0.000001) {
                v = candidate;
                found = true;
            }
        if (!found) v = *a;
        const double g = s.edits.editedTime(std::max(planned.to - 0.02, planned.from), *a).value_or(*a);
        from = *a;
        const double at = std::min(s.trimEnd - 0.8, std::max({v, s.trimStart + 0.6, *a}));
        if (at < s.trimStart + 0.6) continue;
        if (!out.beats.empty() && at <= out.beats.back().t + 0.3) continue;
        Point point{0.5, 0.45};
        if (planned.point) {
            point = *planned.point;
        } else if (planned.target) {
            point = beatCentre(*planned.target);
        }
        if (planned.wide) out.wide.insert(out.beats.size());
        DirectorBeat beat;
        beat.t = at;
        const bool atCut = std::any_of(starts.begin(), starts.end(), [&](double x) { return std::fabs(x - v) <= 0.001; });
        if (atCut && v > s.trimStart + 0.05) beat.cut = v;
        const double g2 = std::max(g - 0.6, at);
        beat.end = (planned.wide || !planned.result) ? g2 : std::min(g2, at + 0.4);
        beat.points = {point};
        if (!planned.wide) beat.target = planned.target;
        beat.area = planned.area && !planned.wide;
        beat.result = planned.result && !planned.wide;
        out.beats.push_back(std::move(beat));
    }
    return out;
}

float sharpest(ostrel::Size video, double outputWidth, double screenWidth) {
    if (video.width <= 0 || screenWidth <= 0 || outputWidth <= 0) return std::numeric_limits<float>::infinity();
    const double perPixel = video.height < video.width ? 3.0 : 1.1;
    return float(video.width * perPixel / (screenWidth * outputWidth));
}

DirectorZoom directorZoom(ostrel::Size video, double outAspect, double outputWidth, std::optional<Point> top,
                          std::optional<Point> bottom) {
    const double videoAspect = video.height > 0 ? video.width / video.height : 0.46;
    const double h = top && bottom ? std::fabs(bottom->y - top->y) : 0.8;
    const double w = videoAspect * outAspect * h;
    const bool portraitOut = outAspect > 1;
    const bool landscapeIn = videoAspect > 1;
    double close = 0;
    if (w <= 0.05) {
        close = portraitOut ? 2.8 : landscapeIn ? 3.0 : 2.1;
    } else {
        double r = 0.92 / w;
        if (portraitOut) {
            close = 2.8;
            r *= 1.45;
        } else if (landscapeIn) {
            close = 3.0;
            r *= 1.8;
        } else {
            close = 2.1;
        }
        if (close > r) close = std::max(r, 1.25);
    }
    close = std::min(close, double(sharpest(video, outputWidth, w)));
    return {float(close), float(w), float(h)};
}

std::optional<float> screenShare(const ostrel::DeviceSample& sample) {
    if (sample.screen.size() < 4 || sample.body.size() < 4) return std::nullopt;
    const auto length = [](const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const auto& s = sample.screen;
    const auto& b = sample.body;
    const double body = length(b[3], b[0]) + length(b[2], b[1]);
    if (!(body > 0)) return std::nullopt;
    const double share = (length(s[3], s[0]) + length(s[2], s[1])) / body;
    if (!std::isfinite(share)) return std::nullopt;
    return float(std::clamp(share, 0.5, 1.0));
}

}  // namespace BeatPlan

}  // namespace nimbalo
