#include "OstrelKit/analysis/ReviewCallouts.h"

#include <algorithm>
#include <cmath>

namespace ostrel::Review {

namespace {

// The callout shows its label from 0.3 s in.
double visibleStart(const Callout& c) { return c.start + 0.3; }
double visibleEnd(const Callout& c) { return std::fmax(c.end(), visibleStart(c)); }
double visibleTime(const Callout& c) { return visibleEnd(c) - visibleStart(c); }

std::string quotedText(const Callout& c) { return "\u201C" + c.text + "\u201D"; }

ReviewIssue calloutIssue(ReviewIssue::Kind kind, const Callout& c, double start, double end, OutputAspect aspect,
                         std::string message) {
    ReviewIssue issue;
    issue.kind = kind;
    issue.start = start;
    issue.end = end;
    issue.target = ReviewIssue::Target{ReviewIssue::Target::Kind::callout, c.id};
    issue.aspect = aspect;
    issue.message = std::move(message);
    return issue;
}

// The first tap after the callout's first 0.3 s and more than 0.8 s before its end.
std::optional<double> tapDuring(const Callout& c, const std::vector<double>& sortedTaps) {
    for (double t : sortedTaps)
        if (c.start + 0.3 < t && t < c.end() - 0.8) return t;
    return std::nullopt;
}

const std::vector<DeviceSample>& samplesOf(const ReviewInput& input, OutputAspect aspect) {
    static const std::vector<DeviceSample> none;
    const auto found = input.device.find(aspect);
    return found == input.device.end() ? none : found->second;
}

// Whether the callout's label covers the title at a sample while both show.
bool coversTitle(const Callout& c, const Title& title, OutputAspect aspect, const std::vector<DeviceSample>& samples,
                 const ReviewInput& input, const Measures& measures) {
    if (!measures.labelRect) return false;
    const double from = std::fmax(title.start, visibleStart(c));
    const double to = std::fmax(std::fmin(title.start + title.duration, visibleEnd(c)), from);
    if (!(to - from > 0.05)) return false;
    const Rect r = bounds(title, aspect, measures);
    const Size size = frame(aspect);
    for (const DeviceSample& s : samples) {
        if (!(s.time >= from && s.time <= to)) continue;
        const auto label = measures.labelRect(c, size, s.screen, input.screen, input.screenAspect);
        if (!label) continue;
        const auto common = intersection(*label, r);
        const double smaller = std::fmin(label->width * label->height, r.width * r.height);
        if (common && common->width * common->height > 0.2 * smaller) return true;
    }
    return false;
}

// Whether the callout, as it stands, draws no over-title or on-device issue in the input's own shape.
bool clear(const Callout& c, const ReviewInput& input, const std::vector<DeviceSample>& samples,
           const Measures& measures) {
    if (!c.hasLabel()) return true;
    for (const Title& t : input.titles)
        if (coversTitle(c, t, input.aspect, samples, input, measures)) return false;
    return !labelOnDevice(c, input.aspect, samples, input, measures.labelRect);
}

CalloutSide opposite(CalloutSide side) {
    switch (side) {
        case CalloutSide::left: return CalloutSide::right;
        case CalloutSide::right: return CalloutSide::left;
        case CalloutSide::above: return CalloutSide::below;
        case CalloutSide::below:
        case CalloutSide::auto_: break;
    }
    return CalloutSide::above;
}

}  // namespace

std::vector<ReviewIssue> calloutTiming(const std::vector<Callout>& callouts, const std::vector<double>& taps,
                                       double content, OutputAspect aspect) {
    using Kind = ReviewIssue::Kind;
    std::vector<double> sorted = taps;
    std::sort(sorted.begin(), sorted.end());
    std::vector<ReviewIssue> out;
    for (const Callout& c : callouts) {
        if (!(c.start < content)) continue;
        if (c.hasLabel() && visibleTime(c) < readingTime(c.text) - 0.05)
            out.push_back(calloutIssue(Kind::calloutBrief, c, c.start, c.end(), aspect,
                                       "The callout " + quotedText(c) + " is up for " + seconds(visibleTime(c)) +
                                           ", too short to read."));
        if (const auto t = tapDuring(c, sorted))
            out.push_back(calloutIssue(Kind::calloutAfterTap, c, *t, c.end(), aspect,
                                       "The callout " + (c.hasLabel() ? quotedText(c) + " " : std::string()) +
                                           "stays " + seconds(c.end() - *t) +
                                           " after its tap; the screen usually changes on a tap, so it would ring "
                                           "what comes next."));
    }
    return out;
}

std::vector<ReviewIssue> calloutsOverTitles(const ReviewInput& input, OutputAspect aspect, const Measures& measures) {
    using Kind = ReviewIssue::Kind;
    std::vector<ReviewIssue> out;
    const auto& samples = samplesOf(input, aspect);
    if (samples.empty() || input.callouts.empty()) return out;
    for (const Callout& c : input.callouts) {
        if (!c.hasLabel()) continue;
        const auto covered = std::find_if(input.titles.begin(), input.titles.end(), [&](const Title& t) {
            return coversTitle(c, t, aspect, samples, input, measures);
        });
        if (covered != input.titles.end()) {
            out.push_back(calloutIssue(Kind::calloutOverTitle, c, std::fmax(c.start, covered->start),
                                       std::fmin(c.end(), covered->start + covered->duration), aspect,
                                       "The callout " + quotedText(c) + " covers the title " + titleLabel(*covered) +
                                           " in " + shapeName(aspect) + "."));
        } else if (labelOnDevice(c, aspect, samples, input, measures.labelRect)) {
            out.push_back(calloutIssue(Kind::calloutOnDevice, c, c.start, c.end(), aspect,
                                       "The callout " + quotedText(c) + " has no room beside the device in " +
                                           shapeName(aspect) + ", so its label sits over the screen."));
        }
    }
    return out;
}

bool labelOnDevice(const Callout& callout, OutputAspect aspect, const std::vector<DeviceSample>& device,
                   const ReviewInput& input, const LabelRect& labelRect) {
    if (!callout.hasLabel() || !labelRect) return false;
    const Size size = frame(aspect);
    int64_t taken = 0, hits = 0;
    for (const DeviceSample& s : device) {
        if (!(s.time >= visibleStart(callout) && s.time <= visibleEnd(callout))) continue;
        ++taken;
        const auto label = labelRect(callout, size, s.screen, input.screen, input.screenAspect);
        if (!label || !intersects(s.bodyBox, *label)) continue;
        if (area(clipped(s.body, *label)) > 0.33 * label->width * label->height) ++hits;
    }
    return taken > 0 && 2 * hits >= taken;
}

CalloutFixes fixCallouts(const ReviewInput& input, const Measures& measures) {
    CalloutFixes fixes;
    fixes.callouts = input.callouts;
    auto& callouts = fixes.callouts;
    std::stable_sort(callouts.begin(), callouts.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    std::vector<double> taps = input.taps;
    std::sort(taps.begin(), taps.end());

    for (size_t i = 0; i < callouts.size(); ++i) {
        Callout& c = callouts[i];
        if (const auto t = tapDuring(c, taps)) {
            c.duration = std::fmax(*t + 0.3 - c.start, 0.8);
            ++fixes.ended;
        }
        const double reading = readingTime(c.text);
        if (c.hasLabel() && visibleTime(c) < reading - 0.05) {
            const double earliest = i == 0 ? 0 : callouts[i - 1].end() + 0.05;
            const double end = c.end();
            const double start = std::fmax(end - reading - 0.35, earliest);
            if (c.start - start > 0.05) {
                c.start = start;
                c.duration = end - start;
                ++fixes.lengthened;
            }
        }
    }

    const auto& samples = samplesOf(input, input.aspect);
    if (samples.empty()) return fixes;
    for (Callout& c : callouts) {
        if (clear(c, input, samples, measures)) continue;
        const CalloutSide own = c.resolvedSide(float(input.screenAspect));
        std::vector<CalloutSide> tries{opposite(own)};
        for (CalloutSide s : {CalloutSide::above, CalloutSide::below, CalloutSide::left, CalloutSide::right})
            if (s != own && s != tries.front()) tries.push_back(s);
        for (CalloutSide side : tries) {
            Callout moved = c;
            moved.side = side;
            if (!clear(moved, input, samples, measures)) continue;
            c = moved;
            ++fixes.moved;
            break;
        }
    }
    return fixes;
}

}  // namespace ostrel::Review
