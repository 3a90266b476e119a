#include "OstrelKit/preview/PlaybackQuality.h"

namespace ostrel {

void PlaybackQuality::drawn(double seconds, double period) {
    if (seconds > 1.5 * period) {
        fast_ = 0;
        if (++slow_ >= kSlowRun && level_ + 1 < kLevels.size()) {
            ++level_;
            slow_ = 0;
        }
        return;
    }
    slow_ = 0;
    // A frame's cost grows about with its sub-frames: up a step only when
    // the frame would still take under 80% of the refresh there.
    const double up = level_ > 0 ? seconds * double(kLevels[level_ - 1]) / double(kLevels[level_]) : 0;
    if (level_ > 0 && up < 0.8 * period) {
        if (++fast_ >= kFastRun) {
            --level_;
            fast_ = 0;
        }
    } else {
        fast_ = 0;
    }
}

}  // namespace ostrel
