// The video row's arithmetic: darkening, clip frames and edge strips, drop
// slots, slips, beat snapping and the drags' labels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/VideoRowLayout.h"

namespace nimbalo {
namespace video_row_layout_test {

using videorow::Segs;

// 10 s over 500 points: 50 points a second.
const TimelineScale kRow = TimelineScale::make(10, 500);

Segs threeClips(bool lastFrozen = false) {
    Segs segs;
    segs.push_back({ostrel::Uuid::random(), 0, 3, std::nullopt});
    segs.push_back({ostrel::Uuid::random(), 3, 3, std::string("2\u00d7")});
    segs.push_back({ostrel::Uuid::random(), 6, 4, lastFrozen ? std::optional<std::string>("Freeze") : std::nullopt});
    return segs;
}

TEST(VideoRowLayout, TheTrimDarkensBothEnds) {
    const auto [before, after] = videorow::darkened(kRow, 2, 8);
    EXPECT_EQ(before, (videorow::Span{0, 100}));
    EXPECT_EQ(after, (videorow::Span{400, 100}));
    const auto [none, rest] = videorow::darkened(kRow, 0, 10);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(rest.width, 0);
    EXPECT_EQ(videorow::rowHeight(64, false, false), 64);
    EXPECT_EQ(videorow::rowHeight(64, true, false), 80);
    EXPECT_EQ(videorow::rowHeight(64, false, true), 80);
}

TEST(VideoRowLayout, ClipsAreAtLeastTwoPointsWide) {
    EXPECT_EQ(videorow::clipFrame(kRow, 3, 3), (videorow::Span{150, 150}));
    EXPECT_EQ(videorow::clipFrame(kRow, 3, 0.001), (videorow::Span{150, 2}));
}

TEST(VideoRowLayout, EdgeStripsLeaveTheOuterEndsUnlessTheLastIsFrozen) {
    using E = videorow::Edge;
    EXPECT_EQ(videorow::edgeStrips(kRow, threeClips(true)),
              (std::vector<E>{{0, false, 3, 143}, {1, true, 3, 149}, {1, false, 6, 293}, {2, true, 6, 299},
                              {2, false, 10, 493}}));
    EXPECT_EQ(videorow::edgeStrips(kRow, threeClips(false)).size(), 4u);
    Segs one{{ostrel::Uuid::random(), 0, 10, std::nullopt}};
    EXPECT_TRUE(videorow::edgeStrips(kRow, one).empty());
}

TEST(VideoRowLayout, HandlesAndTheTrimFrame) {
    EXPECT_EQ(videorow::startHandle(kRow, 2, 10), (videorow::Span{100, 10}));
    EXPECT_EQ(videorow::endHandle(kRow, 8, 10), (videorow::Span{390, 10}));
    EXPECT_EQ(videorow::trimFrame(kRow, 2, 8, 10), (videorow::Span{100, 300}));
    EXPECT_EQ(videorow::trimFrame(kRow, 2, 2.1, 10).width, 20);
}

TEST(VideoRowLayout, AClipsChipKeepsOffTheTrimHandles) {
    using videorow::Span;
    const Span clip{300, 150};  // 6 s to 9 s
    struct Case {
        const char* what;
        double trimStart, trimEnd;
        Span chip;
    };
    const Case cases[] = {
        {"both handles outside the clip", 0, 10, {300, 150}},
        {"the start handle at the clip's start, under the leading inset", 6, 10, {300, 150}},
        {"the start handle inside the clip", 7, 10, {352, 98}},
        {"the end handle inside the clip", 0, 7, {300, 40}},
        {"both inside", 6.5, 8.5, {327, 88}},
        {"the end handle at the clip's end", 0, 9, {300, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(videorow::chipSpan(clip, videorow::startHandle(kRow, c.trimStart, 10),
                                     videorow::endHandle(kRow, c.trimEnd, 10), 12),
                  c.chip);
    }
}

TEST(VideoRowLayout, ADroppedClipLandsBeforeTheFirstMiddleAfterThePointer) {
    const Segs segs = threeClips();
    struct Case {
        double x;
        int slot;
    };
    // Middles at 1.5 s (75), 4.5 s (225) and 8 s (400).
    for (const Case c : {Case{0, 0}, Case{74, 0}, Case{76, 1}, Case{224, 1}, Case{226, 2}, Case{401, 3},
                         Case{-50, 0}, Case{900, 3}})
        EXPECT_EQ(videorow::dropSlot(kRow, c.x, segs), c.slot) << c.x;
    EXPECT_EQ(videorow::dropSlot(kRow, 100, {}), 0);
    EXPECT_EQ(videorow::dropTime(1, segs), 3);
    EXPECT_EQ(videorow::dropTime(3, segs), 10);
}

TEST(VideoRowLayout, ASlipMovesTheSourceAgainstThePointerAtTheClipsSpeed) {
    const auto scale = TimelineScale::make(10, 1000);  // 100 points a second
    EXPECT_DOUBLE_EQ(videorow::slipSeconds(scale, 50, 2), -1);
    EXPECT_DOUBLE_EQ(videorow::slipSeconds(scale, -50, 2), 1);  // left works too: nothing clamps it
    EXPECT_DOUBLE_EQ(videorow::slipSeconds(scale, 50, 1), -0.5);
}

struct VideoRowSettings {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("video-row-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
    Defaults defaults{file};
    ~VideoRowSettings() { std::filesystem::remove(file); }
};

TEST(VideoRowLayout, EdgesSnapToBeatsAfterTheTrimStartWithinEightPoints) {
    VideoRowSettings settings;
    // A beat at 2 s of the music, the recording trimmed from 1 s: the beat is at 3 s.
    EXPECT_DOUBLE_EQ(videorow::onBeat(kRow, 3.1, {2}, 1, &settings.defaults), 3);
    EXPECT_DOUBLE_EQ(videorow::onBeat(kRow, 3.2, {2}, 1, &settings.defaults), 3.2);  // 10 points away
    EXPECT_DOUBLE_EQ(videorow::onBeat(kRow, 3.1, {}, 1, &settings.defaults), 3.1);
    settings.defaults.set("timelineSnapping", false);
    EXPECT_DOUBLE_EQ(videorow::onBeat(kRow, 3.1, {2}, 1, &settings.defaults), 3.1);
}

TEST(VideoRowLayout, LabelsOfTheDrags) {
    // A 1.2 s opening card leads by 0.7 s.
    const double lead = videorow::openingLead(1.2);
    EXPECT_DOUBLE_EQ(lead, 0.7);
    EXPECT_EQ(videorow::openingLead(0.3), 0);
    EXPECT_EQ(videorow::trimReadout(kRow, true, 3, 8, lead),
              (videorow::Label{"Start 0:03.70 \u00b7 Length 0:05.00", 70}));
    EXPECT_EQ(videorow::trimReadout(kRow, false, 3, 8, lead).text, "End 0:08.70 \u00b7 Length 0:05.00");
    EXPECT_EQ(videorow::trimReadout(kRow, true, 0.5, 8, 0).x, 0);
    // "Cut at" counts from the trim start, as the drag shows it.
    EXPECT_EQ(videorow::cutAt(kRow, 5, 2), (videorow::Label{"Cut at 0:03.00", 210}));
    EXPECT_EQ(videorow::cutAt(kRow, 1, 2).text, "Cut at 0:00.00");
    // A leading edge dragged past the clip's end: 4 points at the end, no length.
    const auto past = videorow::edgePreview(kRow, 3, 3, true, 7);
    EXPECT_EQ(past.outline, (videorow::Span{300, 4}));
    EXPECT_EQ(past.label.text, "Clip 0:00.00");
    const auto trailing = videorow::edgePreview(kRow, 3, 3, false, 5);
    EXPECT_EQ(trailing.outline, (videorow::Span{150, 100}));
    EXPECT_EQ(trailing.label, (videorow::Label{"Clip 0:02.00", 200}));
    EXPECT_EQ(videorow::slipPreview(kRow, 3, 3, {4, 7.5}).label.text, "Shows 0:04.00\u20130:07.50 of the recording");
}

TEST(VideoRowLayout, TheSkimLineIsCentredAndReadsWithTheCardsLead) {
    const auto skim = videorow::skimLine(kRow, 2, videorow::openingLead(2));
    EXPECT_EQ(skim.frameX, 70);
    EXPECT_EQ(skim.label, "0:03.50");
    EXPECT_EQ(videorow::skimLine(kRow, 2, videorow::openingLead(0.3)).label, "0:02.00");
}

}  // namespace video_row_layout_test
}  // namespace nimbalo
