#include <gtest/gtest.h>

#include "../editing/keyframes/KeyframeRig.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/keyframes/EditorPlace.h"

namespace nimbalo {
namespace editor_place_test {

using ostrel::CameraChannel;
using ostrel::CameraEasing;
using test::keyAt;

// Three keys of a 1 s move listed out of time order: 0.5, 0, 1.
struct PlaceRig : test::KeyframeRig {
    PlaceRig()
        : KeyframeRig({keyAt(0.5, {{CameraChannel::yaw, 10}}), keyAt(0, {}), keyAt(1, {{CameraChannel::zoom, 2}})}) {}
    EditorPlace place() { return EditorPlace::of(shot(), *preview); }
};

TEST(EditorPlace, AKeyWithinAFrameOfThePlayheadIsTheKeyHere) {
    PlaceRig r;
    r.playAt(0.52);
    auto p = r.place();
    ASSERT_TRUE(p.keyHere);
    EXPECT_EQ(*p.keyHere, 0u);
    EXPECT_EQ(p.statusTitle(r.shot()), "Keyframe 2 of 3");
    EXPECT_TRUE(p.canDelete(r.shot()));
    EXPECT_EQ(p.deleteTip(r.shot()), "Delete the keyframe at the playhead");
    r.playAt(0.54);
    p = r.place();
    EXPECT_FALSE(p.keyHere);
    EXPECT_EQ(p.statusTitle(r.shot()), "3 keyframes");
    EXPECT_EQ(p.statusTime(r.shot()), "0:01.54 · between");
    EXPECT_EQ(p.deleteTip(r.shot()), "The playhead isn't on a keyframe");
    EXPECT_EQ(p.neighbours, (ostrel::CameraShot::Neighbours{0.5, 1.0}));
}

TEST(EditorPlace, TheStatusTimeIsTheFinishedVideosTime) {
    PlaceRig r;
    r.preview->trimStartValue = 2;  // the playhead counts from the trim, the status from the card
    r.preview->cardTimingValue = ostrel::CardTiming(10, 3, 0);
    r.playAt(0.25);
    const auto p = r.place();
    EXPECT_DOUBLE_EQ(p.local, 0.25);
    const double expected = ostrel::CardTiming(10, 3, 0).lead() + 1.0 + 0.25;
    EXPECT_EQ(p.statusTime(r.shot()), formatTime(expected) + " · between");
}

TEST(EditorPlace, PartialKeysSaySomeValuesAndTwoKeysCannotLoseOne) {
    test::KeyframeRig r({keyAt(0, {}), keyAt(1, {{CameraChannel::yaw, 4}})});
    auto s = r.shot();
    s.keys[1].keyed = ostrel::CameraChannels::bit(CameraChannel::yaw);
    r.binding().set(s);
    r.playAt(1);
    const auto p = EditorPlace::of(r.shot(), *r.preview);
    EXPECT_EQ(p.statusTime(r.shot()), "0:02.00 · some values");
    EXPECT_FALSE(p.canDelete(r.shot()));
    EXPECT_EQ(p.deleteTip(r.shot()), "A custom move needs at least two keyframes");
    EXPECT_TRUE(p.easingIsLast(r.shot()));
}

TEST(EditorPlace, TheEasingShownIsTheLastKeyAtOrBeforeThePlayhead) {
    PlaceRig r;
    r.preview->timeValue = 0;  // before the shot: the first key's easing
    EXPECT_EQ(r.place().easingIndex, 1u);
    r.playAt(0.7);
    EXPECT_EQ(r.place().easingIndex, 0u);
    EXPECT_FALSE(r.place().easingIsLast(r.shot()));
    r.preview->timeValue = 9;
    EXPECT_TRUE(r.place().easingIsLast(r.shot()));
    test::KeyframeRig none({});
    const auto p = EditorPlace::of(none.shot(), *none.preview);
    EXPECT_FALSE(p.easingIndex);
    EXPECT_EQ(p.statusTitle(none.shot()), "0 keyframes");
}

TEST(EditorPlace, AZeroLengthShotStaysFinite) {
    test::KeyframeRig r({keyAt(0, {}), keyAt(1, {})}, 0.0);
    r.preview->timeValue = 1.005;
    const auto p = EditorPlace::of(r.shot(), *r.preview);
    EXPECT_DOUBLE_EQ(p.dur, 0.01);
    EXPECT_NEAR(p.local, 0.5, 1e-9);
    EXPECT_NEAR(p.snap, 10.0 / 3.0, 1e-9);
}

TEST(KeyframeTexts, NameWhatFollowsAndWhy) {
    auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 1);
    EXPECT_EQ(KeyframeTexts::afterLast(s), "After the last keyframe the camera eases back to its resting view.");
    s.target = ostrel::ShotTarget::device;
    s.hold = true;
    EXPECT_EQ(KeyframeTexts::afterLast(s),
              "After the last keyframe the device stays in its pose until the next custom move.");
    EXPECT_EQ(KeyframeTexts::easingTitle(CameraEasing::easeInOut), "Ease In-Out");
    const auto& blur = ChannelSpec::all(false)[7];
    EXPECT_EQ(KeyframeTexts::chipTip(blur, false, false), "Blur doesn't change in this move");
    EXPECT_EQ(KeyframeTexts::chipTip(blur, true, true), "Show Blur in the graph");
    EXPECT_EQ(KeyframeTexts::graphValue(4, 2), "4 keyframes, 2 values changing");
}

}  // namespace editor_place_test
}  // namespace nimbalo
