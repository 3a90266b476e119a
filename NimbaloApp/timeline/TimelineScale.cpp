#include "NimbaloApp/timeline/TimelineScale.h"

#include <cmath>

#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

namespace {

double scaleFinite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

TimelineScale TimelineScale::make(double duration, double width, double lower, double upper) {
    TimelineScale s;
    s.duration = std::fmax(scaleFinite(duration), 0.001);
    s.width = std::fmax(scaleFinite(width), 1.0);
    s.lower = std::fmin(scaleFinite(lower), 0.0);
    s.upper = std::fmax(scaleFinite(upper), s.duration);
    return s;
}

TimelineScale TimelineScale::fitted(double availableWidth, double zoom, double introLead, double duration,
                                    double outroTail) {
    const double lead = std::fmax(scaleFinite(introLead), 0.0);
    const double tail = std::fmax(scaleFinite(outroTail), 0.0);
    const double length = std::fmax(scaleFinite(duration), 0.001);
    const double zoomed = std::fmax(scaleFinite(availableWidth) - 2 * kMargin, 10.0) * scaleFinite(zoom);
    const double span = std::fmax(lead + length + tail, 0.001);
    return make(length, zoomed / span * length, -lead, length + tail);
}

double TimelineScale::clamped(double t) const { return std::fmin(std::fmax(t, lower), upper); }

double TimelineScale::snap(double t, const std::vector<double>& candidates, double threshold,
                           const Defaults* settings) const {
    if (!snappingOn(settings) || candidates.empty()) return t;
    double kept = candidates.front();
    double nearest = std::fabs(kept - t);
    for (double c : candidates) {
        const double d = std::fabs(c - t);
        if (d < nearest) {
            kept = c;
            nearest = d;
        }
    }
    return nearest < reach(threshold) ? kept : t;
}

bool snappingOn(const Defaults* settings) { return !settings || settings->boolOrTrue("timelineSnapping"); }

}  // namespace nimbalo
