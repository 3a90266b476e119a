#include <gtest/gtest.h>

#include "KeyframeRig.h"

namespace nimbalo {
namespace keyframe_edits_test {

using ostrel::CameraChannel;
using ostrel::CameraEasing;
using test::keyAt;

struct EditsRig : test::KeyframeRig {
    EditsRig() : KeyframeRig({keyAt(0, {}), keyAt(0.5, {{CameraChannel::yaw, 10}}), keyAt(1, {})}) {}
    KeyframeEdits& edits() { return f().keyframes; }
};

TEST(KeyframeEdits, TheBindingWritesTheShotInPlace) {
    EditsRig r;
    auto other = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 5, 1);
    r.m().setShots({other, r.shot()});
    auto s = r.shot();
    s.hold = true;
    r.binding().set(s);
    ASSERT_EQ(r.m().shots().size(), 2u);
    EXPECT_EQ(r.m().shots()[0], other);
    EXPECT_TRUE(r.m().shots()[1].hold);
    // A shot that is gone takes no writes.
    auto gone = r.f().keyframes.shot(ostrel::Uuid::random());
    gone.set(s);
    EXPECT_EQ(r.m().shots().size(), 2u);
}

TEST(KeyframeEdits, ValuesKeyAtTheClampedPlayheadAndLandOnTheShot) {
    EditsRig r;
    r.preview->timeValue = 0.2;  // before the shot, which starts at 1
    r.edits().setValue(r.binding(), CameraChannel::roll, 7);
    const auto s = r.shot();
    EXPECT_EQ(s.keys[0].roll, 7);
    EXPECT_EQ(r.m().window().selectedKeyframe(), s.keys[0].id);
    EXPECT_DOUBLE_EQ(r.preview->timeValue, 1.0);
    EXPECT_FALSE(r.preview->playing);
    // Within a frame of a key the key changes; no key is added.
    r.playAt(0.51);
    const size_t seeks = r.preview->seeks.size();
    r.edits().setValue(r.binding(), CameraChannel::yaw, 12);
    EXPECT_EQ(r.shot().keys.size(), 3u);
    EXPECT_EQ(r.shot().keys[1].yaw, 12);
    EXPECT_EQ(r.preview->seeks.size(), seeks);  // already on the shot: no seek
}

TEST(KeyframeEdits, UnkeyingTheOnlyKeyOfAChannelBeepsAndChangesNothing) {
    test::KeyframeRig r({keyAt(0, {}), keyAt(0.5, {}), keyAt(1, {})});
    auto s = r.shot();
    s.keys[0].keyed = s.keys[2].keyed = ostrel::CameraChannels::all & ~ostrel::CameraChannels::bit(CameraChannel::roll);
    r.binding().set(s);
    r.playAt(0.5);
    const auto before = r.shot();
    r.f().keyframes.toggleKey(r.binding(), CameraChannel::roll);
    EXPECT_EQ(r.beeper.beeps, 1);
    EXPECT_EQ(r.shot(), before);
    // A channel keyed elsewhere too is unkeyed here without a sound.
    r.f().keyframes.toggleKey(r.binding(), CameraChannel::yaw);
    EXPECT_FALSE(r.shot().keys[1].sets(CameraChannel::yaw));
    EXPECT_EQ(r.beeper.beeps, 1);
    // And keyed again at the value the move has there.
    r.f().keyframes.toggleKey(r.binding(), CameraChannel::yaw);
    EXPECT_TRUE(r.shot().keys[1].sets(CameraChannel::yaw));
}

TEST(KeyframeEdits, KeyAllAndDelete) {
    EditsRig r;
    r.playAt(0.25);
    r.edits().keyAll(r.binding());
    ASSERT_EQ(r.shot().keys.size(), 4u);
    EXPECT_TRUE(r.shot().keys[3].isWhole());
    EXPECT_EQ(r.m().window().selectedKeyframe(), r.shot().keys[3].id);
    r.edits().deleteHere(r.binding());
    EXPECT_EQ(r.shot().keys.size(), 3u);
    EXPECT_FALSE(r.m().window().selectedKeyframe());
    r.playAt(0.4);  // no key here: nothing to delete
    r.edits().deleteHere(r.binding());
    EXPECT_EQ(r.shot().keys.size(), 3u);
}

TEST(KeyframeEdits, EasingsStoreTheirPointsAndCurvesMakeThemCustom) {
    EditsRig r;
    r.edits().setEasing(r.binding(), 0, CameraEasing::easeIn);
    EXPECT_EQ(r.shot().keys[0].easing, CameraEasing::easeIn);
    EXPECT_EQ(r.shot().keys[0].curve, (std::vector<float>{0.42f, 0, 1, 1}));
    EXPECT_EQ(KeyframeEdits::curve(r.shot(), 0), (std::vector<float>{0.42f, 0, 1, 1}));
    r.edits().setEasing(r.binding(), 0, CameraEasing::smooth);
    EXPECT_EQ(r.shot().keys[0].curve, (std::vector<float>{0.42f, 0, 1, 1}));  // kept for a later custom
    r.edits().setCurve(r.binding(), 0, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(r.shot().keys[0].easing, CameraEasing::custom);
    EXPECT_EQ(KeyframeEdits::curve(r.shot(), 0), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(KeyframeEdits, LinkingInAndOut) {
    EditsRig r;
    auto s = r.shot();
    s.blend = 0.6;
    r.binding().set(s);
    r.edits().setLinked(r.binding(), false);
    EXPECT_EQ(r.shot().blendOut, 0.6);
    r.edits().setOut(r.binding(), 1.2);
    EXPECT_EQ(r.shot().blendOut, 1.2);
    EXPECT_EQ(r.shot().blend, 0.6);
    r.edits().setLinked(r.binding(), true);
    EXPECT_FALSE(r.shot().blendOut);
    r.edits().setOut(r.binding(), 0.9);  // linked: Out shows and edits In
    EXPECT_EQ(r.shot().blend, 0.9);
    EXPECT_EQ(KeyframeEdits::out(r.shot()), 0.9);
}

TEST(KeyframeEdits, TheLanesFlipIsStored) {
    EditsRig r;
    EXPECT_TRUE(r.m().window().showKeyLanes());
    r.edits().flipKeyLanes();
    EXPECT_FALSE(r.m().window().showKeyLanes());
}

}  // namespace keyframe_edits_test
}  // namespace nimbalo
