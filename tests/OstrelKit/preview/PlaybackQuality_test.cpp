#include <gtest/gtest.h>

#include <vector>

#include "OstrelKit/preview/PlaybackQuality.h"

using ostrel::PlaybackQuality;

namespace {

struct QualityCase {
    const char* name;
    std::vector<double> frames;  // draw times, in refreshes
    uint32_t samples;            // the limit after them
};

}  // namespace

TEST(PlaybackQuality, StepsDownAfterOverrunsAndBackUpOnlyWithRoomToSpare) {
    auto run = [](int n, double refreshes) { return std::vector<double>(size_t(n), refreshes); };
    auto join = [](std::vector<double> a, const std::vector<double>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<QualityCase> cases{
        {"frames that keep up", run(100, 0.9), 6},
        {"one overrun alone", join(join(run(1, 3), run(1, 0.5)), run(1, 3)), 6},
        {"two overruns in a row", run(2, 3), 3},
        {"overruns go down to one", run(20, 30), 1},
        {"frames that would overrun one step up stay", join(run(20, 30), run(100, 0.7)), 1},
        {"a run of light frames goes one step up", join(run(20, 30), run(30, 0.3)), 2},
        {"a run cut short by an overrun goes nowhere", join(join(run(20, 30), run(29, 0.3)), run(1, 3)), 1},
    };
    const double period = 1.0 / 60;
    for (const QualityCase& c : cases) {
        PlaybackQuality q;
        for (double f : c.frames) q.drawn(f * period, period);
        EXPECT_EQ(q.samples(), c.samples) << c.name;
        EXPECT_EQ(q.reduced(), c.samples < PlaybackQuality::kFullSamples) << c.name;
    }
}
