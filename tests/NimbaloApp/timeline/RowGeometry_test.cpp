// Device clips, card tiles and the cover row on the timeline's scale, and
// the limits of their drags.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/RowGeometry.h"

namespace nimbalo {
namespace row_geometry_test {

// 10 points a second: 8 points reach 0.8 s.
const TimelineScale kScale = TimelineScale::make(20, 200);

TEST(DeviceRowGeometry, ChipsAreAtLeast24AndThumbnailsAtMostHalf) {
    const auto tiny = devicerow::chip(kScale, 3, 0.5, 1920, 1080);
    EXPECT_EQ(tiny.x, 30);
    EXPECT_EQ(tiny.width, 24);
    EXPECT_EQ(tiny.thumb, 12);
    const auto wide = devicerow::chip(kScale, 0, 10, 1080, 1920);
    EXPECT_DOUBLE_EQ(wide.thumb, 1080 * 44 / 1920.0);
    EXPECT_EQ(devicerow::chip(kScale, 0, 10, 0, 0).thumb, 0);
}

TEST(DeviceRowGeometry, MovesStopAtZeroAndTheNeighboursAndSnapWithin8Points) {
    const devicerow::MoveSnaps snaps{7, 0, 15};
    const devicerow::Neighbours none;
    EXPECT_EQ(devicerow::moved(kScale, 2, -100, 3, none, snaps, nullptr), 0);
    EXPECT_EQ(devicerow::moved(kScale, 2, 43, 3, none, snaps, nullptr), 7);   // 6.3 s: 0.7 s from the playhead
    EXPECT_EQ(devicerow::moved(kScale, 2, 38, 3, none, snaps, nullptr), 5.8);  // 1.2 s away: kept
    const devicerow::Neighbours both{4, 12};
    EXPECT_EQ(devicerow::moved(kScale, 6, -30, 3, both, snaps, nullptr), 4);
    EXPECT_EQ(devicerow::moved(kScale, 6, 200, 3, both, snaps, nullptr), 9);
}

TEST(DeviceRowGeometry, LeadingEdgesStopAtTheSourceStartOrZero) {
    const devicerow::Trim video{5, 4, 1.5};
    auto t = devicerow::trimmedLeading(video, -10, false, {});
    EXPECT_EQ(t.start, 3.5);
    EXPECT_EQ(t.duration, 5.5);
    EXPECT_EQ(t.sourceIn, 0);
    t = devicerow::trimmedLeading(video, -10, true, {});  // a picture: only 0 stops it
    EXPECT_EQ(t.start, 0);
    EXPECT_EQ(t.sourceIn, 1.5);
    t = devicerow::trimmedLeading(video, -10, true, {4.5, std::nullopt});
    EXPECT_EQ(t.start, 4.5);
    t = devicerow::trimmedLeading(video, 10, false, {});
    EXPECT_EQ(t.duration, 0.25);
    EXPECT_EQ(t.start, 8.75);
}

TEST(DeviceRowGeometry, TrailingEdgesStopAtTheNextStartOrTheLongerMedia) {
    const devicerow::Trim from{5, 4, 0};
    EXPECT_EQ(devicerow::trimmedTrailing(from, -10, 30, 20, {}), 0.25);
    EXPECT_EQ(devicerow::trimmedTrailing(from, 100, 30, 20, {}), 30);
    EXPECT_EQ(devicerow::trimmedTrailing(from, 100, 30, 45, {}), 45);
    EXPECT_EQ(devicerow::trimmedTrailing(from, 100, 30, std::nullopt, {}), 60);
    EXPECT_EQ(devicerow::trimmedTrailing(from, 100, 30, std::nullopt, {std::nullopt, 11}), 6);
    EXPECT_TRUE(devicerow::isPicture(".PNG"));
    EXPECT_FALSE(devicerow::isPicture(".mov"));
    EXPECT_FALSE(devicerow::isPicture(""));
}

TEST(CardTileGeometry, TilesSitInTheMarginsWithTheirDissolves) {
    const auto scale = TimelineScale::make(10, 100, -1.5, 12);
    const auto none = cardtiles::tiles(scale, 10, 0, 0, 0, 10, 10);
    EXPECT_FALSE(none.intro);
    EXPECT_FALSE(none.outro);
    const auto half = cardtiles::tiles(scale, 10, 0.5, 0, 0, 10, 10);
    EXPECT_EQ(half.intro->x, 0);
    EXPECT_EQ(half.intro->width, 6);
    EXPECT_EQ(half.introDissolve->width, 5);
    const auto both = cardtiles::tiles(scale, 8, 2, 3, 1, 9, 10);
    EXPECT_EQ(both.intro->x, -15);
    EXPECT_EQ(both.intro->width, 13);
    EXPECT_EQ(both.introDissolve->x, 10);
    EXPECT_EQ(both.outro->x, 102);  // 2 pt after the whole recording, not after the trim
    EXPECT_EQ(both.outro->width, 22);
    EXPECT_DOUBLE_EQ(both.outroDissolve->x, 84);
    EXPECT_DOUBLE_EQ(both.outroDissolve->width, 6);
}

TEST(CardTileGeometry, EdgeDragsStore1_5To6SecondsInTenths) {
    EXPECT_EQ(cardtiles::dragged(true, 3, 10, 14), 1.6);
    EXPECT_EQ(cardtiles::dragged(true, 3, 10, -12), 4.2);
    EXPECT_EQ(cardtiles::dragged(true, 3, 10, 100), 1.5);
    EXPECT_EQ(cardtiles::dragged(false, 3, 10, 100), 6);
    EXPECT_EQ(cardtiles::dragged(false, 3, 10, 4.4), 3.4);
}

TEST(CoverRowGeometry, SpansPicturesAndTheChip) {
    EXPECT_EQ(coverrow::rowWidth(kScale, 1), 24);
    EXPECT_EQ(coverrow::block(kScale, 3, 3.05).width, 2);
    EXPECT_EQ(coverrow::pictureWidth(240, 120, 30), 30);
    EXPECT_EQ(coverrow::chipLeading(kScale, {}, std::nullopt), 12);
    EXPECT_EQ(coverrow::chipLeading(kScale, {{0, 5}}, std::nullopt), 12);
    EXPECT_EQ(coverrow::chipLeading(kScale, {{0.05, 5}}, std::pair{120.0, 240.0}), 12);
    EXPECT_EQ(coverrow::chipLeading(kScale, {{0, 5}}, std::pair{120.0, 240.0}), 28);
    EXPECT_EQ(coverrow::wanted(-2, 1), 0);
    EXPECT_EQ(coverrow::wanted(2.344, 1), 3.34);
    EXPECT_EQ(coverrow::key(1.234), 1.23);
}

TEST(CoverRowGeometry, SlidesSnapToZeroAndStayWithinTen) {
    EXPECT_EQ(coverrow::slid(kScale, 0.5, 4.7), 0);  // 0.03 s left: snaps to 0
    EXPECT_DOUBLE_EQ(coverrow::slid(kScale, 0.5, 4), 0.1);
    EXPECT_EQ(coverrow::slid(kScale, 0, -300), 10);
    EXPECT_EQ(coverrow::slid(kScale, 0, 300), -10);
}

}  // namespace row_geometry_test
}  // namespace nimbalo
