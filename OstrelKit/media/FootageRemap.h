#pragma once
// Moves everything stored in joined source time (the cut, the touches, the
// blurred regions) across a change of the footage's clips, clip by clip, so
// that every piece keeps showing the same moment of the same clip.
#include <optional>
#include <vector>

#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

struct FootageRemap {
    std::vector<double> oldStarts;   // joined start of each old clip
    std::vector<double> oldLengths;
    std::vector<double> newStarts;
    std::vector<double> newLengths;
    std::vector<std::optional<int>> target;  // per old clip: the new clip made from it
    std::vector<int> fresh;                  // new clips from no old clip, ascending

    FootageRemap() = default;
    // `sources`: per new clip, the old clip it came from (none: added).
    // Invalid indices are ignored; when several new clips name one old clip,
    // the last one wins.
    FootageRemap(const Footage& old, const Footage& now, const std::vector<std::optional<int>>& sources);
    // The same from the clips' joined starts and lengths alone.
    FootageRemap(std::vector<double> oldStarts, std::vector<double> oldLengths, std::vector<double> newStarts,
                 std::vector<double> newLengths, const std::vector<std::optional<int>>& sources);

    // A time of the old joined source in the new one; none when that moment is gone.
    std::optional<double> map(double t) const;
    EditList edits(const EditList& list) const;
    TouchSet touches(const TouchSet& touches) const;
    std::vector<Censor> censors(const std::vector<Censor>& censors) const;

    bool operator==(const FootageRemap&) const = default;

private:
    std::optional<size_t> oldClip(double t) const;
    void appendPieces(const EditSegment& seg, std::vector<EditSegment>& out) const;
};

}  // namespace ostrel
