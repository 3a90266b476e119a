#pragma once
// Pauses: stretches of a recording where the screen stands still, and the
// cuts that shorten them to a chosen length. Finding them reads the frames and
// is done by a detector behind `IdleDetector`; the cuts are plain arithmetic.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/media/ScaledFrames.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

// A still stretch of the recording, in recording seconds.
struct Pause {
    double start = 0;
    double end = 0;
    double duration() const { return end - start; }
    bool operator==(const Pause&) const = default;
};

namespace IdleDetection {

// Called after every analysed frame with the fraction done (0 to 1), on the
// caller's thread.
using Progress = std::function<void(double)>;

// The pauses of a footage at least `minPause` long, split at the break times
// and without the stretches of loud sound; recording seconds. Looks at about
// fifteen frames a second. Blocks; call it off the interface thread. Fails
// with the footage's reader errors, `noVideoTrack`, or `cancelled` once
// `cancel` is set.
Result<std::vector<Pause>, ExportError> find(const Footage& footage, double minPause,
                                             const std::vector<double>& breaks, const Progress& progress = {},
                                             const std::atomic<bool>* cancel = nullptr);

// One analysed frame: whether it differs from the one before (the first
// always does).
struct Sample {
    double t = 0;
    bool changed = true;
};

// Whether a frame's brightness differs from the one before: more than 0.4%
// of all cells, or more than 4% of the cells of any tile of an 8 x 8 grid
// over the frame, changed by 11 or more. Grids of another size than
// `grid` count as changed.
bool changed(const std::vector<uint8_t>& luma, const std::vector<uint8_t>& previous, GridSize grid);

// The still stretches of the samples of a recording ending at `end`; a gap
// of more than 0.5 s between frames counts as stillness.
std::vector<Pause> stillStretches(const std::vector<Sample>& samples, double end);
// Each stretch split around every break inside it, 0.25 s left each side.
std::vector<Pause> split(const std::vector<Pause>& stretches, const std::vector<double>& breaks);
// The pauses without the loud windows (`sound`, one flag per `window`
// seconds from 0), each widened by 0.25 s.
std::vector<Pause> removing(const std::vector<bool>& sound, double window, const std::vector<Pause>& pauses);

// For each pause at most one cut that shortens it to `keep` seconds: a pause
// at the very start keeps its end, one reaching the end keeps its beginning,
// any other keeps a little at each side.
std::vector<Pause> cuts(const std::vector<Pause>& pauses, double keep, double sourceDuration);
// The cuts without the protected ranges (a cut overlapping one is split around
// it); pieces of 0.1 s or less are dropped.
std::vector<Pause> cuts(const std::vector<Pause>& cuts, const std::vector<Pause>& keeping);

}  // namespace IdleDetection

}  // namespace ostrel
