#pragma once
// The edited video played from the joined recording: each output time is
// mapped through the composition plan to a joined source time, whose frame
// the joined source decodes. Owned and used by one thread at a time.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/timeline/EditList.h"

namespace ostrel {

// A stretch of the edited sound: a range of a file's first sound track played
// at `speed` (source seconds per output second), or silence.
struct EditedSoundPiece {
    std::optional<std::filesystem::path> file;  // none: silence
    double at = 0;          // output time where it begins
    double length = 0;      // output seconds
    double sourceIn = 0;    // where in the file it begins
    double speed = 1;

    bool operator==(const EditedSoundPiece&) const = default;
};

class PlanPlayer {
public:
    PlanPlayer(JoinedAsset asset, CompositionPlan plan)
        : source_(std::move(asset)), plan_(std::move(plan)) {}
    // The plan that the edit list makes of this asset, read as `reading` and
    // `longestSide` and `into` say (JoinedFrameSource).
    PlanPlayer(JoinedAsset asset, const EditList& edits, av::Reading reading = av::Reading::stream,
               int longestSide = 0, std::shared_ptr<SurfacePool> into = nullptr);

    const CompositionPlan& plan() const { return plan_; }
    const JoinedAsset& asset() const { return source_.asset(); }

    // The joined source time shown at an output time: a held piece shows its
    // one frame throughout, a stretched piece maps proportionally. Times
    // before or after the plan show its first or last frame. None for a plan
    // without pieces.
    static std::optional<double> sourceTime(const CompositionPlan& plan, double outputTime);

    // The frame shown at an output time; `reader` "the edited video is empty"
    // for a plan without pieces, else the joined source's errors.
    Result<std::shared_ptr<const VideoFrame>, ExportError> frameAt(double outputTime);

    // The sound of the edited video, in output order: the joined sound cut
    // and stretched like the pictures, silence under held frames. Empty when
    // the plan has no sound.
    std::vector<EditedSoundPiece> sound() const;

    int seeks() const { return source_.seeks(); }

private:
    JoinedFrameSource source_;
    CompositionPlan plan_;
};

}  // namespace ostrel
