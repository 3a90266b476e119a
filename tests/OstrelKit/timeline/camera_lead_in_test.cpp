// The same-pose test between keyframes and the lead-in that holds the view
// from the video's start until the first keyframe the user set.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/CameraShot.h"

using namespace ostrel;

namespace {

CameraShot leadIn(double start, double firstAt, double secondAt) {
    CameraShot s = CameraShot::make(CameraMoveKind::keyframes, start, 2);
    CameraKeyframe a = CameraKeyframe::make(firstAt);
    a.yaw = 10;
    a.zoom = 1.3f;
    CameraKeyframe b = a;
    b.id = Uuid::random();
    b.at = secondAt;
    b.easing = CameraEasing::linear;
    b.keyed = 1;
    s.keys = {a, b};
    return s;
}

}  // namespace

TEST(SameRuvi, EachChannelHasItsToleranceAndOnlyThePoseCounts) {
    struct Case {
        CameraChannel channel;
        float by;
        bool same;
    };
    const Case cases[] = {
        {CameraChannel::yaw, 0.009f, true},   {CameraChannel::yaw, 0.011f, false},
        {CameraChannel::roll, 0.011f, false}, {CameraChannel::lens, 0.009f, true},
        {CameraChannel::zoom, 0.0009f, true}, {CameraChannel::zoom, 0.0011f, false},
        {CameraChannel::panY, 0.0011f, false}, {CameraChannel::blur, 0.0011f, false},
    };
    for (const Case& c : cases) {
        CameraKeyframe a = CameraKeyframe::make(0.2);
        CameraKeyframe b = CameraKeyframe::make(0.7);  // another id and place
        b.easing = CameraEasing::linear;
        b.curve = {0, 0, 1, 1};
        b.keyed = 0;
        CameraChannels::field(b, c.channel) += c.by;
        EXPECT_EQ(a.sameRuvi(b), c.same) << int(c.channel) << " by " << c.by;
    }
}

TEST(HasLeadIn, StartAtZeroTwoKeysOneHeldPose) {
    EXPECT_TRUE(leadIn(0, 0, 1).hasLeadIn());
    EXPECT_TRUE(leadIn(0.0009, 0.0009, 1).hasLeadIn());
    EXPECT_FALSE(leadIn(0.001, 0, 1).hasLeadIn());     // the shot starts later
    EXPECT_FALSE(leadIn(0, 0.001, 1).hasLeadIn());     // the first key is not at the start
    EXPECT_FALSE(leadIn(0, 0, 0.001).hasLeadIn());     // both keys at the start
    CameraShot moved = leadIn(0, 0, 1);
    moved.keys[1].pitch = 5;
    EXPECT_FALSE(moved.hasLeadIn());
    CameraShot one = leadIn(0, 0, 1);
    one.keys.pop_back();
    EXPECT_FALSE(one.hasLeadIn());
    CameraShot stored = leadIn(0, 0, 1);
    std::swap(stored.keys[0], stored.keys[1]);  // stored order, not time order
    EXPECT_FALSE(stored.hasLeadIn());
}
