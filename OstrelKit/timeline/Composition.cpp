#include "OstrelKit/timeline/Composition.h"

#include <algorithm>

#include "OstrelBindings/ScreenRecords.h"

namespace ostrel {

namespace {
constexpr double kShortestPiece = 0.001;  // pieces this short add nothing
constexpr double kEntranceDefault = 1.6;
constexpr double kExitDuration = 1.6;
}  // namespace

CompositionPlan EditList::compositionPlan(const CompositionSource& source) const {
    const double rate = source.frameRate > 1 ? source.frameRate : 30;
    const double frame = 1 / rate;
    // A frozen frame past the video shows its last whole frame.
    const double lastFrame = std::max(source.rangeStart, source.rangeEnd - frame);

    CompositionPlan plan;
    plan.hasSound = source.hasSound;
    double cursor = 0;
    for (const EditSegment& seg : segments) {
        const double length = seg.duration();
        if (length <= kShortestPiece) continue;
        CompositionPiece piece;
        piece.at = cursor;
        piece.length = length;
        if (seg.freeze) {
            piece.kind = CompositionPiece::Kind::still;
            piece.sourceStart = std::min(lastFrame, seg.sourceStart);
            piece.sourceLength = frame;
            piece.scaled = true;
        } else {
            piece.kind = CompositionPiece::Kind::clip;
            piece.sourceStart = seg.sourceStart;
            piece.sourceLength = seg.sourceEnd - seg.sourceStart;
            piece.scaled = seg.speed != 1;
        }
        plan.pieces.push_back(piece);
        cursor += length;
    }
    plan.duration = cursor;
    return plan;
}

std::vector<Transition> EditList::deviceTransitions(double from, double to, double lead) const {
    std::vector<Transition> out;
    const auto s = starts();
    for (size_t i = 1; i < segments.size(); ++i)
        if (const auto& kind = segments[i].transition)
            out.push_back({lead + s[i] - from, *kind,
                           segments[i].transitionDuration.value_or(EditSegment::defaultTransitionDuration)});
    if (!segments.empty())
        if (const auto& entrance = segments.front().transition) {
            const auto& d = segments.front().transitionDuration;
            out.push_back({lead, *entrance, d ? 2 * *d : kEntranceDefault});
        }
    if (exit) out.push_back({lead + to - from, *exit, kExitDuration});
    return out;
}

}  // namespace ostrel
