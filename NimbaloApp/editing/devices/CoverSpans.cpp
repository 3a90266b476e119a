#include "NimbaloApp/editing/devices/CoverSpans.h"

#include <algorithm>

namespace nimbalo {

std::vector<CoverSpan> coverInView(float foldDeg, std::vector<ostrel::DeviceFold> markers, bool markersOn, double end) {
    const double last = std::max(end, 0.01);
    std::vector<CoverSpan> raw;
    bool shut = foldDeg < 90;
    double from = 0;
    if (markersOn) {
        std::stable_sort(markers.begin(), markers.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
        for (const auto& m : markers) {
            if (m.at >= end) break;
            const bool nowShut = m.foldDeg < 90;
            if (nowShut == shut) continue;
            if (nowShut) {
                from = m.at;
            } else {
                // Opening takes its transition before the cover turns away.
                raw.push_back({from, std::min(m.at + m.duration, last)});
            }
            shut = nowShut;
        }
    }
    if (shut) raw.push_back({from, last});
    std::vector<CoverSpan> merged;
    for (const auto& s : raw) {
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

}  // namespace nimbalo
