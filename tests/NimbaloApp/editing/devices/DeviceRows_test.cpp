// The rows of extra device clips and what the timeline asks of them.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/devices/DeviceRows.h"

namespace nimbalo {
namespace device_rows_test {

using ostrel::DeviceTrack;

DeviceTrack clip(double start, std::optional<ostrel::Uuid> lane = std::nullopt) {
    DeviceTrack t;
    t.name = "clip";
    t.start = start;
    t.duration = 2;
    t.lane = lane;
    return t;
}

TEST(DeviceRows, GroupByRowInFirstClipOrderSortedByStart) {
    auto a = clip(0), b = clip(1);
    auto a2 = clip(5, a.id), a3 = clip(3, a.id);
    const std::vector<DeviceTrack> tracks{a2, b, a, a3};
    const auto rows = deviceRows(tracks);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].id, a.id);
    EXPECT_EQ(rows[0][1].id, a3.id);
    EXPECT_EQ(rows[0][2].id, a2.id);
    EXPECT_EQ(rows[1][0].id, b.id);
    EXPECT_EQ(rowLeader(tracks, a2.id)->id, a.id);
    EXPECT_FALSE(rowLeader(tracks, ostrel::Uuid::random()));
    EXPECT_EQ(clipsInRow(tracks, a3.id), 3);
    EXPECT_FALSE(canMoveDeviceTrack(tracks, a.id, -1));
    EXPECT_TRUE(canMoveDeviceTrack(tracks, a.id, 1));
    EXPECT_FALSE(canMoveDeviceTrack(tracks, b.id, 1));
}

TEST(DeviceRows, TitlesNameTheLeader) {
    auto face = clip(0);
    face.face = ostrel::FaceCam{};
    auto a = clip(0), b = clip(0);
    b.label = "  Tablet ";
    auto b2 = clip(4, b.id);
    const std::vector<DeviceTrack> tracks{face, a, b, b2};
    EXPECT_EQ(trackTitle(tracks, face), "Face Cam");
    EXPECT_EQ(trackTitle(tracks, a), "Device 2");
    EXPECT_EQ(trackTitle(tracks, b2), "Tablet");
    EXPECT_EQ(deviceTracks(tracks).size(), 3u);
}

TEST(DeviceRows, CutsLieInsideTheClip) {
    auto t = clip(10);
    t.duration = 6;
    t.sourceIn = 1;
    EXPECT_TRUE(deviceTrackCuts(t).empty());
    ostrel::EditList list;
    list.segments = {ostrel::EditSegment::make(0, 1), ostrel::EditSegment::make(2, 4),
                     ostrel::EditSegment::make(5, 10)};
    t.edits = list;
    // Edited starts 0, 1, 3: 1 s lies on the clip's own start, 3 s inside it.
    EXPECT_EQ(deviceTrackCuts(t), std::vector<double>{12});
}

}  // namespace device_rows_test
}  // namespace nimbalo
