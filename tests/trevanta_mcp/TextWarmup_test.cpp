// The recognition warm-up's verdict: true only for a child that exited 0 by
// itself within its time.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"
#include "trevanta_mcp/TextWarmup.h"

namespace {

class TextWarmupVerdict : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication<QCoreApplication>(); }
    fakes::VirtualScheduler clock;
};

TEST_F(TextWarmupVerdict, FollowsHowTheChildEnded) {
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"/bin/true", true},
        {"/bin/false", false},
        {"/nonexistent/trevanta-mcp", false},
        {"", false},
    };
    for (const auto& [program, verdict] : cases) {
        mcp::TextWarmup warmup(clock);
        warmup.start(program);
        ASSERT_TRUE(fakes::pumpUntil([&] { return warmup.verdict().has_value(); })) << program;
        EXPECT_EQ(warmup.verdict(), verdict) << program;
    }
}

TEST_F(TextWarmupVerdict, EndsAChildThatTakesTooLongAndCountsItAFailure) {
    // This server's own probe never ends.
    mcp::TextWarmup warmup(clock);
    warmup.start(TREVANTA_MCP_FAKE);
    clock.advance(mcp::TextWarmup::kTimeLimit - 1);
    EXPECT_EQ(warmup.verdict(), std::nullopt);
    clock.advance(1);
    ASSERT_TRUE(fakes::pumpUntil([&] { return warmup.verdict().has_value(); }, std::chrono::seconds(60),
                                 [&] { clock.advance(0.5); }));
    EXPECT_EQ(warmup.verdict(), false);
}

}  // namespace
