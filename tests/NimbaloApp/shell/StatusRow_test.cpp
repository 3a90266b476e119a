// The toolbar's status area and the window's subtitle over a window's model:
// the activity line wins over the summary, which comes back when it ends.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/shell/StatusRow.h"

namespace nimbalo {
namespace status_row_test {
namespace {

using test::ModelRig;

ostrel::ReviewIssue issueSaying(const std::string& message) {
    ostrel::ReviewIssue i;
    i.message = message;
    return i;
}

TEST(StatusRow, TheActivityLineWinsOverTheSummaryWhichReturnsWhenItEnds) {
    ModelRig r;
    EXPECT_EQ(statusRow(statusInput(r.f())), StatusRow{NoStatus{}});

    r.f().scans.showDirectedSummary("Trimmed 2 pauses and zoomed in twice", std::nullopt, true, std::nullopt);
    r.m().setActivity(ActivityRecord{"Looking for taps", 0.4});
    const StatusRow during = statusRow(statusInput(r.f()));
    const auto* line = std::get_if<ActivityLine>(&during);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Looking for taps\u2026");
    EXPECT_EQ(line->progress, 0.4);
    EXPECT_EQ(line->stopName, "Stop Looking for taps");

    r.m().setActivity(std::nullopt);
    const StatusRow after = statusRow(statusInput(r.f()));
    const auto* banner = std::get_if<SummaryBanner>(&after);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text, "Trimmed 2 pauses and zoomed in twice");
    EXPECT_TRUE(banner->undoable);
    EXPECT_EQ(banner->undoHelp, "Bring back the plain recording: no trims, zooms or exit");

    r.f().scans.dismissDirectedSummary();
    EXPECT_EQ(statusRow(statusInput(r.f())), StatusRow{NoStatus{}});
}

TEST(StatusRow, TheBannerOffersIssuesOnlyWhenThereAreSomeAndItsOwnUndoHelp) {
    StatusInput in;
    in.summary = "Polished";
    for (const auto& issues : {std::optional<std::vector<ostrel::ReviewIssue>>{},
                               std::optional<std::vector<ostrel::ReviewIssue>>{std::vector<ostrel::ReviewIssue>{}}}) {
        in.issues = issues;
        EXPECT_TRUE(std::get<SummaryBanner>(statusRow(in)).issues.empty());
    }
    in.issues = std::vector<ostrel::ReviewIssue>{issueSaying("a"), issueSaying("b"), issueSaying("c")};
    in.undoable = false;
    in.undoHelp = "Take back the polish";
    const auto banner = std::get<SummaryBanner>(statusRow(in));
    EXPECT_EQ(banner.issues.size(), 3u);
    EXPECT_FALSE(banner.undoable);
    EXPECT_EQ(banner.undoHelp, "Take back the polish");
    // A progress nobody knows is a spinner.
    in.activity = ActivityRecord{"Exporting", std::nullopt};
    EXPECT_EQ(std::get<ActivityLine>(statusRow(in)).progress, std::nullopt);
}

TEST(StatusRow, TheSubtitleSaysNoVideoThenLoadingThenTheSummary) {
    ModelRig bare(false);
    EXPECT_EQ(windowSubtitle(bare.f()), "No video");
    bare.m().setVideoSummary("0:12 of iPhone 15 Pro");  // a summary without a recording is not shown
    EXPECT_EQ(windowSubtitle(bare.f()), "No video");

    ModelRig r;
    EXPECT_EQ(windowSubtitle(r.f()), "Loading\u2026");
    r.m().setVideoSummary("0:12 of iPhone 15 Pro");
    EXPECT_EQ(windowSubtitle(r.f()), "0:12 of iPhone 15 Pro");
}

}  // namespace
}  // namespace status_row_test
}  // namespace nimbalo
