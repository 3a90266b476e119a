#include "NimbaloApp/timeline/VideoRowLayout.h"

#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo::videorow {

double openingLead(double intro) { return intro - 0.5 >= 0 ? intro - 0.5 : 0; }

double timeAt(const TimelineScale& s, double x) { return s.clamped(s.time(x)); }

double rowHeight(double height, bool addingTaps, bool hasTouches) {
    return height + (addingTaps || hasTouches ? kTapsExtra : 0);
}

std::pair<Span, Span> darkened(const TimelineScale& s, double trimStart, double trimEnd) {
    const double end = s.x(trimEnd);
    return {Span{0, std::fmax(s.x(trimStart), 0)}, Span{end, std::fmax(s.width - end, 0)}};
}

Span clipFrame(const TimelineScale& s, double start, double duration) {
    return {s.x(start), std::fmax(s.x(start + duration) - s.x(start), 2)};
}

std::vector<Edge> edgeStrips(const TimelineScale& s, const Segs& segs) {
    std::vector<Edge> out;
    for (size_t i = 0; i < segs.size(); ++i) {
        const auto& c = segs[i];
        if (i >= 1) out.push_back({int(i), true, c.start, s.x(c.start) - 1});
        const bool last = i + 1 == segs.size();
        if (!last || c.label == "Freeze") {
            const double t = c.start + c.duration;
            out.push_back({int(i), false, t, s.x(t) - 7});
        }
    }
    return out;
}

Span startHandle(const TimelineScale& s, double trimStart, double handleWidth) {
    return {s.x(trimStart), handleWidth};
}

Span endHandle(const TimelineScale& s, double trimEnd, double handleWidth) {
    return {s.x(trimEnd) - handleWidth, handleWidth};
}

Span trimFrame(const TimelineScale& s, double trimStart, double trimEnd, double handleWidth) {
    return {s.x(trimStart), std::fmax(s.x(trimEnd) - s.x(trimStart), 2 * handleWidth)};
}

Span chipSpan(const Span& clip, const Span& startHandle, const Span& endHandle, double leading) {
    constexpr double kGap = 4;
    double from = clip.x;
    double to = clip.x + clip.width;
    const double startRight = startHandle.x + startHandle.width;
    if (startHandle.x < to && startRight > from + leading) from = startRight + kGap - leading;
    if (endHandle.x > from && endHandle.x < to) to = endHandle.x;
    return {from, std::fmax(to - from, 0.0)};
}

int dropSlot(const TimelineScale& s, double x, const Segs& segs) {
    if (segs.empty()) return 0;
    const double t = timeAt(s, x);
    for (size_t i = 0; i < segs.size(); ++i)
        if (segs[i].start + segs[i].duration / 2 > t) return int(i);
    return int(segs.size());
}

double dropTime(int slot, const Segs& segs) {
    if (segs.empty()) return 0;
    if (slot >= 0 && size_t(slot) < segs.size()) return segs[size_t(slot)].start;
    return segs.back().start + segs.back().duration;
}

double slipSeconds(const TimelineScale& s, double dx, double speed) { return -s.time(dx) * speed; }

double onBeat(const TimelineScale& s, double t, const std::vector<double>& beats, double trimStart,
              const Defaults* settings) {
    std::vector<double> candidates;
    candidates.reserve(beats.size());
    for (double b : beats) candidates.push_back(b + trimStart);
    return s.snap(t, candidates, TimelineScale::kSnapThreshold, settings);
}

Label trimReadout(const TimelineScale& s, bool start, double trimStart, double trimEnd, double lead) {
    const double bound = start ? trimStart : trimEnd;
    return {std::string(start ? "Start " : "End ") + formatTime(bound + lead) + " \u00b7 Length " +
                formatTime(trimEnd - trimStart),
            std::fmax(s.x(bound) - 80, 0)};
}

EdgePreview edgePreview(const TimelineScale& s, double start, double duration, bool leading, double e) {
    const double a = leading ? e : start;
    const double b = leading ? start + duration : e;
    return {Span{s.x(std::fmin(a, b)), std::fmax(s.x(b) - s.x(a), kShortestOutline)},
            Label{"Clip " + formatTime(std::fmax(b - a, 0)), std::fmax(s.x(e) - 50, 0)}};
}

Label cutAt(const TimelineScale& s, double t, double trimStart) {
    return {"Cut at " + formatTime(std::fmax(t - trimStart, 0)), std::fmax(s.x(t) - 40, 0)};
}

EdgePreview slipPreview(const TimelineScale& s, double start, double duration, std::pair<double, double> range) {
    return {Span{s.x(start), std::fmax(s.x(start + duration) - s.x(start), kShortestOutline)},
            Label{"Shows " + formatTime(range.first) + "\u2013" + formatTime(range.second) + " of the recording",
                  std::fmax(s.x(start), 0)}};
}

Skim skimLine(const TimelineScale& s, double time, double lead) {
    return {s.x(time) - 30, formatTime(time + lead)};
}

}  // namespace nimbalo::videorow
