// The multi-selection: replacing, toggling, selecting all, and the items it holds.
#include <gtest/gtest.h>

#include "EditingRig.h"

namespace nimbalo {
namespace {

using ostrel::TrackLane;
using test::EditingRig;
using Sel = AppModel::Selections;

struct Items {
    ostrel::Title a, b, c, d;
};

Items titled(EditingRig& rig) {
    Items it;
    rig.m().setTitles({it.a, it.b, it.c, it.d});
    return it;
}

TEST(MultiSelection, TheLastGivenItemBecomesPrimary) {
    EditingRig rig;
    auto it = titled(rig);
    const auto A = Selection::title(it.a.id), B = Selection::title(it.b.id), C = Selection::title(it.c.id),
               D = Selection::title(it.d.id);
    rig.m().setSelection({A, B, C});
    EXPECT_EQ(rig.m().selection(), C);
    EXPECT_EQ(rig.m().alsoSelected(), (Sel{A, B}));
    EXPECT_EQ(rig.m().allSelected(), (Sel{C, A, B}));

    rig.m().toggleInSelection(D);
    EXPECT_EQ(rig.m().allSelected(), (Sel{D, C, A, B}));

    rig.m().setSelection({A, B, C});
    rig.m().toggleInSelection(C);
    EXPECT_EQ(rig.m().selection(), B);
    EXPECT_EQ(rig.m().alsoSelected(), (Sel{A}));

    EXPECT_TRUE(rig.m().isSelected(A));
    EXPECT_TRUE(rig.m().isSelected(B));
    EXPECT_FALSE(rig.m().isSelected(C));
}

TEST(MultiSelection, EmptyOrLockedListsLeaveNothingSelected) {
    EditingRig rig;
    auto it = titled(rig);
    rig.m().setSelection({Selection::title(it.a.id)});
    rig.m().setSelection({});
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_TRUE(rig.m().alsoSelected().empty());

    rig.m().setLocked(TrackLane::titles, true);
    rig.m().setSelection({Selection::title(it.a.id), Selection::title(it.b.id)});
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_TRUE(rig.m().alsoSelected().empty());
}

TEST(MultiSelection, ARepeatIsStoredButListedOnce) {
    EditingRig rig;
    auto it = titled(rig);
    const auto A = Selection::title(it.a.id), B = Selection::title(it.b.id);
    rig.m().setSelection({A, B, A});
    EXPECT_EQ(rig.m().alsoSelected(), (Sel{A, B}));
    EXPECT_EQ(rig.m().allSelected(), (Sel{A, B}));
}

TEST(MultiSelection, SelectAllSkipsLockedLanesAndEndsOnTheLastAudioClip) {
    EditingRig rig;
    ostrel::Title title;
    ostrel::Callout callout;
    auto camera = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2);
    auto device = ostrel::CameraShot::deviceMove(2, 2);
    auto voice = ostrel::AudioClip::make("/a/v.m4a", ostrel::AudioLane::voice, 1);
    auto music = ostrel::AudioClip::make("/a/m.m4a", ostrel::AudioLane::music, 0);
    rig.m().setTitles({title});
    rig.m().setCallouts({callout});
    rig.m().setShots({camera, device});
    auto sound = rig.m().audio();
    sound.clips = {voice, music};
    rig.m().setAudio(sound);

    rig.m().selectAllTimelineItems();
    EXPECT_EQ(rig.m().selection(), Selection::audio(music.id));
    EXPECT_EQ(rig.m().allSelected().size(), 6u);

    rig.m().setLocked(TrackLane::titles, true);
    rig.m().setLocked(TrackLane::device, true);
    rig.m().selectAllTimelineItems();
    EXPECT_EQ(rig.m().allSelected(),
              (Sel{Selection::audio(music.id), Selection::shot(camera.id), Selection::audio(voice.id)}));
}

TEST(MultiSelection, OnlyItemsWithAWholeValueCountAsATimelineSelection) {
    EditingRig rig;
    auto it = titled(rig);
    ostrel::Callout callout;
    rig.m().setCallouts({callout});
    rig.m().setSelection({Selection::callout(callout.id), Selection::tap(2)});
    EXPECT_FALSE(rig.m().hasTimelineSelection());

    rig.m().setSelection({Selection::title(it.a.id), Selection::tap(2)});
    ASSERT_TRUE(rig.m().hasTimelineSelection());
    EXPECT_EQ(std::get<ostrel::Title>(rig.m().selectedItems()[0]), it.a);

    rig.m().setTitles({});
    EXPECT_FALSE(rig.m().hasTimelineSelection());
}

TEST(MultiSelection, ChangingThePrimarySelectionDropsTheClipSelection) {
    EditingRig rig;
    auto it = titled(rig);
    rig.m().setSelectedClip(0);
    rig.m().select(Selection::title(it.a.id));
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::item);
}

}  // namespace
}  // namespace nimbalo
