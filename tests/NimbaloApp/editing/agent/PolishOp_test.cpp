// The agent's polish of the whole video: one step for what it changed, none
// for nothing, and BUSY while the window is still looking or polishing.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/PolishOp.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo {
namespace polish_op_test {

using nlohmann::json;
using test::refusalText;

// A polish that retitles the video and says so, once the test lets it finish.
ostrel::Task<> heldPolish(Features* f, std::function<void()>* release, ostrel::CancelToken token) {
    auto wait = [release](std::function<void()> answer) { *release = std::move(answer); };
    co_await ostrel::answered<void>(token, wait);
    ostrel::Title t;
    t.text = "Polished";
    f->model.setTitles({t});
    f->scans.showDirectedSummary("Made 1 title larger.", std::nullopt, true, std::nullopt);
}

ostrel::Task<> idlePolish() { co_return; }

struct PolishRig : test::ModelRig {
    std::function<void()> release;

    PolishRig() {
        m().setSourceDuration(10);
        f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
        settle();
        m().resetHistory();
    }
    void holdPolishes() {
        f().review.polishRun = [this](ostrel::CancelToken token) { return heldPolish(&f(), &release, token); };
    }
    // Starts the op; its answer fills in once it has one.
    std::shared_ptr<test::OpAnswer> start() {
        auto answer = test::started(&PolishOp::run, f(), json::object());
        clock.advance(0.1);
        return answer;
    }
    json polish() {
        const auto answer = start();
        clock.advance(1);
        if (answer->error) std::rethrow_exception(answer->error);
        return answer->reply.value_or(json());
    }
};

constexpr const char* kBusy =
    "BUSY Trevanta is still looking at the recording (or polishing already): try again in a moment.";

TEST(PolishOp, ASecondPolishWhileOneRunsIsBusyAndTheFirstAnswers) {
    PolishRig rig;
    rig.holdPolishes();
    const auto first = rig.start();
    ASSERT_TRUE(rig.release);
    EXPECT_EQ(refusalText([&] { rig.polish(); }), kBusy);
    EXPECT_FALSE(first->done());
    rig.release();
    rig.clock.advance(1);
    ASSERT_FALSE(first->error);
    ASSERT_TRUE(first->reply);
    EXPECT_EQ((*first->reply)["did"], "Made 1 title larger.");
    EXPECT_TRUE((*first->reply)["left_to_check"].is_array());
    EXPECT_EQ(rig.m().history().size(), 2u);
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Polish Whole Video");
    rig.m().undo();
    EXPECT_TRUE(rig.m().titles().empty());
}

TEST(PolishOp, WhileTapsAreFoundItIsBusyAndChangesNothing) {
    PolishRig rig;
    rig.f().scans.setDetectingTaps(true);
    const test::Untouched before(rig.m());
    EXPECT_EQ(refusalText([&] { rig.polish(); }), kBusy);
    EXPECT_EQ(test::Untouched(rig.m()).steps, before.steps);
}

TEST(PolishOp, NothingToChangeSaysSoAndRecordsNoStep) {
    PolishRig rig;
    rig.f().review.polishRun = [](ostrel::CancelToken) { return idlePolish(); };
    const size_t steps = rig.m().history().size();
    EXPECT_EQ(rig.polish()["did"], "Nothing needed changing.");
    EXPECT_EQ(rig.m().history().size(), steps);
}

}  // namespace polish_op_test
}  // namespace nimbalo
