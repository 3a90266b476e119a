#pragma once
// The edited video as a plan: which source range goes where, how far it is
// stretched, which frames are held and where silence fills in. A media player
// builds the playable composition from it; the plan itself touches no media.
#include <cstdint>
#include <vector>

#include "OstrelKit/timeline/EditList.h"

namespace ostrel {

// What the recording offers: its first video track's frame rate and time
// range, and whether it has a sound track.
struct CompositionSource {
    double frameRate = 0;  // nominal; 1 or less counts as 30
    double rangeStart = 0;
    double rangeEnd = 0;
    bool hasSound = false;

    bool operator==(const CompositionSource&) const = default;
};

struct CompositionPiece {
    enum class Kind : uint8_t {
        clip,   // a source range, with its sound when the plan has sound
        still,  // one frame held, with silence when the plan has sound
    };
    Kind kind = Kind::clip;
    double at = 0;            // where it begins in the composition
    double sourceStart = 0;   // the inserted source range...
    double sourceLength = 0;  // ...one frame for a still
    double length = 0;        // its length in the composition
    bool scaled = false;      // the inserted range is stretched to `length`

    bool operator==(const CompositionPiece&) const = default;
};

struct CompositionPlan {
    std::vector<CompositionPiece> pieces;
    bool hasSound = false;  // the composition gets a sound track
    double duration = 0;

    bool operator==(const CompositionPlan&) const = default;
};

}  // namespace ostrel
