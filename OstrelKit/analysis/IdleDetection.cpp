#include "OstrelKit/analysis/IdleDetection.h"

#include <algorithm>
#include <cmath>

namespace ostrel::IdleDetection {

namespace {

constexpr double kStartZone = 0.2;    // a pause beginning this close to 0 opens the video
constexpr double kEndZone = 0.05;     // a pause ending this close to the end closes it
constexpr double kOpeningKeep = 1.5;  // an opening pause keeps at least this much
constexpr double kMargin = 0.1;       // a pause must exceed its keep by more than this
constexpr double kShortestCut = 0.1;

}  // namespace

std::vector<Pause> cuts(const std::vector<Pause>& pauses, double keep, double sourceDuration) {
    std::vector<Pause> out;
    for (const Pause& p : pauses) {
        const double length = p.end - p.start;
        if (!(length > 0)) continue;
        if (p.start <= kStartZone) {
            const double kept = std::fmax(keep, kOpeningKeep);
            if (length > kept + kMargin) out.push_back({p.start, p.end - kept});
        } else if (p.end >= sourceDuration - kEndZone) {
            const double kept = keep <= 1 ? 1.0 : keep;
            if (length > kept + kMargin) out.push_back({p.start + kept, p.end});
        } else if (length > keep + kMargin) {
            out.push_back({p.start + 0.6 * keep, p.end - 0.4 * keep});
        }
    }
    return out;
}

std::vector<Pause> cuts(const std::vector<Pause>& cuts, const std::vector<Pause>& keeping) {
    std::vector<Pause> out;
    for (const Pause& c : cuts) {
        std::vector<Pause> pieces{c};
        for (const Pause& k : keeping) {
            std::vector<Pause> next;
            for (const Pause& piece : pieces) {
                if (!(piece.start < k.end && k.start < piece.end)) {
                    next.push_back(piece);
                    continue;
                }
                if (k.start > piece.start) next.push_back({piece.start, k.start});
                if (k.end < piece.end) next.push_back({k.end, piece.end});
            }
            pieces = std::move(next);
        }
        for (const Pause& piece : pieces)
            if (piece.end - piece.start > kShortestCut) out.push_back(piece);
    }
    return out;
}

}  // namespace ostrel::IdleDetection
