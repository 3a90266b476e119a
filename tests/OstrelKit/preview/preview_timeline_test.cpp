#include <gtest/gtest.h>

#include "OstrelKit/preview/PreviewTimeline.h"

using namespace ostrel;

namespace {

CardSettings cardsOf(double intro, double outro) {
    CardSettings c;
    c.name = "Trevanta";
    c.intro = intro > 0;
    c.outro = outro > 0;
    c.duration = intro;
    c.outroDuration = outro;
    return c;
}

// Intro 2.5 s, outro 3 s, a 20 s scene trimmed to 2 ... 12.
PreviewTimeline example() { return {20, 2, 12, 20, cardsOf(2.5, 3)}; }

}  // namespace

TEST(PreviewTimeline, WorkedExampleLengthsAndEdges) {
    const PreviewTimeline t = example();
    const CardTiming timing = t.cardTiming();
    EXPECT_DOUBLE_EQ(timing.content, 10);
    EXPECT_DOUBLE_EQ(t.introLead(), 2);
    EXPECT_DOUBLE_EQ(timing.overlap(), 0.6);
    EXPECT_DOUBLE_EQ(t.outroTail(), 2.4);
    EXPECT_DOUBLE_EQ(t.outputLength(), 14.4);
    EXPECT_DOUBLE_EQ(t.timelineStart(), -2);
    EXPECT_DOUBLE_EQ(t.timelineEnd(), 22.4);
    EXPECT_DOUBLE_EQ(t.playStart(), -2);
    EXPECT_DOUBLE_EQ(t.playEnd(), 22.4);
    EXPECT_DOUBLE_EQ(t.displayLength(), 24.4);
    EXPECT_DOUBLE_EQ(t.displayTime(-2), 0);
}

TEST(PreviewTimeline, WorkedExampleConversions) {
    const PreviewTimeline t = example();
    EXPECT_EQ(t.card(-1), CardKind::intro);
    EXPECT_EQ(t.card(0), std::nullopt);
    EXPECT_EQ(t.card(20), std::nullopt);
    EXPECT_EQ(t.card(21), CardKind::outro);

    const std::vector<std::pair<double, double>> output = {{-2, 0}, {-1, 1}, {0, 2},   {1.5, 2}, {7, 7},
                                                           {15, 12}, {21, 13}, {30, 14.4}};
    for (const auto& [timeline, out] : output) EXPECT_NEAR(t.outputTime(timeline), out, 1e-12) << timeline;

    const std::vector<std::pair<double, double>> back = {{1, -1}, {7, 7}, {13, 21}};
    for (const auto& [out, timeline] : back) EXPECT_NEAR(t.timelineTime(out), timeline, 1e-12) << out;

    EXPECT_DOUBLE_EQ(t.videoTime(-1), 2);
    EXPECT_DOUBLE_EQ(t.videoTime(21), 12);
    PreviewTimeline shortRecording = t;
    shortRecording.primaryDuration = 10;  // the trim end lies past the recording: clamped
    EXPECT_DOUBLE_EQ(shortRecording.videoTime(21), 10);
    EXPECT_DOUBLE_EQ(shortRecording.videoTime(-30), 2);

    const std::vector<std::pair<double, bool>> playable = {{1, false}, {5, true}, {15, true}, {22, true}, {23, false}};
    for (const auto& [time, yes] : playable) EXPECT_EQ(t.isPlayable(time), yes) << time;
}

TEST(PreviewTimeline, WithoutCardsTheTrimIsEverything) {
    const PreviewTimeline t{20, 2, 12, 20, CardSettings{}};
    EXPECT_EQ(t.introLead(), 0);
    EXPECT_EQ(t.outroTail(), 0);
    EXPECT_DOUBLE_EQ(t.outputLength(), 10);
    EXPECT_EQ(t.timelineStart(), 0);
    EXPECT_EQ(t.timelineEnd(), 20);
    EXPECT_EQ(t.playStart(), 2);
    EXPECT_EQ(t.playEnd(), 12);
    for (double x : {-5.0, 0.0, 10.0, 25.0}) EXPECT_EQ(t.card(x), std::nullopt);
    EXPECT_EQ(t.outputTime(2), 0);
    EXPECT_DOUBLE_EQ(t.outputTime(15), 13);  // no tail: runs on past the content
    EXPECT_FALSE(t.isPlayable(12));
}

TEST(PreviewTimeline, EdgesOfTheCardLengths) {
    // An intro of exactly half a second has nothing before 0.
    const PreviewTimeline half{20, 2, 12, 20, cardsOf(0.5, 0)};
    EXPECT_EQ(half.introLead(), 0);
    EXPECT_EQ(half.playStart(), 2);

    // A short content lowers the outro's overlap.
    const PreviewTimeline shortContent{20, 2, 2.8, 20, cardsOf(0, 3)};
    EXPECT_NEAR(shortContent.cardTiming().overlap(), 0.4, 1e-12);
    EXPECT_NEAR(shortContent.outroTail(), 2.6, 1e-12);

    // A trim under 0.1 s still counts as 0.1 s of content.
    const PreviewTimeline tiny{20, 5, 5.02, 20, CardSettings{}};
    EXPECT_DOUBLE_EQ(tiny.cardTiming().content, 0.1);

    // A card switched on with nothing to show takes no time.
    CardSettings empty;
    empty.intro = true;
    empty.outro = true;
    const PreviewTimeline blank{20, 0, 20, 20, empty};
    EXPECT_EQ(blank.introLead(), 0);
    EXPECT_EQ(blank.outroTail(), 0);
}

TEST(PreviewTimeline, HoldTimesMapBackToTheTimeline) {
    const PreviewTimeline t = example();
    EXPECT_NEAR(t.holdTime(CardKind::intro), 1.6 - 2, 1e-12);           // output 1.6 (lead - 0.05 capped)
    EXPECT_NEAR(t.holdTime(CardKind::outro), 14.4 - 1.0 / 60 + 8, 1e-9);  // in the outro, past the scene
}
