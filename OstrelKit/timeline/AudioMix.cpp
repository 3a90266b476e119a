#include "OstrelKit/timeline/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

float MixInput::gainAt(double t) const {
    const auto after = std::upper_bound(ramps.begin(), ramps.end(), t,
                                        [](double x, const VolumeRamp& r) { return x < r.start; });
    if (after == ramps.begin()) return volume && t >= volumeAt ? *volume : 1.0f;
    const VolumeRamp& r = *(after - 1);
    if (t >= r.end) return r.to;
    const double span = r.end - r.start;
    const double f = span > 0 ? (t - r.start) / span : 1.0;
    return float(r.from + (r.to - r.from) * f);
}

double AudioMix::duration() const {
    double end = 0;
    for (const AudioTrack& t : tracks) end = std::fmax(end, t.end());
    return end;
}

}  // namespace ostrel
