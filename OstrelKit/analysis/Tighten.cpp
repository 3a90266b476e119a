#include "OstrelKit/analysis/Tighten.h"

#include <algorithm>
#include <cmath>

namespace ostrel::Tighten {

namespace {

constexpr double kTightestGap = 2.0;
constexpr double kSlack = 0.1;  // a stretch must beat its keep by this much to be cut

// The spans one gap limit cuts from the sorted events.
std::vector<Span> spansFor(double gap, const std::vector<double>& events, double length) {
    std::vector<Span> out;
    const double lead = std::fmax(0.4 * gap, 1.2);
    if (lead + kSlack < events.front()) out.push_back({0, events.front() - lead});
    const double keepAfter = std::fmax(0.6 * gap, 1.2);
    const double keepBefore = gap - keepAfter;
    for (size_t k = 0; k + 1 < events.size(); ++k)
        if (gap + kSlack < events[k + 1] - events[k]) out.push_back({events[k] + keepAfter, events[k + 1] - keepBefore});
    const double tail = std::fmax(gap, 2.6);
    if (tail + kSlack < length - events.back()) out.push_back({events.back() + tail, length});
    return out;
}

double remaining(const std::vector<Span>& spans, double length) {
    double left = length;
    for (const Span& s : spans) left -= s.to - s.from;
    return left;
}

}  // namespace

std::vector<Span> cuts(const std::vector<double>& events, double length, double aim) {
    std::vector<double> kept;
    for (double t : events)
        if (t >= 0 && t <= length) kept.push_back(t);
    std::sort(kept.begin(), kept.end());
    if (kept.empty() || !(aim + 0.25 < length)) return {};

    double hi = std::fmax(length, kTightestGap);
    // At the loosest limit only the lead-in can go.
    std::vector<Span> loosest = spansFor(hi, kept, length);
    if (remaining(loosest, length) <= aim) return loosest;
    double lo = kTightestGap;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) * 0.5;
        if (aim < remaining(spansFor(mid, kept, length), length))
            hi = mid;  // still too long: tighten
        else
            lo = mid;  // reached: loosen
    }
    return spansFor(lo, kept, length);
}

}  // namespace ostrel::Tighten
