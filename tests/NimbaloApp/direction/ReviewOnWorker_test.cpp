// The full review's checks run on a worker, and what they find is that of
// the project as it is when they end, never of one it was before.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>

#include "NimbaloApp/direction/Summary.h"
#include "ReviewRig.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace review_worker_test {

using IssueKind = ostrel::ReviewIssue::Kind;

// Holds each job until the test runs it; its answer comes home on the next turn of the loop.
struct HeldChecks final : ostrel::Workers {
    std::deque<std::function<void()>> jobs;
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    void runOne() {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        QCoreApplication::processEvents();
    }
};

struct Outcome {
    std::optional<std::vector<ostrel::ReviewIssue>> found;
    bool cancelled = false;
};

ostrel::Task<> reviewInto(ostrel::Task<std::vector<ostrel::ReviewIssue>> review, Outcome* out) {
    try {
        out->found = co_await std::move(review);
    } catch (const ostrel::Cancelled&) {
        out->cancelled = true;
    }
}

size_t briefTitles(const std::vector<ostrel::ReviewIssue>& issues) {
    return size_t(std::count_if(issues.begin(), issues.end(), [](const auto& i) { return i.kind == IssueKind::titleBrief; }));
}

TEST(ReviewOnWorker, ChecksRunOnAWorkerAndAnswerForTheProjectAsItIsNow) {
    ensureApplication<QCoreApplication>();
    test::ReviewRig rig;
    HeldChecks checks;
    rig.review().workers = &checks;
    const ostrel::Title brief = test::wordsAt("A title far too long to be read in the short time it shows", 4, 0.3);

    // The checks wait on the worker: nothing is found on the interface thread.
    Outcome first;
    rig.m().tasks().keep(reviewInto(rig.review().fullReview(std::nullopt, rig.m().tasks().token()), &first));
    ASSERT_EQ(checks.jobs.size(), 1u);
    EXPECT_FALSE(first.found);

    // The project changes while they run: their answer is for the old one, so they run again.
    rig.m().setTitles({brief});
    checks.runOne();
    EXPECT_FALSE(first.found);
    ASSERT_EQ(checks.jobs.size(), 1u);
    checks.runOne();
    ASSERT_TRUE(first.found);
    EXPECT_EQ(briefTitles(*first.found), 1u);
    auto now = rig.review().reviewIssues();
    Summary::sortIssues(now);
    EXPECT_EQ(*first.found, now);

    // Unchanged meanwhile: one run is enough.
    Outcome second;
    rig.m().tasks().keep(reviewInto(rig.review().fullReview(std::nullopt, rig.m().tasks().token()), &second));
    checks.runOne();
    ASSERT_TRUE(second.found);
    EXPECT_EQ(*second.found, now);
    EXPECT_TRUE(checks.jobs.empty());

    // The window goes while they run: their late answer finds nobody.
    Outcome third;
    rig.m().tasks().keep(reviewInto(rig.review().fullReview(std::nullopt, rig.m().tasks().token()), &third));
    ASSERT_EQ(checks.jobs.size(), 1u);
    rig.m().tearDown();
    EXPECT_TRUE(third.cancelled);
    checks.runOne();
    EXPECT_FALSE(third.found);
}

}  // namespace review_worker_test
}  // namespace nimbalo
