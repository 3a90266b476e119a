#include "NimbaloApp/timeline/TransportRules.h"

#include <algorithm>

#include "OstrelKit/platform/NumText.h"

namespace nimbalo::transport {

std::string speedText(double speed) {
    if (speed == 1) return "1×";
    return ostrel::NumText::general(speed) + "×";
}

double frameStep(double time, bool forward, double intro, double timelineEnd) {
    const double lower = intro >= 0.5 ? 0.5 - intro : 0;
    const double t = std::max(lower, time + (forward ? kFrameStep : -kFrameStep));
    return std::min(t, timelineEnd);
}

}  // namespace nimbalo::transport
