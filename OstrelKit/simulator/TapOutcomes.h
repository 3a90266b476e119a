#pragma once
// Where the screen changed after a tap, from pictures alone: frames before
// and after compared on a coarse grid of luminance. Positions are fractions
// of the picture, origin top left. No state; nothing thrown.
#include <optional>
#include <vector>

#include "OstrelKit/platform/Geometry.h"

class QImage;

namespace ostrel {

// What changed on the screen after a tap (its time, recording seconds).
struct TapOutcome {
    double sourceTime = 0;
    Rect rect;
    double share = 0;  // of the grid's cells, 0 to 1
    bool operator==(const TapOutcome&) const = default;
};

namespace TapOutcomes {

inline constexpr int columns = 36, rows = 54;

struct Changed {
    Rect rect;
    double share = 0;
    bool operator==(const Changed&) const = default;
};

// The box of the cells that changed between `before` and any of `after`;
// none for less than 1 % of the grid or when no line of cells holds enough
// of them. Pictures that cannot be read are left out.
std::optional<Changed> changed(const QImage& before, const std::vector<QImage>& after);

// Whether a rectangle of positive area lies a third or more outside `view`.
bool leavesOut(const Rect& rect, const Rect& view);

}  // namespace TapOutcomes

}  // namespace ostrel
