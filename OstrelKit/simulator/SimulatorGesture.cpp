#include "OstrelKit/simulator/SimulatorGesture.h"

#include <algorithm>

#include "base/Num.h"

namespace ostrel {

double SimulatorGesture::seconds() const {
    if (std::holds_alternative<Tap>(motion)) return tapSeconds;
    if (const auto* hold = std::get_if<Hold>(&motion)) return hold->seconds;
    return std::get<Swipe>(motion).seconds;
}

std::vector<SimulatorGesture::PathPoint> SimulatorGesture::path() const {
    if (const auto* tap = std::get_if<Tap>(&motion)) return {{0, tap->x, tap->y}, {tapSeconds, tap->x, tap->y}};
    if (const auto* hold = std::get_if<Hold>(&motion))
        return {{0, hold->x, hold->y}, {hold->seconds, hold->x, hold->y}};
    const Swipe& s = std::get<Swipe>(motion);
    const int n = std::max(base::num::sat_cast<int>(s.seconds * 30), 2);
    std::vector<PathPoint> out;
    out.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double r = double(i) / n;
        const double t = s.flick ? r * r : r * r * (3 - 2 * r);
        out.push_back({s.seconds * r, s.x1 + (s.x2 - s.x1) * t, s.y1 + (s.y2 - s.y1) * t});
    }
    return out;
}

}  // namespace ostrel
