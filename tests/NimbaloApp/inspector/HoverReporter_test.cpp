// Hover reporting on virtual time: a leave's none waits 0.12 s and an enter
// in that time cancels it; late leaves are ignored; end() reports at once; a
// reporter released while a none waits reports nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/HoverReporter.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

struct HoverReporterRig {
    fakes::VirtualScheduler clock;
    std::vector<std::optional<std::string>> reports;
    std::unique_ptr<HoverReporter<std::string>> reporter = std::make_unique<HoverReporter<std::string>>(clock);

    HoverReporterRig() {
        reporter->report = [this](const std::optional<std::string>& v) { reports.push_back(v); };
    }
    void enter(const std::string& v) { reporter->changed(v, true); }
    void leave(const std::string& v) { reporter->changed(v, false); }
};

using HoverReports = std::vector<std::optional<std::string>>;

TEST(HoverReporter, ALeaveReportsNoneOnce012SecondsLater) {
    HoverReporterRig r;
    r.enter("A");
    r.leave("A");
    r.leave("A");  // the second finds nothing hovered
    r.clock.advance(0.119);
    EXPECT_EQ(r.reports, HoverReports{"A"});
    r.clock.advance(0.002);
    EXPECT_EQ(r.reports, (HoverReports{"A", std::nullopt}));
    r.clock.advance(1);
    EXPECT_EQ(r.reports.size(), 2u);
}

TEST(HoverReporter, MovingStraightToTheNextChoiceReportsNoNoneBetween) {
    HoverReporterRig r;
    r.enter("A");
    r.leave("A");
    r.clock.advance(0.1);
    r.enter("B");
    r.clock.advance(1);
    EXPECT_EQ(r.reports, (HoverReports{"A", "B"}));
    EXPECT_EQ(r.reporter->current(), "B");
}

TEST(HoverReporter, ALateLeaveOfTheChoiceBeforeIsIgnored) {
    HoverReporterRig r;
    r.enter("A");
    r.enter("B");
    r.leave("A");
    r.clock.advance(1);
    EXPECT_EQ(r.reports, (HoverReports{"A", "B"}));
    EXPECT_EQ(r.reporter->current(), "B");
}

TEST(HoverReporter, EnteringTheSameChoiceTwiceReportsItTwiceAndAnEnterAfterTheWaitFollowsTheNone) {
    HoverReporterRig r;
    r.enter("A");
    r.enter("A");
    r.leave("A");
    r.clock.advance(0.12);
    r.enter("B");
    EXPECT_EQ(r.reports, (HoverReports{"A", "A", std::nullopt, "B"}));
    EXPECT_EQ(r.reporter->generation(), 4);
}

TEST(HoverReporter, EndReportsNoneAtOnceWhileHoveredAndLeavesAWaitingNoneAlone) {
    HoverReporterRig r;
    r.enter("A");
    r.reporter->end();
    EXPECT_EQ(r.reports, (HoverReports{"A", std::nullopt}));
    r.reporter->end();  // nothing hovered: nothing more
    EXPECT_EQ(r.reports.size(), 2u);

    HoverReporterRig w;
    w.enter("A");
    w.leave("A");
    w.reporter->end();
    EXPECT_EQ(w.reports, HoverReports{"A"});
    w.clock.advance(0.12);
    EXPECT_EQ(w.reports, (HoverReports{"A", std::nullopt}));
}

TEST(HoverReporter, AReporterReleasedDuringTheWaitReportsNothing) {
    HoverReporterRig r;
    r.enter("A");
    r.leave("A");
    r.reporter.reset();
    r.clock.advance(1);
    EXPECT_EQ(r.reports, HoverReports{"A"});
    EXPECT_EQ(r.clock.pending(), 0u);
}

TEST(HoverReporter, WithNoCallbackEventsChangeNothingButEndStillClears) {
    fakes::VirtualScheduler clock;
    HoverReporter<int> reporter(clock);
    reporter.changed(1, true);
    EXPECT_EQ(reporter.current(), std::nullopt);
    EXPECT_EQ(reporter.generation(), 0);

    std::vector<std::optional<int>> seen;
    reporter.report = [&](const std::optional<int>& v) { seen.push_back(v); };
    reporter.changed(1, true);
    reporter.report = {};
    reporter.end();
    EXPECT_EQ(reporter.current(), std::nullopt);
    EXPECT_EQ(reporter.generation(), 2);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(HoverReporter, TheNoneGoesToTheCallbackHeldAtTheLeave) {
    HoverReporterRig r;
    r.enter("A");
    r.leave("A");
    std::vector<std::optional<std::string>> later;
    r.reporter->report = [&](const std::optional<std::string>& v) { later.push_back(v); };
    r.clock.advance(0.12);
    EXPECT_EQ(r.reports, (HoverReports{"A", std::nullopt}));
    EXPECT_TRUE(later.empty());
}

}  // namespace
}  // namespace nimbalo
