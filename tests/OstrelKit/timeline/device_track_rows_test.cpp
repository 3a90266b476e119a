// Rows of device tracks: which clip's device the others take after a change,
// and when a row begins.
#include <gtest/gtest.h>

#include <set>

#include "OstrelKit/timeline/DeviceTrack.h"

using namespace ostrel;

namespace {

// A clip of a row led by `leader` (none: leads its own row).
DeviceTrack clip(double start, std::optional<Uuid> leader = std::nullopt) {
    DeviceTrack t = DeviceTrack::make(Uuid::random(), {}, "/clip.mov", 4, start);
    t.lane = leader;
    return t;
}

// Every field set away from its default and from `clip`'s.
DeviceTrack everythingElse() {
    DeviceTrack t = DeviceTrack::make(Uuid::random(), "Other", "/other.mov", 9, 30);
    t.sourceIn = 1, t.posX = -0.5f, t.posY = 0.2f, t.posZ = 0.3f, t.scale = 0.5f, t.yawDeg = 30, t.pitchDeg = 4;
    t.rollDeg = 6, t.deviceModel = "frame:x", t.deviceColor = DeviceColor::jade, t.deviceSize = DeviceSize::galaxy;
    t.deviceLogo = true, t.flat = true, t.screenOnly = true, t.screenCorner = 0.1f, t.clay = true;
    t.clayColor = {0.1f, 0.2f, 0.3f}, t.linked = false, t.motion = MotionPreset::frontOn, t.motionSpeed = 2;
    t.motionBounce = 0.9f, t.enter = TransitionKind::flip, t.leave = TransitionKind::drop;
    t.crop = {0.1f, 0.1f, 0.1f, 0.1f}, t.rotationMarkers = {DeviceRotation{.at = 2}};
    t.censors = {Censor()}, t.touches.indicatorRadius = 3, t.hidden = true, t.label = "L";
    t.edits = EditList{}, t.lane = Uuid::random(), t.face = FaceCam{};
    return t;
}

}  // namespace

TEST(DeviceTrackRows, TakingADeviceCopiesTheDeviceSettingsAndNothingElse) {
    const std::set<std::string> device = {
        "posX", "posY", "posZ", "scale", "yawDeg", "pitchDeg", "rollDeg", "deviceModel", "deviceColor",
        "deviceSize", "deviceLogo", "flat", "screenOnly", "screenCorner", "clay", "clayColor", "linked",
        "motion", "motionSpeed", "motionBounce", "hidden", "face"};
    const DeviceTrack mine = clip(1), other = everythingElse();
    DeviceTrack t = mine;
    t.takeDevice(other);

    const json::Value got = json::write(t), own = json::write(mine), theirs = json::write(other);
    std::set<std::string> keys;
    for (const auto& v : {own, theirs})
        for (auto it = v.begin(); it != v.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys.size(), 37u);
    for (const auto& key : keys) {
        const json::Value& want = device.contains(key) ? theirs : own;
        EXPECT_EQ(got.contains(key), want.contains(key)) << key;
        if (want.contains(key)) {
            EXPECT_EQ(got[key], want[key]) << key;
        }
    }
    EXPECT_TRUE(t.sameDevice(other));
    EXPECT_FALSE(mine.sameDevice(other));
    EXPECT_TRUE(mine.sameDevice(clip(50)));  // clip fields do not count
}

TEST(DeviceTrackRows, WithoutSharedRowsTheListIsReturnedAsItIs) {
    const std::vector<DeviceTrack> none;
    EXPECT_TRUE(DeviceTrack::syncRows(none, {clip(0)}).empty());
    std::vector<DeviceTrack> alone = {clip(0), everythingElse()};
    alone[1].lane = std::nullopt;
    EXPECT_EQ(DeviceTrack::syncRows(alone, {}), alone);
    EXPECT_EQ(DeviceTrack::syncRows(alone, {clip(3), alone[0]}), alone);
}

// Rows of three clips A (leader), B, C and what happens to them.
TEST(DeviceTrackRows, TheChangedClipGivesItsDeviceToTheRow) {
    const DeviceTrack a = clip(0);
    const DeviceTrack b = clip(4, a.id), c = clip(8, a.id);
    const std::vector<DeviceTrack> old = {a, b, c};

    {  // Only B changed: A and C take B's device, their clip settings stay.
        auto now = old;
        now[1].posX = 0.7f, now[1].deviceColor = DeviceColor::blue;
        now[0].crop.left = 0.2f;  // a clip setting of A, changed at the same time, stays
        const auto synced = DeviceTrack::syncRows(now, old);
        for (size_t i : {0u, 2u}) {
            EXPECT_EQ(synced[i].posX, 0.7f) << i;
            EXPECT_EQ(synced[i].deviceColor, DeviceColor::blue) << i;
            EXPECT_EQ(synced[i].start, old[i].start) << i;
        }
        EXPECT_EQ(synced[0].crop.left, 0.2f);
        EXPECT_EQ(synced[1], now[1]);
    }
    {  // B and C both changed: B is first in the list and wins.
        auto now = old;
        now[1].scale = 0.5f;
        now[2].scale = 0.7f;
        for (const auto& t : DeviceTrack::syncRows(now, old)) EXPECT_EQ(t.scale, 0.5f);
    }
    {  // Nothing changed, a new clip D with its own device joins: D takes the leader's.
        auto now = old;
        DeviceTrack d = clip(12, a.id);
        d.yawDeg = 40;
        now.insert(now.begin(), d);  // even ahead of the leader
        const auto synced = DeviceTrack::syncRows(now, old);
        EXPECT_EQ(synced[0].yawDeg, a.yawDeg);
        EXPECT_EQ(synced[0].start, 12);
        EXPECT_EQ(std::vector(synced.begin() + 1, synced.end()), old);
    }
    {  // Changing a clip's start or crop touches no other clip; hidden and face reach all.
        auto now = old;
        now[2].start = 9;
        now[2].crop.top = 0.3f;
        EXPECT_EQ(DeviceTrack::syncRows(now, old), now);
        now = old;
        now[2].hidden = true;
        now[2].face = FaceCam{.size = 0.2f};
        for (const auto& t : DeviceTrack::syncRows(now, old)) {
            EXPECT_TRUE(t.hidden);
            EXPECT_EQ(t.face, FaceCam{.size = 0.2f});
        }
    }
}

TEST(DeviceTrackRows, ARowWithoutItsLeaderFollowsItsFirstClip) {
    const Uuid gone = Uuid::random();
    std::vector<DeviceTrack> now = {clip(0, gone), clip(4, gone), clip(8, gone)};
    now[0].posY = 0.3f;
    now[1].posY = 0.1f;
    now[2].posY = 0.2f;
    const auto synced = DeviceTrack::syncRows(now, now);  // nothing changed
    for (const auto& t : synced) EXPECT_EQ(t.posY, 0.3f);
}

TEST(DeviceTrackRows, TheFirstOldTrackOfAnIdCounts) {
    const DeviceTrack a = clip(0);
    DeviceTrack b = clip(4, a.id);
    b.scale = 0.4f;
    DeviceTrack bOther = b;
    bOther.scale = 0.7f;
    // B equals its first old version: nothing changed and the leader's device holds.
    auto synced = DeviceTrack::syncRows({a, b}, {b, a, bOther});
    EXPECT_EQ(synced[0].scale, a.scale);
    EXPECT_EQ(synced[1].scale, a.scale);
    // B differs from its first old version: B changed and leads.
    synced = DeviceTrack::syncRows({a, b}, {bOther, a, b});
    EXPECT_EQ(synced[0].scale, 0.4f);
    EXPECT_EQ(synced[1].scale, 0.4f);
}

TEST(DeviceTrackRows, LanesAreNotFollowedInChains) {
    const DeviceTrack a = clip(0);
    const DeviceTrack b = clip(4, a.id);
    DeviceTrack c = clip(8, b.id);
    c.posX = -0.6f;
    std::vector<DeviceTrack> old = {a, b, c};
    std::vector<DeviceTrack> now = old;
    now[1].posX = 0.1f;
    const auto synced = DeviceTrack::syncRows(now, old);
    EXPECT_EQ(synced[0].posX, 0.1f);
    EXPECT_EQ(synced[2].posX, -0.6f);
    EXPECT_EQ(c.rowStart(now), 8);
    EXPECT_EQ(a.rowStart(now), 0);
}

TEST(DeviceTrackRows, ARowStartsWithItsEarliestClip) {
    const DeviceTrack lone = clip(6);
    EXPECT_EQ(lone.rowStart({}), 6);
    EXPECT_EQ(lone.rowStart({lone, clip(1)}), 6);
    const DeviceTrack late = clip(10);
    const DeviceTrack early = clip(4, late.id);
    for (const auto& t : {late, early}) EXPECT_EQ(t.rowStart({late, early, clip(0)}), 4);
    // The list need not hold the track itself.
    EXPECT_EQ(clip(20, late.id).rowStart({late, early}), 4);
}
