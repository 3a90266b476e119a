#pragma once
// The cut of the recording: pieces of it played one after another, each at
// its own speed or held as a still frame. The records only; the time mapping,
// stored form and edit operations build on them.
#include <optional>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/EngineTypes.h"

namespace ostrel {

struct EditSegment {
    static constexpr double defaultTransitionDuration = 0.8;

    Uuid id = Uuid::random();
    double sourceStart = 0;  // no initial value: given by the maker
    double sourceEnd = 0;    // no initial value: given by the maker
    double speed = 1;
    bool freeze = false;
    double hold = 0;
    std::optional<TransitionKind> transition;
    std::optional<double> transitionDuration;

    bool operator==(const EditSegment&) const = default;
};

struct EditList {
    std::vector<EditSegment> segments;
    std::optional<TransitionKind> exit;

    bool operator==(const EditList&) const = default;
};

}  // namespace ostrel
