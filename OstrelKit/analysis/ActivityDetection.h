#pragma once
// Where and when something happens on a recorded screen when no touches are
// known: frames compared about fifteen times a second, changes grouped into
// bursts, each burst a small `spot`, a short whole-`screen` change or a long
// `scroll`, with a rectangle a camera may zoom to.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

using Rect4 = std::array<float, 4>;  // [x, y, width, height], fractions, origin top left

struct Activity {
    enum class Kind : uint8_t { spot, screen, scroll };

    double start = 0;  // recording seconds of the burst's first change
    double end = 0;    // and of its last
    Rect4 rect{};      // in the displayed picture
    Kind kind = Kind::spot;

    bool operator==(const Activity&) const = default;
};

namespace ActivityDetection {

using Progress = std::function<void(double)>;

// The activities of a footage, in time order. Blocks; call it off the
// interface thread. Fails with the footage's reader errors, `noVideoTrack`,
// or `cancelled` once `cancel` is set.
Result<std::vector<Activity>, ExportError> find(const Footage& footage, const Progress& progress = {},
                                                const std::atomic<bool>* cancel = nullptr);

// One comparison of two analysed frames: the share of changed cells and
// their bounding box as fractions of the grid (all 0 when none changed).
struct Change {
    double t = 0;
    double fraction = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Bursts of the changes, classified; rectangles in the stored picture.
std::vector<Activity> activities(const std::vector<Change>& changes);
// The zoom rectangle around a rectangle: its centre kept, 0.1 larger each
// way within 0.5 to 1 across and 0.3 to 0.6 down, inside the picture.
Rect4 closeUp(const Rect4& rect);
// A rectangle of the stored picture in the displayed one, turned by the
// video's quarter turns.
Rect4 displayed(const Rect4& rect, int quarterTurns);

}  // namespace ActivityDetection
}  // namespace ostrel
