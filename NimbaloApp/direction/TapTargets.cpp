#include "NimbaloApp/direction/TapTargets.h"

#include <algorithm>
#include <cmath>

namespace nimbalo {

std::optional<ostrel::KnownControl> TapTargets::known(ostrel::Point point,
                                                      const std::vector<ostrel::KnownControl>& among) const {
    std::optional<ostrel::KnownControl> best;
    double bestDistance = 0;
    for (const auto& control : among) {
        const double dx = std::fabs(control.point.x - point.x), dy = std::fabs(control.point.y - point.y);
        if (dx > 0.01 || dy > 0.01) continue;
        const double distance = std::hypot(dx, dy);
        if (!best || distance < bestDistance) {
            best = control;
            bestDistance = distance;
        }
    }
    return best;
}

bool leavesOut(const ostrel::Rect& rect, const ostrel::Rect& view) {
    const double area = rect.width * rect.height;
    if (!(area > 0)) return false;
    const double w = std::max(0.0, std::min(rect.x + rect.width, view.x + view.width) - std::max(rect.x, view.x));
    const double h = std::max(0.0, std::min(rect.y + rect.height, view.y + view.height) - std::max(rect.y, view.y));
    return area - w * h >= area / 3;
}

}  // namespace nimbalo
