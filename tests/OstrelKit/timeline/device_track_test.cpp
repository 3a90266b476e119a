// A device track made for a recording, its row and face-cam flags, and the
// stored values that are taken exactly as written.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/DeviceTrack.h"

using namespace ostrel;

TEST(DeviceTrack, MadeForARecordingNamesItByItsFileAndKeepsAShortestLength) {
    const Uuid id = Uuid::random();
    const DeviceTrack t = DeviceTrack::make(id, std::nullopt, "/takes/Demo.take.mov", 0.1, 2);
    EXPECT_EQ(t.id, id);
    EXPECT_EQ(t.name, "Demo.take");
    EXPECT_EQ(t.url, "/takes/Demo.take.mov");
    EXPECT_EQ(t.duration, 0.2);
    EXPECT_EQ(t.start, 2);

    // Every other field is at its default.
    DeviceTrack expected;
    expected.id = id, expected.name = "Demo.take", expected.url = t.url, expected.duration = 0.2, expected.start = 2;
    EXPECT_EQ(t, expected);

    // A given name is used as it is, even an empty one.
    EXPECT_EQ(DeviceTrack::make(id, "", "/takes/a.mov", 3, 0).name, "");
    EXPECT_EQ(DeviceTrack::make(id, "Face Cam", "/takes/a.mov", 3, 0).name, "Face Cam");
    for (double tooShort : {0.0, -4.0}) EXPECT_EQ(DeviceTrack::make(id, {}, "/a.mov", tooShort, 0).duration, 0.2);
    EXPECT_EQ(DeviceTrack::make(id, {}, "/takes/noext", 3, 0).name, "noext");
}

TEST(DeviceTrack, RowIsTheLaneOrTheTrackItself) {
    DeviceTrack a, b;
    EXPECT_EQ(a.row(), a.id);
    b.lane = a.id;
    EXPECT_EQ(b.row(), a.id);
    a.lane = a.id;  // leading its own row, said out loud
    EXPECT_EQ(a.row(), a.id);

    EXPECT_FALSE(a.isFaceCam());
    a.face = FaceCam{};
    EXPECT_TRUE(a.isFaceCam());
}

TEST(DeviceTrack, StoredValuesAreTakenAsWritten) {
    DeviceTrack t = DeviceTrack::make(Uuid::random(), "B", "/b.mov", 3, 1);
    json::Value v = json::write(t);
    v["duration"] = 0.05;
    v["lane"] = nullptr;
    v["face"] = nullptr;
    const DeviceTrack back = json::as<DeviceTrack>(v);
    EXPECT_EQ(back.duration, 0.05);
    EXPECT_FALSE(back.lane);
    EXPECT_FALSE(back.isFaceCam());

    v.erase("motionBounce");
    EXPECT_THROW((void)json::as<DeviceTrack>(v), json::DecodeError);
}

TEST(DeviceTrack, EqualityComparesEveryField) {
    const DeviceTrack a = DeviceTrack::make(Uuid::random(), "A", "/a.mov", 3, 1);
    DeviceTrack b = a;
    EXPECT_EQ(a, b);
    b.id = Uuid::random();
    EXPECT_NE(a, b);

    DeviceTrack unset = a, zero = a;
    zero.screenCorner = 0;
    EXPECT_NE(unset, zero);
}
