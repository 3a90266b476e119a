#include "OstrelKit/analysis/ReviewPacing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

namespace {

// Candidate busy stretches held to 0...length; empty ones are dropped.
struct Spans {
    double length = 0;
    std::vector<ClosedRange> list;
    void add(double lower, double upper) {
        lower = std::fmax(lower, 0.0);
        upper = std::fmin(upper, length);
        if (lower < upper) list.push_back({lower, upper});
    }
};

void addShots(Spans& spans, const std::vector<CameraShot>& shots) {
    for (const CameraShot& shot : shots) {
        const double a = shot.start, d = shot.duration;
        switch (shot.kind) {
            case CameraMoveKind::zoomToArea:
                spans.add(a, a + 1);
                spans.add(a + d - 0.8, a + d);
                break;
            case CameraMoveKind::keyframes:
                for (const CameraKeyframe& k : shot.keys) {
                    const double u = a + k.at * d;
                    spans.add(u - 0.4, u + 0.4);
                }
                break;
            default:
                spans.add(a, a + d);
                break;
        }
    }
}

std::vector<ClosedRange> byLower(std::vector<ClosedRange> spans) {
    std::stable_sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.lower < b.lower; });
    return spans;
}

}  // namespace

std::vector<ClosedRange> busy(const ReviewInput& input) {
    const double length = input.content();
    Spans spans{length, {}};

    // Everything outside the still stretches.
    double e = 0;
    for (const ClosedRange& s : byLower(input.stills.value_or(std::vector<ClosedRange>{}))) {
        spans.add(e, s.lower);
        e = std::fmax(e, s.upper);
    }
    spans.add(e, length);

    for (double t : input.taps) spans.add(t - 0.3, t + 1);
    for (const ClosedRange& g : input.gestures) {
        std::optional<double> a = g.lower, b = g.upper;
        if (input.edits) {
            a = input.edits->editedTime(g.lower);
            b = input.edits->editedTime(g.upper);
        }
        if (!a || !b) continue;
        spans.add(*a - input.trimStart - 0.3, *b - input.trimStart + 0.6);
    }
    for (const ClosedRange& m : input.moments) spans.add(m.lower - 0.2, m.upper + 0.6);
    for (const ClosedRange& s : input.sounds) spans.add(s.lower, s.upper);
    for (const ClosedRange& f : input.folds) spans.add(f.lower - 0.4, f.upper + 1);
    for (const Title& t : input.titles) {
        if (!hasText(t)) continue;
        spans.add(t.start, t.start + std::fmin(readingTime(t.text) + 0.3, t.duration));
        spans.add(t.start + t.duration - 0.4, t.start + t.duration);
    }
    if (input.captions.enabled)
        for (const CaptionCue& c : input.captions.cues) spans.add(c.start - input.trimStart, c.end - input.trimStart);
    addShots(spans, input.shots);
    if (input.entrance) spans.add(0, std::fmin(length, 1.2));
    spans.add(length - endingRoom, length);

    std::vector<ClosedRange> merged;
    for (const ClosedRange& c : byLower(std::move(spans.list))) {
        if (!merged.empty() && c.lower <= merged.back().upper)
            merged.back().upper = std::fmax(merged.back().upper, c.upper);
        else
            merged.push_back(c);
    }
    return merged;
}

std::vector<ClosedRange> deadStretches(const ReviewInput& input) {
    const double length = input.content();
    std::vector<ClosedRange> out;
    if (!input.stills || !(length > deadAirLimit + endingRoom)) return out;
    const double longest = deadAirLimit + 0.05;
    double cursor = 0;
    for (const ClosedRange& b : busy(input)) {
        if (b.lower - cursor > longest) out.push_back({cursor, b.lower});
        cursor = std::fmax(cursor, b.upper);
    }
    if (length - cursor > longest) out.push_back({cursor, length});
    return out;
}

std::optional<Ending> ending(const ReviewInput& input) {
    const double length = input.content();
    if (!(length > 3)) return std::nullopt;
    std::vector<double> changes;
    for (double t : input.taps) changes.push_back(t + 0.6);
    for (const ClosedRange& m : input.moments) changes.push_back(m.upper);
    if (input.stills) {
        // Back over the unbroken run of stills that reaches the end.
        std::vector<ClosedRange> stills = *input.stills;
        std::stable_sort(stills.begin(), stills.end(), [](const auto& a, const auto& b) { return a.upper > b.upper; });
        double e = length;
        for (const ClosedRange& s : stills)
            if (s.lower < e && s.upper >= e - 0.1) e = s.lower;
        changes.push_back(e);
    }
    if (changes.empty()) return std::nullopt;
    const double lastChange = *std::max_element(changes.begin(), changes.end());
    const double need = input.exit ? finalHold + exitLength : finalHold;
    const double credit = input.outroOverApp ? std::fmax(input.timing.outro - 0.6, 0.0) : 0;
    return Ending{lastChange, std::fmax(lastChange - length + need - credit, 0.0)};
}

std::vector<GestureCut> gestureCuts(const ReviewInput& input) {
    std::vector<GestureCut> out;
    if (!input.edits || input.edits->segments.size() < 2 || input.gestures.empty()) return out;
    const auto& segments = input.edits->segments;
    const std::vector<double> starts = input.edits->starts();
    const double length = input.content();
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i].freeze || segments[i + 1].freeze) continue;
        const double f = segments[i].sourceEnd;
        const double s = segments[i + 1].sourceStart;
        if (!(std::fabs(s - f) > 0.02)) continue;  // a seamless join
        if (i + 1 >= starts.size()) break;
        const double at = starts[i + 1] - input.trimStart;
        if (!(at > 0.05 && at < length - 0.05)) continue;
        for (const ClosedRange& g : input.gestures) {
            const bool endCut = g.lower < f - 0.04 && g.upper > f + 0.04;
            const bool startCut = g.lower < s - 0.04 && g.upper > s + 0.04;
            if (!endCut && !startCut) continue;
            out.push_back({at, int64_t(i), g, endCut, startCut});
            break;
        }
    }
    return out;
}

int64_t touchesCut(const ReviewInput& input) {
    return int64_t(gestureCuts(input).size());
}

std::vector<std::string> typefaces(const ReviewInput& input) {
    std::vector<std::string> order;
    std::map<std::string, int64_t> uses;
    const auto use = [&](const std::string& name) {
        if (uses[name]++ == 0) order.push_back(name);
    };
    std::vector<const Title*> titles;
    for (const Title& t : input.titles) titles.push_back(&t);
    std::stable_sort(titles.begin(), titles.end(), [](auto a, auto b) { return a->start < b->start; });
    for (const Title* t : titles)
        if (!t->isPicture() && hasText(*t)) use(t->font);
    if (input.captions.enabled && !input.captions.cues.empty()) use(input.captions.style.font);
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return uses.at(a) > uses.at(b); });
    return order;
}

}  // namespace ostrel::Review
