#include "OstrelKit/timeline/EditList.h"

#include <algorithm>
#include <cmath>

#include "base/Time.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

namespace {

using base::kTimeTolerance;  // a time this close to another is the same instant

// The edited start of segment `i`, summed in the same order as starts().
double startOf(const std::vector<EditSegment>& segments, size_t i) {
    double s = 0;
    for (size_t k = 0; k < i; ++k) s += segments[k].duration();
    return s;
}

bool hasId(const std::vector<EditSegment>& segments, const Uuid& id) {
    return std::any_of(segments.begin(), segments.end(), [&](const EditSegment& s) { return s.id == id; });
}

// The entry of `times` nearest to t, the first on a tie; none when empty.
std::optional<double> nearest(const std::vector<double>& times, double t) {
    std::optional<double> best;
    for (double x : times)
        if (!best || std::abs(x - t) < std::abs(*best - t)) best = x;
    return best;
}

std::optional<TouchTrack> remapTrack(const EditList& list, const TouchTrack& track) {
    TouchTrack out;
    for (const TouchPoint& p : track.points)
        if (auto t = list.editedTime(double(p.t))) out.points.push_back({float(*t), p.x, p.y});
    if (out.points.empty()) return std::nullopt;
    return out;
}

}  // namespace

EditSegment EditSegment::make(double sourceStart, double sourceEnd, double speed, bool freeze, double hold) {
    EditSegment s;
    s.sourceStart = sourceStart;
    s.sourceEnd = sourceEnd;
    s.speed = speed;
    s.freeze = freeze;
    s.hold = hold;
    return s;
}

double EditSegment::duration() const { return freeze ? hold : (sourceEnd - sourceStart) / speed; }

double EditSegment::shortestSource() const {
    constexpr double kShortestClip = 0.1;
    return kShortestClip * std::fmax(1.0, speed);
}

EditList EditList::identity(double duration) {
    EditList list;
    list.segments.push_back(EditSegment::make(0, duration));
    return list;
}

double EditList::duration() const { return startOf(segments, segments.size()); }

std::vector<double> EditList::starts() const {
    std::vector<double> out;
    out.reserve(segments.size());
    double s = 0;
    for (const auto& seg : segments) {
        out.push_back(s);
        s += seg.duration();
    }
    return out;
}

bool EditList::isIdentity(double sourceDuration) const {
    if (exit || segments.size() != 1) return false;
    const auto& s = segments.front();
    return !s.transition && !s.freeze && s.speed == 1 && s.sourceStart <= 0.001 &&
           std::abs(s.sourceEnd - sourceDuration) < 0.01;
}

std::optional<int> EditList::segmentIndex(double at) const {
    double start = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        double end = start + segments[i].duration();
        if (at < end - kTimeTolerance || i + 1 == segments.size()) {
            if (at >= start - kTimeTolerance) return int(i);
            return std::nullopt;
        }
        start = end;
    }
    return std::nullopt;
}

double EditList::sourceTime(double at) const {
    auto i = segmentIndex(at);
    if (!i) return segments.empty() ? 0 : segments.front().sourceStart;
    const auto& seg = segments[size_t(*i)];
    if (seg.freeze) return seg.sourceStart;
    // No lower clamp: a time just before a cut already plays the later piece.
    return std::min(seg.sourceStart + (at - startOf(segments, size_t(*i))) * seg.speed, seg.sourceEnd);
}

std::vector<double> EditList::editedTimes(double ofSource) const {
    std::vector<double> out;
    double start = 0;
    for (const auto& seg : segments) {
        if (!seg.freeze && seg.sourceStart - kTimeTolerance <= ofSource && ofSource < seg.sourceEnd)
            out.push_back(start + (ofSource - seg.sourceStart) / seg.speed);
        start += seg.duration();
    }
    return out;
}

std::optional<double> EditList::editedTime(double ofSource) const {
    double start = 0;
    for (const auto& seg : segments) {
        if (!seg.freeze && seg.sourceStart - kTimeTolerance <= ofSource && ofSource < seg.sourceEnd)
            return start + (ofSource - seg.sourceStart) / seg.speed;
        start += seg.duration();
    }
    return std::nullopt;
}

std::optional<double> EditList::editedTime(double ofSource, double from) const {
    auto times = editedTimes(ofSource);
    if (times.empty()) return std::nullopt;
    for (double t : times)
        if (t >= from - kTimeTolerance) return t;
    return times.front();
}

std::vector<SourceSpan> EditList::sourceRanges(double editedFrom, double editedTo) const {
    std::vector<SourceSpan> out;
    const std::vector<double> begin = starts();
    for (size_t i = 0; i < segments.size(); ++i) {
        const EditSegment& seg = segments[i];
        if (seg.freeze) continue;
        const double m = begin[i];
        const double u = std::min(m + (seg.sourceEnd - seg.sourceStart) / seg.speed, editedTo);
        const double l = std::max(editedFrom, m);
        if (u - l > 0.01) out.push_back({seg.sourceStart + (l - m) * seg.speed, seg.sourceStart + (u - m) * seg.speed});
    }
    return out;
}

double EditList::moved(double t, const EditList& after) const {
    auto idx = segmentIndex(t);
    if (!idx) return t;
    const size_t i = size_t(*idx);
    const EditSegment& seg = segments[i];
    const double s = sourceTime(t);
    const auto oldStarts = starts();
    const auto newStarts = after.starts();
    const auto& next = after.segments;

    // The same piece, moved or resized.
    for (size_t j = 0; j < next.size(); ++j) {
        if (next[j].id != seg.id) continue;
        const EditSegment& n = next[j];
        if (seg.freeze || n.freeze) return newStarts[j] + std::min(n.duration(), t - oldStarts[i]);
        if (n.sourceStart - kTimeTolerance <= s && s <= n.sourceEnd + kTimeTolerance)
            return newStarts[j] + (s - n.sourceStart) / n.speed;
        break;
    }

    // A new piece split off it that still shows the moment.
    if (!seg.freeze) {
        std::optional<size_t> best;
        for (size_t k = 0; k < next.size(); ++k) {
            const EditSegment& n = next[k];
            if (hasId(segments, n.id) || n.freeze) continue;
            if (n.sourceStart < seg.sourceStart - kTimeTolerance || n.sourceEnd > seg.sourceEnd + kTimeTolerance) continue;
            if (s < n.sourceStart - kTimeTolerance || s > n.sourceEnd + kTimeTolerance) continue;
            if (!best || std::abs(newStarts[k] - t) < std::abs(newStarts[*best] - t)) best = k;
        }
        if (best) return newStarts[*best] + (s - next[*best].sourceStart) / next[*best].speed;
    }

    if (auto elsewhere = nearest(after.editedTimes(s), t)) return *elsewhere;

    for (size_t later = i + 1; later < segments.size(); ++later)
        for (size_t j = 0; j < next.size(); ++j)
            if (next[j].id == segments[later].id) return newStarts[j];
    return after.duration();
}

TouchSet EditList::remap(const TouchSet& touches) const {
    TouchSet out = touches;
    out.tracks.clear();
    for (const auto& track : touches.tracks)
        if (auto mapped = remapTrack(*this, track)) out.tracks.push_back(std::move(*mapped));
    if (touches.pointer) {
        if (auto path = remapTrack(*this, touches.pointer->path))
            out.pointer->path = std::move(*path);
        else
            out.pointer.reset();
    }
    return out;
}

}  // namespace ostrel
