// The operations that change an edit list. None empties the list; slip, roll
// and trim keep the segment they change inside the recording, at least its
// shortest length as played (EditSegment::shortestSource) and off the source
// that other non-frozen segments show.
#include <algorithm>
#include <array>
#include <cmath>

#include "OstrelKit/timeline/EditList.h"
#include "base/Time.h"

namespace ostrel {

namespace {

using base::kTimeTolerance;  // a time this close to another is the same instant
constexpr double kSplitMargin = 0.05;      // shortest piece either side of a split
constexpr double kMinSource = 0.1;         // shortest source length, hold and speed
constexpr double kMaxSpeed = 8;
constexpr double kMinPausePiece = 0.02;    // pieces this short are dropped when pauses go
constexpr double kSmallestChange = 1e-4;
constexpr int kSearchSteps = 40;

// Longer than the split margin by more than the tolerance between times, so
// that 10 - 9.95 (0.0500000000000007 in doubles) counts as the margin itself.
bool beyondMargin(double seconds) { return seconds > kSplitMargin + kTimeTolerance; }

bool validIndex(const EditList& list, int i) { return i >= 0 && size_t(i) < list.segments.size(); }

double startOf(const EditList& list, size_t i) {
    double s = 0;
    for (size_t k = 0; k < i; ++k) s += list.segments[k].duration();
    return s;
}

// A hold or freeze length: at least kMinSource; NaN counts as the lowest,
// an infinite one is refused.
std::optional<double> holdLength(double seconds) {
    if (std::isinf(seconds)) return std::nullopt;
    return std::fmax(seconds, kMinSource);
}

// New source ends for at most two segments: what slip and roll try.
struct Change {
    size_t index = 0;
    double start = 0;
    double end = 0;
};
struct Changes {
    std::array<Change, 2> items;
    size_t count = 0;
    const Change* begin() const { return items.data(); }
    const Change* end() const { return items.data() + count; }
};

// Whether the list with `changes` applied keeps every changed segment long
// enough, inside [0, L] and off every other non-frozen segment's source.
// Judged on the changes alone, so the search copies nothing.
bool passes(const std::vector<EditSegment>& segments, const Changes& changes, double recordingLength) {
    auto rangeOf = [&](size_t k) {
        for (const Change& c : changes)
            if (c.index == k) return std::pair{c.start, c.end};
        return std::pair{segments[k].sourceStart, segments[k].sourceEnd};
    };
    for (const Change& c : changes) {
        const EditSegment& before = segments[c.index];
        if (before.freeze || (c.start == before.sourceStart && c.end == before.sourceEnd)) continue;
        if (!(c.end - c.start >= before.shortestSource() - 1e-9) || !(c.start >= -1e-9) ||
            !(c.end <= recordingLength + 1e-9))
            return false;
        for (size_t k = 0; k < segments.size(); ++k) {
            if (k == c.index || segments[k].freeze) continue;
            auto [start, end] = rangeOf(k);
            if (c.start < end - kTimeTolerance && c.end - kTimeTolerance > start) return false;
        }
    }
    return true;
}

void apply(EditList& list, const Changes& changes) {
    for (const Change& c : changes) {
        list.segments[c.index].sourceStart = c.start;
        list.segments[c.index].sourceEnd = c.end;
    }
}

// Goes as far toward `offset` as `passes` allows: the whole way when it can,
// else the furthest of a fixed number of halvings.
template <class Edit>
bool furthest(EditList& list, double offset, double recordingLength, Edit edit) {
    if (!std::isfinite(offset)) return false;
    if (passes(list.segments, edit(offset), recordingLength)) {
        if (!(std::abs(offset) > kSmallestChange)) return false;
        apply(list, edit(offset));
        return true;
    }
    double lo = 0, hi = offset, last = 0;
    for (int step = 0; step < kSearchSteps; ++step) {
        double mid = (lo + hi) / 2;
        if (passes(list.segments, edit(mid), recordingLength)) {
            lo = mid;
            last = mid;
        } else {
            hi = mid;
        }
    }
    if (std::abs(last) <= kSmallestChange) return false;
    Changes found = edit(last);
    if (!passes(list.segments, found, recordingLength)) return false;
    apply(list, found);
    return true;
}

EditSegment laterPiece(const EditSegment& from) {
    EditSegment piece = from;
    piece.id = Uuid::random();
    piece.transition.reset();
    piece.transitionDuration.reset();
    return piece;
}

}  // namespace

bool EditList::split(double at) {
    auto found = segmentIndex(at);
    if (!found) return false;
    const size_t i = size_t(*found);
    if (segments[i].freeze) return false;
    const double into = at - startOf(*this, i);
    if (!beyondMargin(into) || !beyondMargin(segments[i].duration() - into)) return false;
    const double s = sourceTime(at);
    EditSegment second = laterPiece(segments[i]);
    second.sourceStart = s;
    segments[i].sourceEnd = s;
    segments.insert(segments.begin() + std::ptrdiff_t(i) + 1, std::move(second));
    return true;
}

void EditList::cut(double from, double to) {
    if (!beyondMargin(to - from)) return;
    split(to);
    split(from);
    std::vector<EditSegment> kept;
    double start = 0;
    for (const auto& seg : segments) {
        const double d = seg.duration();
        const double mid = start + d / 2;
        if (!(mid > from && mid < to)) kept.push_back(seg);
        start += d;
    }
    if (kept.empty()) kept.push_back(EditSegment::make(0, kMinSource));
    segments = std::move(kept);
}

void EditList::deleteSegment(int segment) {
    if (validIndex(*this, segment) && segments.size() > 1) segments.erase(segments.begin() + segment);
}

bool EditList::trim(int segment, std::optional<double> sourceStart, std::optional<double> sourceEnd,
                    double recordingLength) {
    if (!validIndex(*this, segment) || segments[size_t(segment)].freeze) return false;
    EditSegment& seg = segments[size_t(segment)];

    // Room between the non-frozen neighbours in source, within the recording.
    double lo = 0, hi = recordingLength;
    for (size_t k = 0; k < segments.size(); ++k) {
        const EditSegment& other = segments[k];
        if (k == size_t(segment) || other.freeze) continue;
        if (other.sourceEnd <= seg.sourceStart + kTimeTolerance) lo = std::max(lo, other.sourceEnd);
        if (other.sourceStart >= seg.sourceEnd - kTimeTolerance) hi = std::min(hi, other.sourceStart);
    }
    // The shortest length as played: a fast piece keeps more of the recording.
    const double shortest = seg.shortestSource();
    if (!(hi - lo >= shortest)) return false;

    const double start0 = sourceStart.value_or(seg.sourceStart);
    const double end0 = sourceEnd.value_or(seg.sourceEnd);
    if (!std::isfinite(start0) || !std::isfinite(end0)) return false;
    // The end first, so that keeping the shortest length moves the start
    // only as far back as the room allows.
    const double newEnd = std::min(std::max(end0, lo + shortest), hi);
    const double newStart = std::min(std::max(start0, lo), newEnd - shortest);
    if (std::abs(newStart - seg.sourceStart) <= kSmallestChange && std::abs(newEnd - seg.sourceEnd) <= kSmallestChange)
        return false;
    seg.sourceStart = newStart;
    seg.sourceEnd = newEnd;
    return true;
}

bool EditList::slip(int segment, double by, double recordingLength) {
    if (!validIndex(*this, segment) || segments[size_t(segment)].freeze) return false;
    const size_t i = size_t(segment);
    const double start = segments[i].sourceStart, end = segments[i].sourceEnd;
    return furthest(*this, by, recordingLength, [&](double d) {
        Changes c;
        c.items[c.count++] = {i, start + d, end + d};
        return c;
    });
}

bool EditList::roll(int cut, double by, double recordingLength) {
    if (!validIndex(*this, cut) || !validIndex(*this, cut + 1)) return false;
    const size_t i = size_t(cut);
    const EditSegment a = segments[i], b = segments[i + 1];
    if (a.freeze || b.freeze) return false;
    return furthest(*this, by, recordingLength, [&](double d) {
        Changes c;
        c.items[c.count++] = {i, a.sourceStart, a.sourceEnd + d * a.speed};
        c.items[c.count++] = {i + 1, b.sourceStart + d * b.speed, b.sourceEnd};
        return c;
    });
}

void EditList::setHold(double seconds, int segment) {
    if (!validIndex(*this, segment) || !segments[size_t(segment)].freeze) return;
    if (auto h = holdLength(seconds)) segments[size_t(segment)].hold = *h;
}

void EditList::move(int segment, int to) {
    const int count = int(segments.size());
    if (segment < 0 || segment >= count || to < 0 || to > count || to == segment || to == segment + 1) return;
    // The first segment's transition is the video's entrance: it stays at the head.
    const auto entrance = segments.front().transition;
    const auto entranceDuration = segments.front().transitionDuration;
    EditSegment moving = segments[size_t(segment)];
    segments.erase(segments.begin() + segment);
    if (segment == 0) {
        moving.transition.reset();
        moving.transitionDuration.reset();
    }
    segments.insert(segments.begin() + (segment < to ? to - 1 : to), std::move(moving));
    if (segment == 0 || to == 0) {
        segments.front().transition = entrance;
        segments.front().transitionDuration = entranceDuration;
    }
}

void EditList::setSpeed(double speed, int segment) {
    if (!validIndex(*this, segment) || segments[size_t(segment)].freeze) return;
    // NaN takes the low end, like every clamp.
    EditSegment& seg = segments[size_t(segment)];
    seg.speed = !(speed > kMinSource) ? kMinSource : std::min(speed, kMaxSpeed);
    // Not so fast that the piece plays less than its shortest length.
    if (seg.speed > 1)
        seg.speed = std::fmax(std::fmin(seg.speed, (seg.sourceEnd - seg.sourceStart) / kMinSource), 1.0);
}

void EditList::freeze(double at, double seconds) {
    if (std::isnan(at)) return;
    const auto hold = holdLength(seconds);
    if (!hold) return;
    const double s = sourceTime(at);
    // A split that would leave a piece shorter than its shortest length is
    // not made: the frame is then held after the whole piece, as within the
    // split margin.
    bool sliver = false;
    if (const auto playing = segmentIndex(at)) {
        const EditSegment& seg = segments[size_t(*playing)];
        const double start = startOf(*this, size_t(*playing));
        const double least = seg.shortestSource() / seg.speed;
        sliver = !seg.freeze && (at - start < least || start + seg.duration() - at < least);
    }
    if (!sliver) split(at);
    size_t index = segments.size();
    bool atStart = false;
    const auto st = starts();
    for (size_t k = 0; k < st.size(); ++k)
        if (std::abs(st[k] - at) <= kTimeTolerance) {
            index = k;
            atStart = true;
            break;
        }
    if (!atStart)
        if (auto playing = segmentIndex(at)) index = size_t(*playing) + 1;
    segments.insert(segments.begin() + std::ptrdiff_t(index), EditSegment::make(s, s, 1, true, *hold));
}

void EditList::removeSource(std::vector<SourceSpan> pauses) {
    // A NaN bound would break the ordering; such a pause cuts nothing anyway.
    std::erase_if(pauses, [](const SourceSpan& p) { return std::isnan(p.start) || std::isnan(p.end); });
    std::stable_sort(pauses.begin(), pauses.end(),
                     [](const SourceSpan& a, const SourceSpan& b) { return a.start < b.start; });
    std::vector<EditSegment> result;
    for (const EditSegment& seg : segments) {
        if (seg.freeze) {
            result.push_back(seg);
            continue;
        }
        std::vector<SourceSpan> pieces{{seg.sourceStart, seg.sourceEnd}};
        for (const SourceSpan& p : pauses) {
            std::vector<SourceSpan> next;
            for (const SourceSpan& piece : pieces) {
                if (!(piece.start < p.end && p.start < piece.end)) {
                    next.push_back(piece);
                    continue;
                }
                if (p.start > piece.start) next.push_back({piece.start, p.start});
                if (p.end < piece.end) next.push_back({p.end, piece.end});
            }
            pieces = std::move(next);
        }
        for (size_t k = 0; k < pieces.size(); ++k) {
            // Only the first piece keeps the segment's identity, even when it is dropped.
            if (pieces[k].end - pieces[k].start <= kMinPausePiece) continue;
            EditSegment piece = k == 0 ? seg : laterPiece(seg);
            piece.sourceStart = pieces[k].start;
            piece.sourceEnd = pieces[k].end;
            result.push_back(std::move(piece));
        }
    }
    if (!result.empty()) segments = std::move(result);
}

}  // namespace ostrel
