// Lane switches, lane and device locks, and the timeline notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "EditingRig.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {
namespace {

using ostrel::TrackLane;
using test::EditingRig;

int count(const std::vector<std::string>& log, const std::string& entry) {
    return int(std::count(log.begin(), log.end(), entry));
}

TEST(TimelineNotice, TheNewestNoticeStaysItsFullFourSeconds) {
    EditingRig rig;
    rig.m().notify("first");
    rig.clock.advance(1);
    rig.m().notify("second");
    rig.clock.advance(3.5);  // 4.5 s after the first
    EXPECT_EQ(rig.m().window().timelineNotice(), "second");
    rig.clock.advance(0.5);  // 5 s: 4 s after the second
    EXPECT_EQ(rig.m().window().timelineNotice(), std::nullopt);
}

TEST(LaneLocks, RefusalNamesTheLaneAndOnlyWhenLocked) {
    EditingRig rig;
    rig.m().notify("earlier");
    EXPECT_FALSE(noticed(rig.m(), laneOpen(rig.m(), TrackLane::effects)));
    EXPECT_EQ(rig.m().window().timelineNotice(), "earlier");
    rig.m().setLocked(TrackLane::effects, true);
    EXPECT_TRUE(noticed(rig.m(), laneOpen(rig.m(), TrackLane::effects)));
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "Sound Effects is locked. Unlock it beside its name on the timeline to change it.");
}

TEST(LaneSwitches, LanesThatCannotGoOffOrAreAlreadyThereChangeNothing) {
    EditingRig rig;
    for (TrackLane lane : {TrackLane::blur, TrackLane::video}) {
        rig.m().setOff(lane, true);
        EXPECT_FALSE(rig.m().isOff(lane));
    }
    rig.m().setOff(TrackLane::titles, false);
    rig.settle();
    EXPECT_TRUE(rig.m().offLanes().empty());
    EXPECT_EQ(rig.m().history().size(), 1u);
}

TEST(LaneSwitches, TapsAndCaptionsKeepTheirStateInTheLookAndTheTrack) {
    EditingRig rig;
    rig.m().setOff(TrackLane::taps, true);
    EXPECT_TRUE(rig.m().style().hideIndicators);
    EXPECT_TRUE(rig.m().isOff(TrackLane::taps));
    rig.m().setOff(TrackLane::captions, true);
    EXPECT_FALSE(rig.m().captions().enabled);
    EXPECT_TRUE(rig.m().isOff(TrackLane::captions));
    EXPECT_TRUE(rig.m().offLanes().empty());
}

TEST(LaneSwitches, SwitchingALaneIsOneUndoStepAndPushesTheLanes) {
    EditingRig rig;
    ostrel::DeviceRotation turn;
    turn.at = 2;
    rig.m().setRotationMarkers({turn});
    rig.m().setFoldMarkers({ostrel::DeviceFold::make(3)});
    rig.settle();
    const auto steps = rig.m().history().size();
    rig.preview->log.clear();
    rig.m().setOff(TrackLane::rotation, true);
    for (const char* call : {"setTitles", "setCallouts", "setCameraShots", "setPrimaryRotations", "setPrimaryFolds",
                             "setOuterVideo", "setAudio"})
        EXPECT_EQ(count(rig.preview->log, call), 1) << call;
    EXPECT_TRUE(rig.preview->rotations.empty());
    EXPECT_TRUE(rig.preview->folds.empty());
    rig.settle();
    EXPECT_EQ(rig.m().history().size(), steps + 1);
    rig.m().undo();
    EXPECT_FALSE(rig.m().isOff(TrackLane::rotation));
    EXPECT_EQ(rig.preview->rotations.size(), 1u);
}

TEST(LaneSwitches, TitlesOffWithholdsTitlesAndCalloutsButNotTheCards) {
    EditingRig rig;
    rig.m().setTitles({ostrel::Title{}});
    rig.m().setCallouts({ostrel::Callout{}});
    auto cards = rig.m().cards();
    cards.intro = true;
    rig.m().setCards(cards);
    rig.m().setOff(TrackLane::titles, true);
    EXPECT_TRUE(rig.preview->titles.empty());
    EXPECT_TRUE(rig.preview->callouts.empty());
    EXPECT_TRUE(rig.preview->cards.intro);
}

TEST(LaneSwitches, ShotsAndAudioInEffectLeaveOutSwitchedOffLanes) {
    EditingRig rig;
    auto camera = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2);
    auto device = ostrel::CameraShot::deviceMove(2, 2);
    rig.m().setShots({camera, device});
    auto sound = rig.m().audio();
    sound.music = "/music/old.m4a";
    sound.clips = {ostrel::AudioClip::make("/a/m.m4a", ostrel::AudioLane::music, 0),
                   ostrel::AudioClip::make("/a/v.m4a", ostrel::AudioLane::voice, 1),
                   ostrel::AudioClip::make("/a/e.m4a", ostrel::AudioLane::effects, 2)};
    rig.m().setAudio(sound);

    EXPECT_EQ(rig.m().liveShots(), rig.m().shots());
    EXPECT_EQ(rig.m().liveAudio(), rig.m().audio());

    rig.m().setOff(TrackLane::device, true);
    ASSERT_EQ(rig.m().liveShots().size(), 1u);
    EXPECT_EQ(rig.m().liveShots()[0].id, camera.id);

    rig.m().setOff(TrackLane::music, true);
    const auto live = rig.m().liveAudio();
    EXPECT_EQ(live.music, std::nullopt);
    ASSERT_EQ(live.clips.size(), 2u);
    EXPECT_EQ(live.clips[0].lane, ostrel::AudioLane::voice);
    EXPECT_EQ(live.clips[1].lane, ostrel::AudioLane::effects);
}

TEST(LaneLocks, LockingDropsOnlyTheLanesSelectedItems) {
    EditingRig rig;
    ostrel::Title title;
    ostrel::Callout callout;
    rig.m().setTitles({title});
    rig.m().setCallouts({callout});
    rig.m().setSelection({Selection::callout(callout.id), Selection::tap(3)});
    rig.m().setLocked(TrackLane::titles, true);  // nothing of the lane is selected
    EXPECT_EQ(rig.m().allSelected(), (AppModel::Selections{Selection::tap(3), Selection::callout(callout.id)}));

    rig.m().setLocked(TrackLane::titles, false);
    rig.m().setSelection({Selection::title(title.id), Selection::tap(3)});
    rig.m().setLocked(TrackLane::titles, true);
    EXPECT_EQ(rig.m().allSelected(), (AppModel::Selections{Selection::tap(3)}));
    rig.m().setLocked(TrackLane::taps, true);
    EXPECT_TRUE(rig.m().isSelected(Selection::tap(3)));
    rig.m().setSelectedClip(0);
    rig.m().setLocked(TrackLane::video, true);
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(LaneLocks, LocksAreNoUndoSteps) {
    EditingRig rig;
    rig.m().setOff(TrackLane::titles, true);
    rig.settle();
    rig.m().setLocked(TrackLane::music, true);
    rig.m().undo();
    EXPECT_TRUE(rig.m().lockedLanes().contains(TrackLane::music));
    EXPECT_FALSE(rig.m().isOff(TrackLane::titles));
}

TEST(DeviceLocks, ARowLockCoversEveryTrackOfTheRowAndClearsItsSelection) {
    EditingRig rig;
    auto leader = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Lead", "/a/lead.mov", 5, 0);
    auto follower = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Next", "/a/next.mov", 5, 5);
    follower.lane = leader.id;
    rig.m().setExtraTracks({leader, follower});
    rig.m().select(Selection::deviceTrack(follower.id));

    rig.m().setDeviceTrackLocked(leader.id, true);
    EXPECT_TRUE(rig.m().isLocked(leader.id));
    EXPECT_TRUE(rig.m().isLocked(follower.id));
    EXPECT_FALSE(rig.m().isLocked(ostrel::Uuid::random()));
    EXPECT_EQ(rig.m().selection(), std::nullopt);

    rig.m().select(Selection::deviceTrack(follower.id));
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.m().window().timelineNotice(), "That device is locked. Unlock it beside its name on the timeline to change it.");
}

}  // namespace
}  // namespace nimbalo
