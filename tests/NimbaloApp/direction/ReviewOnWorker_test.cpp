// The full review's checks run on a worker, and what they find is that of
// the project as it is when they end, never of one it was before.
#include <gtest/gtest.h>

#include <QCoreApplication>


#include "NimbaloApp/direction/Summary.h"
#include "ReviewRig.h"
#include "HeldJobs.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace review_worker_test {

using IssueKind = ostrel::ReviewIssue::Kind;

using HeldChecks = test::HeldJobs;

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

TEST(ReviewOnWorker, WithAProbeTheDeviceIsSampledOnTheWorkerAndTheIssuesAreTheSame) {
    ensureApplication<QCoreApplication>();
    test::ReviewRig rig;
    // The device's body over the left edge all along.
    const auto grazing = [](double t) {
        return ostrel::DeviceSample(t, ostrel::Rect{0.04, 0.1, 0.2, 0.8}, ostrel::Rect{-0.01, 0.05, 0.3, 0.9});
    };
    int previewAsked = 0;
    rig.preview->samples = [&](const std::vector<double>& times, ostrel::OutputAspect) {
        ++previewAsked;
        std::vector<ostrel::DeviceSample> out;
        for (double t : times) out.push_back(grazing(t));
        return out;
    };
    auto expected = rig.review().reviewIssues({{ostrel::OutputAspect::portrait}});
    Summary::sortIssues(expected);
    ASSERT_FALSE(expected.empty());

    HeldChecks checks;
    rig.review().workers = &checks;
    int probeAsked = 0;
    rig.review().probe = [&]() -> std::optional<ProjectReview::Probe> {
        ProjectReview::Probe probe;
        probe.deviceSamples = [&probeAsked, grazing, times = rig.review().deviceTimes()](ostrel::OutputAspect) {
            ++probeAsked;
            std::vector<ostrel::DeviceSample> out;
            for (double t : times) out.push_back(grazing(t));
            return out;
        };
        probe.screenPoint = [](double, float x, float y) { return std::optional<ostrel::Point>(ostrel::Point{x, y}); };
        return probe;
    };
    previewAsked = 0;
    Outcome out;
    rig.m().tasks().keep(
        reviewInto(rig.review().fullReview({{ostrel::OutputAspect::portrait}}, rig.m().tasks().token()), &out));
    ASSERT_EQ(checks.jobs.size(), 1u);
    EXPECT_EQ(probeAsked, 0);
    while (!checks.jobs.empty()) checks.runOne();
    ASSERT_TRUE(out.found);
    EXPECT_EQ(*out.found, expected);
    EXPECT_EQ(previewAsked, 0);
    EXPECT_GT(probeAsked, 0);
}

// Each probe answers for the project it was made from; the look is edited
// while the checks ask one on the worker: they check again with a probe of
// the project as it is now.
TEST(ReviewOnWorker, AnEditWhileAProbeIsAskedIsCheckedAgainWithAProbeOfTheProjectNow) {
    ensureApplication<QCoreApplication>();
    test::ReviewRig rig;
    HeldChecks checks;
    rig.review().workers = &checks;
    int made = 0;
    // The device grazes the left edge while the look's device is large.
    rig.review().probe = [&]() -> std::optional<ProjectReview::Probe> {
        ++made;
        const bool large = rig.m().style().deviceScale > 1;
        ProjectReview::Probe probe;
        probe.deviceSamples = [large, times = rig.review().deviceTimes()](ostrel::OutputAspect) {
            std::vector<ostrel::DeviceSample> out;
            for (double t : times)
                out.emplace_back(t, ostrel::Rect{0.32, 0.22, 0.36, 0.56},
                                 large ? ostrel::Rect{-0.01, 0.2, 0.4, 0.6} : ostrel::Rect{0.3, 0.2, 0.4, 0.6});
            return out;
        };
        probe.screenPoint = [](double, float x, float y) { return std::optional<ostrel::Point>(ostrel::Point{x, y}); };
        return probe;
    };
    const auto edges = [](const std::vector<ostrel::ReviewIssue>& issues) {
        return std::count_if(issues.begin(), issues.end(), [](const auto& i) { return i.kind == IssueKind::deviceAtEdge; });
    };
    auto look = rig.m().style();
    look.deviceScale = 1.2f;
    rig.m().setStyle(look);

    Outcome out;
    rig.m().tasks().keep(reviewInto(rig.review().fullReview(std::nullopt, rig.m().tasks().token()), &out));
    checks.runOne();  // the close-ups
    ASSERT_EQ(checks.jobs.size(), 1u);  // the quick review's checks, with the large device
    look.deviceScale = 0.8f;
    rig.m().setStyle(look);
    checks.runOne();
    EXPECT_FALSE(out.found);
    ASSERT_EQ(checks.jobs.size(), 1u);
    checks.runOne();
    ASSERT_TRUE(out.found);
    EXPECT_EQ(edges(*out.found), 0);
    EXPECT_EQ(made, 3);

    // Unchanged: the large device's edge is found.
    look.deviceScale = 1.2f;
    rig.m().setStyle(look);
    Outcome again;
    rig.m().tasks().keep(reviewInto(rig.review().fullReview(std::nullopt, rig.m().tasks().token()), &again));
    while (!checks.jobs.empty()) checks.runOne();
    ASSERT_TRUE(again.found);
    EXPECT_GT(edges(*again.found), 0);
}

}  // namespace review_worker_test
}  // namespace nimbalo
