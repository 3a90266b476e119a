// From an export's progress to the time it has left: nothing before 5 %,
// then the rest at the pace so far, the same for the window's own exports
// and the agents'.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ExportTestKit.h"

namespace nimbalo {
namespace {

using test::ExportRig;

struct ProgressCase {
    double progress;
    double elapsed;
    std::optional<double> remaining;
};

const ProgressCase kCases[] = {
    {0, 0, std::nullopt},
    {0.01, 3, std::nullopt},
    {0.05, 1, std::nullopt},  // 5 % itself is still too early
    {0.0500001, 1, 1 / 0.0500001 * (1 - 0.0500001)},
    {0.1, 2, 18},
    {0.25, 2, 6},
    {0.5, 30, 30},
    {0.8, 40, 10},
    {1, 12, 0},
    {std::numeric_limits<double>::quiet_NaN(), 5, std::nullopt},
};

void expectRemaining(const ExportState::Running& got, const ProgressCase& c) {
    ASSERT_EQ(got.remaining.has_value(), c.remaining.has_value()) << c.progress;
    if (c.remaining) {
        EXPECT_NEAR(*got.remaining, *c.remaining, 1e-9) << c.progress;
    }
}

TEST(ExportProgress, RemainingTimeFollowsThePaceSoFar) {
    for (const auto& c : kCases) {
        const auto got = exportRunning(c.progress, c.elapsed);
        if (std::isnan(c.progress))
            EXPECT_TRUE(std::isnan(got.progress));
        else
            EXPECT_EQ(got.progress, c.progress);
        expectRemaining(got, c);
    }
}

TEST(ExportProgress, AnAgentExportShowsTheRemainingTimeOfEachReport) {
    ExportRig rig;
    Exports& ex = rig.ex();
    test::agentExport(ex, rig.m(), rig.folder / "out.mov");
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(ex.exportState(), (ExportState{ExportState::Running{0, std::nullopt}}));
    double now = 0;
    for (const auto& c : kCases) {
        if (std::isnan(c.progress) || c.elapsed < now) continue;
        rig.rig.clock.advance(c.elapsed - now);
        now = c.elapsed;
        rig.runner->last().progress(c.progress);
        const auto* running = std::get_if<ExportState::Running>(&ex.exportState().value);
        ASSERT_TRUE(running);
        EXPECT_EQ(running->progress, c.progress);
        expectRemaining(*running, c);
    }
    rig.runner->succeed();
    rig.runner->last().progress(0.9);  // a late report changes nothing once done
    EXPECT_TRUE(std::holds_alternative<ExportState::Done>(ex.exportState().value));
}

}  // namespace
}  // namespace nimbalo
