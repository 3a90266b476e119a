#include "NimbaloApp/timeline/AudioMoves.h"

#include <cmath>
#include <limits>

#include "NimbaloApp/timeline/AudioBarLayout.h"

namespace nimbalo::audiomove {

double snappedMove(const TimelineScale& s, const MoveContext& c, double start, double dx) {
    std::vector<double> candidates;
    candidates.reserve(c.tapTimes.size() + 2);
    for (double t : c.tapTimes) candidates.push_back(t - c.trimStart);
    candidates.push_back(0);
    candidates.push_back(c.playhead - c.trimStart);
    const double wanted = start + dx * s.duration / s.width;
    const double m = s.snap(wanted, candidates, TimelineScale::kSnapThreshold, c.settings);
    const double out = c.trimEnd - c.trimStart;
    const double latest = out >= audiobar::kShortest ? out - audiobar::kShortest : 0;
    double next = m;
    if (!(m >= 0)) {
        next = 0;
    } else if (m > latest) {
        next = latest;
    }
    return next - start;
}

double maxTrimLength(const ostrel::AudioClip& clip, std::optional<double> fileLength) {
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    if (clip.loop || !fileLength || !(*fileLength > 0)) return kNoLimit;
    return std::fmax((*fileLength - clip.sourceIn) / clip.rate(), audiobar::kShortest);
}

double leadShift(const ostrel::AudioClip& clip, double length, double dt) {
    return std::fmax(std::fmin(length - audiobar::kShortest, dt), -std::fmin(clip.sourceIn / clip.rate(), clip.start));
}

double tailShift(double length, double dt, double maxLength) {
    return std::fmin(std::fmax(length + dt, audiobar::kShortest), maxLength) - length;
}

void trimFront(ostrel::AudioClip& clip, double length, double dt) {
    const double u = leadShift(clip, length, dt);
    clip.start += u;
    clip.sourceIn += u * clip.rate();
    clip.duration = length - u;
}

void trimEnd(ostrel::AudioClip& clip, double length, double dt, double maxLength) {
    clip.duration = std::fmin(std::fmax(length + dt, audiobar::kShortest), maxLength);
}

}  // namespace nimbalo::audiomove
