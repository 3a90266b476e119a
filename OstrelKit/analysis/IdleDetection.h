#pragma once
// Pauses: stretches of a recording where the screen stands still, and the
// cuts that shorten them to a chosen length. Finding them reads the frames and
// is done by a detector behind `IdleDetector`; the cuts are plain arithmetic.
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/media/Footage.h"

namespace ostrel {

// A still stretch of the recording, in recording seconds.
struct Pause {
    double start = 0;
    double end = 0;
    bool operator==(const Pause&) const = default;
};

namespace IdleDetection {

// For each pause at most one cut that shortens it to `keep` seconds: a pause
// at the very start keeps its end, one reaching the end keeps its beginning,
// any other keeps a little at each side.
std::vector<Pause> cuts(const std::vector<Pause>& pauses, double keep, double sourceDuration);
// The cuts without the protected ranges (a cut overlapping one is split around
// it); pieces of 0.1 s or less are dropped.
std::vector<Pause> cuts(const std::vector<Pause>& cuts, const std::vector<Pause>& keeping);

}  // namespace IdleDetection

// Finds the pauses of a footage: stretches without visible change at least
// `minPause` long, split at the break times (recording seconds). Answers on
// the interface thread, later; none when the search failed.
class IdleDetector {
public:
    using Done = std::function<void(std::optional<std::vector<Pause>>)>;
    virtual ~IdleDetector() = default;
    virtual void find(const Footage& footage, double minPause, std::vector<double> breaks, Done done) = 0;
};

}  // namespace ostrel
