#include "OstrelKit/media/PlanPlayer.h"

#include <algorithm>

#include "base/Time.h"

namespace ostrel {

PlanPlayer::PlanPlayer(JoinedAsset asset, const EditList& edits, av::Reading reading, int longestSide,
                       std::shared_ptr<SurfacePool> into)
    : source_(std::move(asset), reading, longestSide, std::move(into)),
      plan_(edits.compositionPlan(source_.asset().compositionSource())) {}

std::optional<double> PlanPlayer::sourceTime(const CompositionPlan& plan, double outputTime) {
    if (plan.pieces.empty()) return std::nullopt;
    const CompositionPiece& p = plan.pieces[media::pieceAt(plan.pieces, outputTime)];
    if (p.kind == CompositionPiece::Kind::still) return p.sourceStart;
    const double rate = p.scaled && p.length > 0 ? p.sourceLength / p.length : 1;
    const double offset = std::clamp(outputTime - p.at, 0.0, p.length) * rate;
    return media::inside(p.sourceStart, p.sourceLength, offset);
}

Result<std::shared_ptr<const VideoFrame>, ExportError> PlanPlayer::frameAt(double outputTime) {
    const auto t = sourceTime(plan_, outputTime);
    if (!t) return fail(ExportError::reader("the edited video is empty"));
    return source_.frameAt(*t);
}

std::vector<EditedSoundPiece> PlanPlayer::sound() const {
    std::vector<EditedSoundPiece> out;
    if (!plan_.hasSound) return out;
    const auto& joined = source_.asset().sound;
    for (const CompositionPiece& p : plan_.pieces) {
        if (p.kind == CompositionPiece::Kind::still || joined.empty()) {
            out.push_back({std::nullopt, p.at, p.length, 0, 1});
            continue;
        }
        const double speed = p.scaled && p.length > 0 ? p.sourceLength / p.length : 1;
        const double from = p.sourceStart, to = p.sourceStart + p.sourceLength;
        // Each stretch of joined sound under the piece's source range.
        for (const SoundPiece& s : joined) {
            const double a = std::max(from, s.at), b = std::min(to, s.at + s.length);
            if (b - a <= base::kTimeTolerance) continue;
            const double at = p.at + (a - from) / speed;
            if (s.file) out.push_back({s.file, at, (b - a) / speed, s.sourceIn + (a - s.at), speed});
            else out.push_back({std::nullopt, at, (b - a) / speed, 0, 1});
        }
    }
    return out;
}

}  // namespace ostrel
