// A keyframe lane row's diamonds: their place, a click, a drag that splits
// the lane's values off and merges them on drop, and removing them.
#include <gtest/gtest.h>

#include "EventRig.h"
#include "NimbaloApp/timeline/KeyLaneDrag.h"

namespace nimbalo {
namespace key_lane_drag_test {

using ostrel::CameraChannel;
using ostrel::CameraChannels::bit;
using ostrel::Uuid;
using test::EventRig;

// A 4 s custom move at 1 s with keys at 0 and 1 (whole) and a yaw + zoom key
// at 0.5, selected so its lanes show.
struct LaneRig : EventRig {
    Uuid move;
    Uuid yawZoom;
    KeyLaneDrag drag;
    LaneRig() {
        move = keyMove(1, 4, {0, 1});
        auto shots = m().shots();
        auto k = ostrel::CameraKeyframe::make(0.5);
        k.keyed = bit(CameraChannel::yaw) | bit(CameraChannel::zoom);
        k.yaw = 10;
        k.zoom = 1.4f;
        yawZoom = k.id;
        shots[0].keys.push_back(k);
        m().setShots(shots);
        m().select(Selection::shot(move));
        m().window().setShowInspector(false);
        settle();
    }
    TimelineEvent lane(int j) {
        for (const auto& e : events())
            if (e.lane && e.row == bar(move).row + 1 + j) return e;
        return {};
    }
    KeyMark mark(const TimelineEvent& lane, const Uuid& id) {
        for (const auto& mk : lane.marks)
            if (mk.id == id) return mk;
        return {};
    }
    const ostrel::CameraShot& shot() { return m().shots()[0]; }
};

TEST(KeyLaneLook, RowWidthAndDiamondPlaces) {
    TimelineEvent e;
    e.start = 1;
    e.end = 1.1;
    EXPECT_EQ(KeyLaneLook::width(TimelineScale::make(10, 1000), e), 14);
    EXPECT_EQ(KeyLaneLook::diamondCentre(200, 0), 7);
    EXPECT_EQ(KeyLaneLook::diamondCentre(200, 1), 193);
    EXPECT_EQ(KeyLaneLook::diamondCentre(20, 0), 5);
    EXPECT_EQ(KeyLaneLook::help("Rotation"),
              "Rotation keyframe: click to go to it, drag to move just these values in time, right-click to remove");
    EXPECT_EQ(KeyLaneLook::removeTitle("Lens"), "Remove Lens Keyframe");
}

TEST(KeyLaneDrag, AClickSelectsShowsAndSeeksWithoutAStep) {
    LaneRig rig;
    const auto lane = rig.lane(0);
    const auto steps = rig.steps();
    rig.drag.changed(rig.m(), lane, rig.mark(lane, rig.yawZoom), 400, 0, {});
    rig.drag.changed(rig.m(), lane, rig.mark(lane, rig.yawZoom), 400, 2, {});
    rig.drag.ended(rig.m(), lane, rig.mark(lane, rig.yawZoom));
    rig.settle();
    EXPECT_EQ(rig.m().window().selectedKeyframe(), rig.yawZoom);
    EXPECT_TRUE(rig.m().window().showInspector());
    EXPECT_EQ(rig.preview->seeks.back(), 3);
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_FALSE(rig.drag.state());
}

TEST(KeyLaneDrag, DraggingRotationSplitsItOffAndSelectsTheNewKey) {
    LaneRig rig;
    const auto lane = rig.lane(0);
    const auto steps = rig.steps();
    const auto m = rig.mark(lane, rig.yawZoom);
    rig.drag.changed(rig.m(), lane, m, 400, 3, {});
    rig.drag.changed(rig.m(), lane, m, 400, 100, {});  // to 0.75
    rig.drag.ended(rig.m(), lane, m);
    rig.settle();
    EXPECT_EQ(rig.steps(), steps + 1);
    ASSERT_EQ(rig.shot().keys.size(), 4u);
    const auto& old = *std::find_if(rig.shot().keys.begin(), rig.shot().keys.end(),
                                    [&](const auto& k) { return k.id == rig.yawZoom; });
    EXPECT_EQ(old.at, 0.5);
    EXPECT_EQ(old.keyed, bit(CameraChannel::zoom));
    const auto selected = rig.m().window().selectedKeyframe();
    ASSERT_TRUE(selected);
    EXPECT_NE(*selected, rig.yawZoom);
    const auto& split = *std::find_if(rig.shot().keys.begin(), rig.shot().keys.end(),
                                      [&](const auto& k) { return k.id == *selected; });
    EXPECT_NEAR(split.at, 0.75, 1e-9);
    EXPECT_EQ(split.keyed, bit(CameraChannel::yaw));
    EXPECT_TRUE(std::count(rig.preview->log.begin(), rig.preview->log.end(), "pause") >= 1);
}

TEST(KeyLaneDrag, PastTheEndClampsAndNearAKeyMerges) {
    {
        LaneRig rig;
        const auto lane = rig.lane(1);  // Framing: the yaw + zoom key's zoom
        const auto m = rig.mark(lane, rig.yawZoom);
        rig.drag.changed(rig.m(), lane, m, 400, 1000, {});
        const auto id = rig.drag.state()->id;
        const auto& keys = rig.shot().keys;
        const auto k = std::find_if(keys.begin(), keys.end(), [&](const auto& x) { return x.id == id; });
        ASSERT_NE(k, keys.end());
        EXPECT_EQ(k->at, 1);
    }
    {
        LaneRig rig;
        const auto lane = rig.lane(1);
        const auto m = rig.mark(lane, rig.yawZoom);
        // A key at 0.8 that keys the lens only, so the zoom may join it.
        auto shots = rig.m().shots();
        auto lensOnly = ostrel::CameraKeyframe::make(0.8);
        lensOnly.keyed = bit(CameraChannel::lens);
        shots[0].keys.push_back(lensOnly);
        rig.m().setShots(shots);
        rig.drag.changed(rig.m(), lane, m, 400, 3, {});
        rig.drag.changed(rig.m(), lane, m, 400, 116, {});  // 0.79: 0.04 s away, beyond 1/30 s
        rig.drag.changed(rig.m(), lane, m, 400, 118, {});  // 0.795: 0.02 s away
        rig.drag.ended(rig.m(), lane, m);
        EXPECT_EQ(rig.m().window().selectedKeyframe(), lensOnly.id);
        const auto& keys = rig.shot().keys;
        const auto merged = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.id == lensOnly.id; });
        ASSERT_NE(merged, keys.end());
        EXPECT_EQ(merged->keyed, bit(CameraChannel::lens) | bit(CameraChannel::zoom));
        EXPECT_EQ(rig.shot().keys.size(), 4u);
    }
}

TEST(KeyLaneDrag, RemovingTheOnlyLensKeyIsRefused) {
    EventRig rig;
    const auto move = rig.keyMove(1, 4, {0, 1}, false, bit(CameraChannel::yaw) | bit(CameraChannel::lens));
    rig.m().select(Selection::shot(move));
    auto shots = rig.m().shots();
    shots[0].keys[1].keyed = bit(CameraChannel::yaw);
    rig.m().setShots(shots);
    TimelineEvent lens;
    for (const auto& e : rig.events())
        if (e.lane && e.lane->title == "Lens") lens = e;
    ASSERT_EQ(lens.marks.size(), 1u);
    KeyLaneDrag::remove(rig.m(), lens, lens.marks[0]);
    EXPECT_EQ(rig.m().window().timelineNotice(), KeyLaneDrag::kNeedsAKey);
    EXPECT_EQ(rig.m().shots()[0].keys[0].keyed, bit(CameraChannel::yaw) | bit(CameraChannel::lens));
}

}  // namespace key_lane_drag_test
}  // namespace nimbalo
