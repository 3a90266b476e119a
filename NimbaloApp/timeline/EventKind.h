#pragma once
// The kinds of bar on the timeline's event row, in the order their bands
// stack from the top, with each kind's colour, the lane that locks and
// switches it off, and the selection case that names its items.
#include <array>
#include <cstdint>

#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

enum class EventKind : uint8_t { title, callout, caption, camera, device, rotation, fold, blur };

// An sRGB colour at full opacity.
struct RowColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const RowColor&) const = default;
};

namespace eventkind {

// The eight kinds top to bottom (the declaration order).
const std::array<EventKind, 8>& order();
RowColor color(EventKind kind);
// Callouts share the titles lane and fold markers the rotation lane.
ostrel::TrackLane lane(EventKind kind);
Selection::Kind selectionKind(EventKind kind);

}  // namespace eventkind

}  // namespace nimbalo
