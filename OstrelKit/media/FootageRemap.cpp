#include "OstrelKit/media/FootageRemap.h"

#include <algorithm>
#include <cmath>

#include "base/Time.h"

namespace ostrel {

namespace {

using base::kTimeTolerance;  // a time this close to another is the same instant
constexpr double kShortestPiece = 0.01;   // remapped pieces this short are dropped
constexpr double kShortestRegion = 0.05;  // a blurred region never gets shorter
constexpr double kEndProbe = 1e-4;

std::vector<double> lengthsOf(const Footage& footage) {
    std::vector<double> out;
    out.reserve(footage.clips.size());
    for (const auto& clip : footage.clips) out.push_back(clip.duration);
    return out;
}

// Source order; starts within the tolerance count as equal, and then a frozen
// segment goes first. An insertion sort: the tolerance makes "equal" not
// transitive, which the library sorts do not allow.
void sortBySource(std::vector<EditSegment>& segments) {
    auto before = [](const EditSegment& a, const EditSegment& b) {
        if (a.sourceStart < b.sourceStart - kTimeTolerance) return true;
        return std::abs(a.sourceStart - b.sourceStart) <= kTimeTolerance && a.freeze && !b.freeze;
    };
    for (size_t i = 1; i < segments.size(); ++i) {
        size_t j = i;
        while (j > 0 && before(segments[i], segments[j - 1])) --j;
        if (j != i) std::rotate(segments.begin() + std::ptrdiff_t(j), segments.begin() + std::ptrdiff_t(i),
                                segments.begin() + std::ptrdiff_t(i) + 1);
    }
}

}  // namespace

FootageRemap::FootageRemap(std::vector<double> oldStarts_, std::vector<double> oldLengths_,
                           std::vector<double> newStarts_, std::vector<double> newLengths_,
                           const std::vector<std::optional<int>>& sources)
    : oldStarts(std::move(oldStarts_)),
      oldLengths(std::move(oldLengths_)),
      newStarts(std::move(newStarts_)),
      newLengths(std::move(newLengths_)),
      target(oldStarts.size()) {
    for (size_t j = 0; j < sources.size(); ++j) {
        const auto& k = sources[j];
        if (!k)
            fresh.push_back(int(j));
        else if (*k >= 0 && size_t(*k) < target.size())
            target[size_t(*k)] = int(j);
    }
}

FootageRemap::FootageRemap(const Footage& old, const Footage& now, const std::vector<std::optional<int>>& sources)
    : FootageRemap(old.starts(), lengthsOf(old), now.starts(), lengthsOf(now), sources) {}

std::optional<size_t> FootageRemap::oldClip(double t) const {
    for (size_t k = 0; k < oldStarts.size(); ++k)
        if (oldStarts[k] - 1e-9 <= t && t < oldStarts[k] + oldLengths[k] - 1e-9) return k;
    // The very end of the footage still belongs to its last clip.
    if (!oldStarts.empty() && std::abs(t - (oldStarts.back() + oldLengths.back())) <= kTimeTolerance)
        return oldStarts.size() - 1;
    return std::nullopt;
}

std::optional<double> FootageRemap::map(double t) const {
    const auto k = oldClip(t);
    if (!k) return std::nullopt;
    const auto j = k < target.size() ? target[*k] : std::nullopt;
    if (!j || size_t(*j) >= newStarts.size()) return std::nullopt;
    const double local = t - oldStarts[*k];
    if (local > newLengths[size_t(*j)] + kTimeTolerance) return std::nullopt;
    return newStarts[size_t(*j)] + local;
}

void FootageRemap::appendPieces(const EditSegment& seg, std::vector<EditSegment>& out) const {
    bool first = true;
    for (size_t k = 0; k < oldStarts.size(); ++k) {
        const double clipEnd = oldStarts[k] + oldLengths[k];
        const double o1 = std::max(seg.sourceStart, oldStarts[k]);
        const double o2 = std::min(seg.sourceEnd, clipEnd);
        if (!(o2 - o1 > kTimeTolerance) || !target[k] || size_t(*target[k]) >= newStarts.size()) continue;
        const size_t j = size_t(*target[k]);
        const double a = o1 - oldStarts[k];
        const double b = std::min(o2 - oldStarts[k], newLengths[j]);
        if (!(b - a > kShortestPiece)) continue;
        EditSegment piece = seg;
        if (!first) {
            piece.id = Uuid::random();
            piece.transition.reset();
            piece.transitionDuration.reset();
        }
        first = false;
        piece.sourceStart = newStarts[j] + a;
        piece.sourceEnd = newStarts[j] + b;
        out.push_back(std::move(piece));
    }
}

EditList FootageRemap::edits(const EditList& list) const {
    EditList out;
    out.exit = list.exit;
    for (const EditSegment& seg : list.segments) {
        if (!seg.freeze) {
            appendPieces(seg, out.segments);
        } else if (auto t = map(seg.sourceStart)) {
            EditSegment still = seg;
            still.sourceStart = still.sourceEnd = *t;
            out.segments.push_back(std::move(still));
        }
    }
    for (int j : fresh)
        out.segments.push_back(EditSegment::make(newStarts[size_t(j)], newStarts[size_t(j)] + newLengths[size_t(j)]));
    // After a footage change the cut plays in the new clip order.
    sortBySource(out.segments);
    if (out.segments.empty())
        out.segments.push_back(EditSegment::make(0, newLengths.empty() ? 0.1 : newLengths.front()));
    return out;
}

TouchSet FootageRemap::touches(const TouchSet& touches) const {
    auto track = [&](const TouchTrack& in) {
        TouchTrack moved;
        for (const TouchPoint& p : in.points)
            if (auto t = map(double(p.t))) moved.points.push_back({float(*t), p.x, p.y});
        return moved;
    };
    TouchSet out = touches;
    out.tracks.clear();
    for (const TouchTrack& in : touches.tracks)
        if (auto moved = track(in); !moved.points.empty()) out.tracks.push_back(std::move(moved));
    if (touches.pointer) {
        if (auto moved = track(touches.pointer->path); !moved.points.empty())
            out.pointer->path = std::move(moved);
        else
            out.pointer.reset();
    }
    return out;
}

std::vector<Censor> FootageRemap::censors(const std::vector<Censor>& censors) const {
    std::vector<Censor> out;
    for (const Censor& c : censors) {
        if (c.wholeVideo) {
            out.push_back(c);
            continue;
        }
        const auto start = map(c.start);
        if (!start) continue;
        // Probe just inside the end: the end itself may be the next clip's start.
        const auto probe = map(std::max(c.start, c.end - kEndProbe));
        Censor moved = c;
        moved.start = *start;
        moved.end = probe ? std::max(*probe, *start + kShortestRegion)
                          : *start + std::max(c.end - c.start, kShortestRegion);
        out.push_back(std::move(moved));
    }
    return out;
}

}  // namespace ostrel
