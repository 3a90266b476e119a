// Where the trim marks and shade stand, the preview's time axes with cards,
// the trim rule, the readout's and scrubber's arithmetic, and the pills and
// words of the suggested zooms.
#include <gtest/gtest.h>

#include <QProperty>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/ScrubLayout.h"
#include "NimbaloApp/timeline/SuggestionLayout.h"
#include "NimbaloApp/timeline/TrimLayout.h"
#include "support/EventPump.h"
#include "support/FakePreview.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace trim_scrub_test {

// A 10 s recording with a 3 s opening card, trimmed to `start`...`end`.
AxisTimes withOpeningCard(double start = 0, double end = 10) {
    return AxisTimes{10, start, end, ostrel::CardTiming(end - start, 3, 0)};
}

TEST(TrimLayout, MarksStandInsideTheTrimAndTakeHitsAroundThemselves) {
    const auto scale = TimelineScale::make(10, 1000);
    EXPECT_EQ(TrimLayout::markX(scale, true, 2, 8), 200);
    EXPECT_EQ(TrimLayout::markX(scale, false, 2, 8), 792);
    EXPECT_EQ(TrimLayout::markRect(200), QRectF(200, 3, 8, 22));
    EXPECT_EQ(TrimLayout::hitRect(200), QRectF(196, -4, 16, 33));
    const QRectF r = TrimLayout::markRect(0);
    EXPECT_EQ(TrimLayout::bar(r, true), QRectF(0, 3, 2.5, 22));
    EXPECT_EQ(TrimLayout::bar(r, false), QRectF(5.5, 3, 2.5, 22));
    EXPECT_EQ(TrimLayout::foot(r), QRectF(0, 22, 8, 3));
    EXPECT_EQ(TrimLayout::dragTime(TimelineScale::make(10, 1000, -2.5, 10), -400), -2.5);
}

TEST(TrimLayout, TheShadeCoversOnlyTheTrimmedOffRecording) {
    const auto scale = TimelineScale::make(10, 1000, -2.5, 11);
    EXPECT_EQ(TrimLayout::shadeBefore(scale, 2, 120), QRectF(0, 28, 200, 92));
    EXPECT_EQ(TrimLayout::shadeAfter(scale, 8, 120), QRectF(800, 28, 200, 92));
    EXPECT_TRUE(TrimLayout::shadeBefore(scale, 0, 120).isEmpty());
    EXPECT_TRUE(TrimLayout::shadeAfter(scale, 10, 120).isEmpty());
    EXPECT_TRUE(TrimLayout::shadeBefore(scale, 2, 20).isEmpty());  // no room below the ruler
}

TEST(AxisTimes, AnOpeningCardLeadsTheDisplayAndOutputTimes) {
    const AxisTimes t = withOpeningCard();
    EXPECT_EQ(t.introLead(), 2.5);
    EXPECT_EQ(t.displayTime(0), 2.5);
    EXPECT_EQ(t.displayLength(), 12.5);
    EXPECT_EQ(t.outputTime(0), 2.5);
    EXPECT_EQ(t.outputTime(-2.5), 0);
    EXPECT_EQ(t.timelineTime(0), -2.5);
    EXPECT_EQ(t.outputLength(), 12.5);

    // Trimming shortens the output but not the display length.
    const AxisTimes trimmed = withOpeningCard(2, 8);
    EXPECT_EQ(trimmed.displayLength(), 12.5);
    EXPECT_EQ(trimmed.outputLength(), 8.5);
    EXPECT_EQ(trimmed.outputTime(2), 2.5);
    EXPECT_EQ(trimmed.timelineTime(8.5), 8);
}

TEST(AxisTimes, TheTrimRuleKeepsATenthOfASecondAndTheRecordingsBounds) {
    const AxisTimes t{10, 2, 8, ostrel::CardTiming(6)};
    using Trim = std::pair<double, double>;
    EXPECT_EQ(t.trimmed(9, std::nullopt), (Trim{7.9, 8}));  // the In point stops before the Out point
    EXPECT_EQ(t.trimmed(std::nullopt, 1), (Trim{2, 2.1}));  // and the Out point after the In point
    EXPECT_EQ(t.trimmed(-3, std::nullopt), (Trim{0, 8}));
    EXPECT_EQ(t.trimmed(std::nullopt, 14), (Trim{2, 10}));
    EXPECT_EQ(t.trimmed(5, 4), (Trim{3.9, 4}));  // both given: the start yields
}

TEST(AxisPreview, SetTrimHandsOnTheMovedBoundOnly) {
    fakes::FakePreview preview;
    preview.trimStartValue = 2;
    preview.trimEndValue = 8;
    AxisPreview axis(preview);
    EXPECT_EQ(axis.setTrim(9, std::nullopt), (std::pair<double, double>{7.9, 8}));
    ASSERT_EQ(preview.trimEnds.size(), 1u);
    EXPECT_EQ(preview.trimEnds[0].first, 7.9);
    EXPECT_EQ(preview.trimEnds[0].second, std::nullopt);
}

TEST(AxisPreview, FollowingRunsOnceOnTheNextTurnAndNeverForAGoneOwner) {
    ensureGuiApplication();
    QProperty<int> ticks{0};
    const auto watch = watchValues({&ticks});
    int runs = 0;
    auto owner = std::make_unique<QObject>();
    auto handle = followNextTurn(owner.get(), watch, [&] { ++runs; });
    ticks = 1;
    ticks = 2;
    EXPECT_EQ(runs, 0);  // never inside the change
    ASSERT_TRUE(fakes::pumpUntil([&] { return runs > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    ticks = 3;
    owner.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(ScrubLayout, TheReadoutShowsDisplayTimesAndKeepsAWidthOfItsOwn) {
    const AxisTimes t = withOpeningCard();
    EXPECT_EQ(ScrubLayout::readoutTime(t, 0), "0:02.50");
    EXPECT_EQ(ScrubLayout::readoutTotal(t), "of 0:12.50");
    EXPECT_EQ(ScrubLayout::readoutValue(t, 0), "0:02.50 of 0:12.50");
    EXPECT_EQ(ScrubLayout::readoutWidth(60.2, 50), 118);
    EXPECT_EQ(ScrubLayout::readoutWidth(20, 30), 112);
}

TEST(ScrubLayout, ClicksWithinSixPointsOfAnEndSeekToThatEndOfTheOutput) {
    const AxisTimes t = withOpeningCard(2, 8);  // output 8.5 s
    EXPECT_EQ(ScrubLayout::fraction(6, 212), 0);
    EXPECT_EQ(ScrubLayout::fraction(3, 212), 0);
    EXPECT_EQ(ScrubLayout::fraction(206, 212), 1);
    EXPECT_EQ(ScrubLayout::fraction(210, 212), 1);
    EXPECT_EQ(ScrubLayout::fraction(106, 212), 0.5);
    EXPECT_EQ(ScrubLayout::seekTime(t, 2, 212), -2.5);  // the opening card's first frame
    EXPECT_EQ(ScrubLayout::seekTime(t, 211, 212), 8);
    // Narrower than 13 points: the fraction comes from x - 6 alone.
    EXPECT_EQ(ScrubLayout::fraction(6.5, 10), 0.5);
}

TEST(ScrubLayout, TheKnobStandsWhereTheTimeIsInTheOutput) {
    const AxisTimes t = withOpeningCard();
    EXPECT_EQ(ScrubLayout::progress(t, 0), 0.2);  // 2.5 s of 12.5 s
    EXPECT_EQ(ScrubLayout::knobX(0, 212), 6);
    EXPECT_EQ(ScrubLayout::knobX(1, 212), 206);
    EXPECT_EQ(ScrubLayout::scrubberValue(t, 0), "0:02.50 of 0:12.50");
    // Steps of a second stay within the output.
    EXPECT_EQ(ScrubLayout::stepped(t, 10, 1), 10);
    EXPECT_EQ(ScrubLayout::stepped(t, -2.5, -1), -2.5);
    EXPECT_EQ(ScrubLayout::stepped(t, 0, 1), 1);
}

TEST(SuggestionLayout, PillsSpanATapZoomAndAreAtLeast64PointsWide) {
    const auto scale = TimelineScale::make(10, 1000);
    const auto early = SuggestionLayout::pill(scale, 0.3);
    EXPECT_EQ(early.x, 0);
    EXPECT_DOUBLE_EQ(early.width, 190);
    const auto late = SuggestionLayout::pill(scale, 9.9);
    EXPECT_DOUBLE_EQ(late.x, 930);
    EXPECT_DOUBLE_EQ(late.width, 220);
    EXPECT_EQ(SuggestionLayout::pill(TimelineScale::make(100, 100), 50).width, 64);
}

TEST(SuggestionLayout, WordsCountAndShowDisplayTimes) {
    EXPECT_EQ(SuggestionLayout::chipText(1, false), "1 suggested zoom");
    EXPECT_EQ(SuggestionLayout::chipText(2, false), "2 suggested zooms");
    EXPECT_EQ(SuggestionLayout::chipText(2, true), "2");
    EXPECT_EQ(SuggestionLayout::pillHelp(true, 5, 2), "Suggested: zoom in on the tap at 0:06.50");
    EXPECT_EQ(SuggestionLayout::pillHelp(true, 5, 0.3), "Suggested: zoom in on the tap at 0:05.00");
    EXPECT_EQ(SuggestionLayout::pillHelp(false, 5, 0), "Suggested: zoom in where the screen changes at 0:05.00");
    EXPECT_EQ(SuggestionLayout::pillLabel(false), "Zoom in");
    EXPECT_EQ(SuggestionLayout::dismissLabel(5, 2), "Dismiss suggested zoom at 0:06.50");
    EXPECT_EQ(SuggestionLayout::addLabel(5, 0), "Add suggested zoom at 0:05.00");
    EXPECT_EQ(SuggestionLayout::chipHelp(false), "Zooms suggested where the screen changes");
}

}  // namespace trim_scrub_test
}  // namespace nimbalo
