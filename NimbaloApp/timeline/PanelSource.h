#pragma once
// What the timeline panel reads from a window's model on each layout pass:
// the row counts for the height rule and the label table's inputs. Until the
// event rows have their own model, each kind of overlay that has items takes
// one event row, in the label table's order.
#include <vector>

#include "NimbaloApp/editing/devices/CoverSpans.h"
#include "NimbaloApp/timeline/LaneLabels.h"
#include "NimbaloApp/timeline/PanelLayout.h"

namespace nimbalo {

struct Features;

struct PanelSource {
    PanelRowCounts counts;
    LabelInputs labels;
    std::vector<CoverSpan> coverSpans;

    static PanelSource read(Features& f, bool still);
    // Whether the cover row shows: the foldable with a cover recording.
    static bool coverShown(Features& f);
};

}  // namespace nimbalo
