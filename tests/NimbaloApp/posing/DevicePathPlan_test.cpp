// The device path's samples, markers and the click that goes to a keyframe.
#include <gtest/gtest.h>

#include "FakePosingPoints.h"
#include "NimbaloApp/posing/DevicePathPlan.h"
#include "PosingRig.h"

namespace nimbalo {
namespace device_path_plan_test {

ostrel::CameraShot move(double start, double duration, std::vector<double> ats) {
    ostrel::CameraShot s = ostrel::CameraShot::deviceMove(start, duration);
    s.keys.clear();
    for (double at : ats) s.keys.push_back(ostrel::CameraKeyframe::make(at));
    return s;
}

// The centre crossing the frame from x 0.2 to 0.8 over 0 to 4 s.
fakes::FakePosingPoints across() {
    fakes::FakePosingPoints p;
    p.path = [](double t) { return std::optional<QPointF>(QPointF(0.2 + 0.15 * t, 0.5)); };
    return p;
}

TEST(DevicePathPlan, AsksFortyNinePointsAndOnePerKeyframe) {
    auto points = across();
    const auto shot = move(0, 4, {1, 0, 0.5});  // stored out of time order
    const auto plan = DevicePathPlan::make(points, shot, {800, 450}, shot.keys[2].id);
    EXPECT_EQ(points.pathAsks, 49 + 3);
    ASSERT_EQ(plan.line.size(), 49u);
    EXPECT_EQ(plan.line.front(), QPointF(160, 225));
    EXPECT_EQ(plan.line.back(), QPointF(640, 225));
    ASSERT_EQ(plan.markers.size(), 3u);
    EXPECT_EQ(plan.markers[0].key, shot.keys[1].id);
    EXPECT_EQ(plan.markers[1].number, 2);
    EXPECT_TRUE(plan.markers[1].selected);
    EXPECT_EQ(plan.markers[1].diameter(), 14);
    EXPECT_EQ(plan.markers[2].diameter(), 11);
    EXPECT_EQ(plan.markerAt(QPointF(400 + 11, 225))->key, shot.keys[2].id);  // within the 24-pt hit circle
    EXPECT_EQ(plan.markerAt(QPointF(400 + 13, 225)), nullptr);
}

TEST(DevicePathPlan, DrawsNothingForAShortOrHiddenPath) {
    fakes::FakePosingPoints still;
    still.path = [](double t) { return std::optional<QPointF>(QPointF(0.5 + t / 4 / 64, 0.5)); };  // 12 pt across 768
    EXPECT_TRUE(DevicePathPlan::make(still, move(0, 4, {0, 1}), {768, 432}, std::nullopt).markers.empty());
    EXPECT_TRUE(DevicePathPlan::make(still, move(0, 4, {0, 1}), {768, 432}, std::nullopt).line.empty());
    EXPECT_FALSE(DevicePathPlan::make(still, move(0, 4, {0, 1}), {800, 432}, std::nullopt).line.empty());
    EXPECT_TRUE(DevicePathPlan::make(still, move(0, 0, {0, 1}), {800, 432}, std::nullopt).line.empty());

    fakes::FakePosingPoints twoShown;
    twoShown.path = [](double t) -> std::optional<QPointF> {
        if (t > 0.1) return std::nullopt;
        return QPointF(t * 10, 0.5);
    };
    EXPECT_TRUE(DevicePathPlan::make(twoShown, move(0, 4, {0, 1}), {800, 450}, std::nullopt).line.empty());

    // A keyframe off the picture has no marker; the others keep their numbers.
    fakes::FakePosingPoints gap;
    gap.path = [](double t) -> std::optional<QPointF> {
        if (t > 1.9 && t < 2.1) return std::nullopt;
        return QPointF(0.2 + 0.15 * t, 0.5);
    };
    const auto plan = DevicePathPlan::make(gap, move(0, 4, {0, 0.5, 1}), {800, 450}, std::nullopt);
    ASSERT_EQ(plan.markers.size(), 2u);
    EXPECT_EQ(plan.markers[1].number, 3);
}

TEST(DevicePathPlan, AClickSelectsPausesAndSeeksOnTheTrimmedClock) {
    test::PosingRig r;
    r.rig.preview->trimStartValue = 3;
    r.rig.preview->playing = true;
    const auto shot = move(1, 4, {0, 0.5});
    DevicePathPlan::go(r.m(), shot, shot.keys[1].id);
    EXPECT_EQ(r.m().window().selectedKeyframe(), shot.keys[1].id);
    EXPECT_FALSE(r.rig.preview->playing);
    EXPECT_EQ(r.rig.preview->seeks.back(), 6);
}

}  // namespace device_path_plan_test
}  // namespace nimbalo
