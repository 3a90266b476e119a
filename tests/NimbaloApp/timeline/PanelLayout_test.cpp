// The panel's height rule, its one row list, the grip, the zoom's pinch and
// scroll rules and the playhead's spoken value.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/PanelLayout.h"

namespace nimbalo {
namespace panel_layout_test {

PanelRowCounts oneEventRow() {
    PanelRowCounts c;
    c.eventRows = 1;
    return c;
}

TEST(PanelLayout, TheSmallestProjectGivesContent124AndAPanelOf240To316) {
    for (int events : {0, 1}) {
        auto c = oneEventRow();
        c.eventRows = events;
        const auto h = PanelHeight::of(c, PanelHeight::kDefaultStored);
        EXPECT_EQ(h.content, 124);
        EXPECT_EQ(h.minimum, 240);
        EXPECT_EQ(h.maximum, 316);
        // A stored 236 reads as 240 with a 64-point video row.
        EXPECT_EQ(h.current, 240);
        EXPECT_EQ(h.video, 64);
    }
    auto still = oneEventRow();
    still.still = true;
    for (double stored : {0.0, 236.0, 900.0}) {
        const auto h = PanelHeight::of(still, stored);
        EXPECT_GE(h.video, 40);
        EXPECT_LE(h.video, 48);
    }
}

TEST(PanelLayout, EachAddedRowMovesBothLimitsByItsHeight) {
    const auto base = PanelHeight::of(oneEventRow(), 280);
    struct Case {
        const char* what;
        void (*add)(PanelRowCounts&);
        double by;
    };
    const Case cases[] = {
        {"cover", [](PanelRowCounts& c) { c.cover = true; }, 52},
        {"device row", [](PanelRowCounts& c) { c.deviceRows = 1; }, 52},
        {"second device row", [](PanelRowCounts& c) { c.deviceRows = 2; }, 100},
        {"audio lane", [](PanelRowCounts& c) { c.audioLanes = 2; }, 28},
        {"event row", [](PanelRowCounts& c) { c.eventRows = 2; }, 28},
        {"suggestion row", [](PanelRowCounts& c) { c.suggestionRow = true; }, 28},
        {"tap row", [](PanelRowCounts& c) { c.tapRow = true; }, 16},
    };
    for (const auto& k : cases) {
        auto c = oneEventRow();
        k.add(c);
        const auto h = PanelHeight::of(c, 280);
        EXPECT_EQ(h.minimum - base.minimum, k.by) << k.what;
        EXPECT_EQ(h.maximum - base.maximum, k.by) << k.what;
        // The stored height still fits, so the video row gives the room, or
        // the panel follows the new minimum.
        EXPECT_EQ(h.current, std::max(280.0, h.minimum)) << k.what;
        EXPECT_EQ(h.current, PanelHeight::kGrip + PanelHeight::kHeader + h.content + h.video) << k.what;
    }
}

TEST(PanelLayout, GripDragsAndAdjustmentsClampWithoutTouchingTheStoredValue) {
    const auto h = PanelHeight::of(oneEventRow(), 1000);
    EXPECT_EQ(h.current, 316);  // read clamped, the stored 1000 stays as it is
    EXPECT_EQ(h.dragged(260, -30), 290);  // up makes it taller
    EXPECT_EQ(h.dragged(260, -500), 316);
    EXPECT_EQ(h.dragged(260, 500), 240);
    EXPECT_EQ(h.adjusted(true), 316);
    EXPECT_EQ(h.adjusted(false), 296);
}

TEST(PanelLayout, LabelsAndContentShareOneRowList) {
    PanelRowCounts c;
    c.eventRows = 3;
    c.suggestionRow = true;
    c.tapRow = true;
    c.cover = true;
    c.deviceRows = 2;
    c.audioLanes = 3;
    const auto h = PanelHeight::of(c, 300);
    const auto rows = panelRows(c, h.video);
    using K = PanelRowKind;
    const std::vector<PanelRow> want = {
        {K::ruler, 0, 0, 28},
        {K::event, 0, 36, 24},
        {K::event, 1, 64, 24},
        {K::event, 2, 92, 24},
        {K::suggestion, 0, 120, 24},
        {K::video, 0, 152, h.video},
        {K::taps, 0, 152 + h.video, 16},
        {K::cover, 0, 176 + h.video, 44},
        {K::device, 0, 228 + h.video, 44},
        {K::device, 1, 276 + h.video, 44},
        {K::audio, 0, 328 + h.video, 24},
        {K::audio, 1, 356 + h.video, 24},
        {K::audio, 2, 384 + h.video, 24},
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(panelContentHeight(rows) + 24, h.content + h.video);
}

TEST(PanelLayout, PinchAndScroll) {
    EXPECT_FALSE(panelzoom::scrolls(1));
    EXPECT_FALSE(panelzoom::scrolls(1.01));
    EXPECT_TRUE(panelzoom::scrolls(1.02));
    EXPECT_EQ(panelzoom::pinched(11, 2), 12);
    EXPECT_EQ(panelzoom::pinched(3, 2), 6);
    EXPECT_EQ(panelzoom::pinched(1.5, 0.2), 1);
    // Centred on the playhead, never before 0 nor past the content's end.
    EXPECT_EQ(panelzoom::centred(1000, 2028, 400), 814);
    EXPECT_EQ(panelzoom::centred(20, 2028, 400), 0);
    EXPECT_EQ(panelzoom::centred(1990, 2028, 400), 1628);
    EXPECT_EQ(panelzoom::centred(300, 300, 400), 0);
}

TEST(PanelLayout, PlayheadValueCountsFromTheFinishedVideosStart) {
    const auto paused = playheadValue(false, -1, 2, 9.5, std::nullopt);
    EXPECT_EQ(paused.rfind("0:00.50 of ", 0), 0u) << paused;
    EXPECT_EQ(paused, "0:00.50 of 0:09.50");
    EXPECT_EQ(playheadValue(false, 1, 0.4, 3, std::nullopt), "0:01.00 of 0:03.00");
    EXPECT_EQ(playheadValue(false, 1, 0, 3, std::string("Playhead")), "Playhead, 0:01.00");
    EXPECT_EQ(playheadValue(true, 1, 0, 3, std::nullopt), "Playing");
    EXPECT_EQ(playheadValue(true, 1, 0, 3, std::string("Playhead")), "Playhead, playing");
}

}  // namespace panel_layout_test
}  // namespace nimbalo
