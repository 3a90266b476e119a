#include "OstrelKit/analysis/ActivityDetection.h"

#include <algorithm>

#include "OstrelKit/analysis/FrameLuma.h"
#include "OstrelKit/media/FootageAsset.h"

namespace ostrel::ActivityDetection {

namespace {
constexpr double kComparedGap = 1.0 / 15 - 0.0001;
constexpr double kLeastFraction = 0.004;  // changes of this share or less are noise
constexpr double kBurstGap = 0.21;
constexpr double kLoneLeast = 0.02;  // a burst of one change needs this much
constexpr double kSpotPeak = 0.12;
constexpr double kSpotArea = 0.3;
constexpr double kScrollLength = 0.8;
constexpr Rect4 kScreenRect{0, 0.04f, 1, 0.5f};
constexpr Rect4 kScrollRect{0, 0.22f, 1, 0.5f};

struct Burst {
    std::vector<Change> changes;
};

Activity classified(const Burst& burst, bool& keep) {
    const Change& first = burst.changes.front();
    double peak = 0;
    float x0 = first.x0, y0 = first.y0, x1 = first.x1, y1 = first.y1;
    for (const Change& c : burst.changes) {
        peak = std::max(peak, c.fraction);
        x0 = std::min(x0, c.x0), y0 = std::min(y0, c.y0);
        x1 = std::max(x1, c.x1), y1 = std::max(y1, c.y1);
    }
    Activity a{first.t, burst.changes.back().t, {}, Activity::Kind::spot};
    keep = !(y1 <= 0.07f || y0 >= 0.95f || (burst.changes.size() == 1 && first.fraction < kLoneLeast));
    const bool openingSpot =
        first.fraction < 0.05 && first.y1 - first.y0 <= 0.2f && first.x1 - first.x0 >= 0.06f && first.y0 > 0.04f;
    if (peak < kSpotPeak && double(x1 - x0) * double(y1 - y0) < kSpotArea) {
        a.rect = closeUp({x0, y0, x1 - x0, y1 - y0});
    } else if (openingSpot) {
        a.rect = closeUp({first.x0, first.y0, first.x1 - first.x0, first.y1 - first.y0});
    } else if (a.end - a.start >= kScrollLength) {
        a.kind = Activity::Kind::scroll;
        a.rect = kScrollRect;
    } else {
        a.kind = Activity::Kind::screen;
        a.rect = kScreenRect;
    }
    return a;
}
}  // namespace

std::vector<Activity> activities(const std::vector<Change>& changes) {
    std::vector<Burst> bursts;
    for (const Change& c : changes) {
        if (!(c.fraction > kLeastFraction)) continue;
        if (bursts.empty() || c.t - bursts.back().changes.back().t > kBurstGap) bursts.emplace_back();
        bursts.back().changes.push_back(c);
    }
    std::vector<Activity> out;
    for (const Burst& b : bursts) {
        bool keep = false;
        Activity a = classified(b, keep);
        if (keep) out.push_back(a);
    }
    return out;
}

Rect4 closeUp(const Rect4& r) {
    const float w = std::clamp(r[2] + 0.1f, 0.5f, 1.0f);
    const float h = std::clamp(r[3] + 0.1f, 0.3f, 0.6f);
    const float left = std::clamp(r[0] + r[2] / 2 - w / 2, 0.0f, 1 - w);
    const float top = std::clamp(r[1] + r[3] / 2 - h / 2, 0.0f, 1 - h);
    return {left, top, w, h};
}

Rect4 displayed(const Rect4& r, int quarterTurns) {
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    switch (quarterTurns) {
    case 1: return {1 - y - h, x, h, w};
    case 2: return {1 - x - w, 1 - y - h, w, h};
    case 3: return {y, 1 - x - w, h, w};
    default: return r;
    }
}

Result<std::vector<Activity>, ExportError> find(const Footage& footage, const Progress& progress,
                                                const std::atomic<bool>* cancel) {
    auto joined = asset(footage);
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());
    const double duration = joined->duration();

    ScaledFrames frames(*joined);
    const GridSize grid = frames.size();
    const double cells = double(grid.width) * double(grid.height);
    std::vector<uint8_t> previous;
    std::vector<Change> changes;
    auto walked =
        analysis::eachLumaFrame(frames, kComparedGap, cancel, [&](double t, const std::vector<uint8_t>& luma) {
            if (!previous.empty()) {
                int64_t count = 0;
                int left = grid.width, top = grid.height, right = -1, bottom = -1;
                for (int r = 0; r < grid.height; ++r) {
                    const size_t row = size_t(r) * size_t(grid.width);
                    for (int c = 0; c < grid.width; ++c) {
                        if (!analysis::differs(luma[row + size_t(c)], previous[row + size_t(c)])) continue;
                        ++count;
                        left = std::min(left, c), right = std::max(right, c);
                        top = std::min(top, r), bottom = std::max(bottom, r);
                    }
                }
                Change change{t, double(count) / cells};
                if (count > 0) {
                    change.x0 = float(left) / float(grid.width), change.y0 = float(top) / float(grid.height);
                    change.x1 = float(right + 1) / float(grid.width),
                    change.y1 = float(bottom + 1) / float(grid.height);
                }
                changes.push_back(change);
            }
            previous = luma;
            if (progress) progress(std::min(1.0, (t - joined->rangeStart) / std::max(duration, 0.01)));
        });
    if (!walked) return fail(walked.error());
    const int turns = int(joined->videoInfo().quarterTurns);
    std::vector<Activity> out = activities(changes);
    for (Activity& a : out) a.rect = displayed(a.rect, turns);
    return out;
}

}  // namespace ostrel::ActivityDetection
