// Cutting a range or pauses out of a cut drops the slivers it leaves.
#include "NimbaloApp/editing/Slivers.h"

#include <vector>

namespace nimbalo {

void dropSlivers(ostrel::EditList& list) {
    std::vector<ostrel::EditSegment> kept;
    for (const auto& seg : list.segments)
        if (seg.freeze || seg.sourceEnd - seg.sourceStart >= seg.shortestSource() - 1e-9) kept.push_back(seg);
    if (kept.empty() || kept.size() == list.segments.size()) return;
    // The video's entrance stays at its head.
    if (kept.front().id != list.segments.front().id) {
        kept.front().transition = list.segments.front().transition;
        kept.front().transitionDuration = list.segments.front().transitionDuration;
    }
    list.segments = std::move(kept);
}

}  // namespace nimbalo
