// Installing cuts and the ripple of timeline items, the clips of the video
// track, deleting a clip and cutting out the In-Out range.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/EditRefusal.h"
#include "../EditingRig.h"

namespace nimbalo {
namespace {

using ostrel::EditList;
using test::EditingRig;

ostrel::Title titleAt(double start, double duration) {
    ostrel::Title t;
    t.start = start;
    t.duration = duration;
    return t;
}

// Three 10 s clips, the playhead in the middle one.
struct RippleThreeClips : EditingRig {
    RippleThreeClips() {
        installCut({{0, 10}, {10, 20}, {20, 30}});
        preview->timeValue = 15;
    }
};

TEST(Ripple, DeletingTheMiddleClipMovesTitlesWithTheirFrames) {
    RippleThreeClips rig;
    rig.m().setTitles({titleAt(21, 2), titleAt(12, 3), titleAt(8, 14), titleAt(9.9, 0.5)});
    refused(rig.m(), rig.f().clips.deleteClipAtPlayhead());
    const auto& t = rig.m().titles();
    EXPECT_DOUBLE_EQ(t[0].start, 11);  // 1 s into the third clip, now the second
    EXPECT_DOUBLE_EQ(t[0].duration, 2);
    EXPECT_DOUBLE_EQ(t[1].start, 10);  // wholly inside the deleted clip: to the next clip's start
    EXPECT_DOUBLE_EQ(t[1].duration, 3);
    EXPECT_DOUBLE_EQ(t[2].start, 8);   // spanning it: ends where its last frame now shows
    EXPECT_DOUBLE_EQ(t[2].duration, 4);
    EXPECT_DOUBLE_EQ(t[3].duration, 0.5);  // squeezed to 0.1 s: keeps its length
    EXPECT_EQ(rig.cut().segments.size(), 2u);
}

TEST(Ripple, DeletingAClipIsOneUndoStepBackToTheExactProject) {
    RippleThreeClips rig;
    rig.m().setTitles({titleAt(21, 2)});
    rig.settle();
    const Snapshot before = rig.m().snapshot();
    refused(rig.m(), rig.f().clips.deleteClipAtPlayhead());
    rig.settle();
    EXPECT_EQ(rig.m().undoTitle(), "Undo Delete Clip");
    rig.m().undo();
    EXPECT_EQ(rig.m().snapshot(), before);
}

TEST(Ripple, EditedTimeItemsFollowTheirFramesAndTheEnd) {
    RippleThreeClips rig;
    rig.preview->trimStartValue = 5;
    auto captions = rig.m().captions();
    captions.cues = {ostrel::CaptionCue::make(ostrel::Uuid::random(), 1, 2, "early"),
                     ostrel::CaptionCue::make(ostrel::Uuid::random(), 30, 31, "after the end"),
                     ostrel::CaptionCue::make(ostrel::Uuid::random(), 22, 24, "third",
                                              {ostrel::CaptionWord::make("third", 22, 24)})};
    rig.m().setCaptions(captions);
    ostrel::DeviceRotation turn;
    turn.at = 25;
    rig.m().setRotationMarkers({turn});
    auto track = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Side", "/a/side.mov", 4, 22);
    ostrel::DeviceRotation own;
    own.at = 23;
    track.rotationMarkers = {own};
    rig.m().setExtraTracks({track});
    rig.m().setPrimaryVisibleEnd(28);

    refused(rig.m(), rig.f().clips.deleteClipAtPlayhead());
    const auto& cues = rig.m().captions().cues;
    EXPECT_DOUBLE_EQ(cues[0].start, 1);  // before the In point: stays on its frame
    EXPECT_DOUBLE_EQ(cues[0].end, 2);
    EXPECT_DOUBLE_EQ(cues[1].start, 20);  // at the old end: moves by the change of length
    EXPECT_DOUBLE_EQ(cues[1].end, 21);
    EXPECT_DOUBLE_EQ(cues[2].start, 12);
    EXPECT_DOUBLE_EQ(cues[2].words[0].start, 12);
    EXPECT_DOUBLE_EQ(cues[2].words[0].end, 14);
    EXPECT_DOUBLE_EQ(rig.m().rotationMarkers()[0].at, 15);
    EXPECT_DOUBLE_EQ(rig.m().extraTracks()[0].start, 12);
    EXPECT_DOUBLE_EQ(rig.m().extraTracks()[0].rotationMarkers[0].at, 13);
    EXPECT_DOUBLE_EQ(*rig.m().primaryVisibleEnd(), 18);
}

TEST(Ripple, MusicAtTheStartStaysWhileOtherClipsFollowTheirFrames) {
    RippleThreeClips rig;
    auto sound = rig.m().audio();
    sound.clips = {ostrel::AudioClip::make("/a/m.m4a", ostrel::AudioLane::music, 0.005),
                   ostrel::AudioClip::make("/a/v.m4a", ostrel::AudioLane::voice, 0.005)};
    rig.m().setAudio(sound);
    refused(rig.m(), rig.f().clips.trimClip(0, true, 2));  // the first clip now starts 2 s into the recording
    EXPECT_DOUBLE_EQ(rig.m().audio().clips[0].start, 0.005);
    EXPECT_DOUBLE_EQ(rig.m().audio().clips[1].start, 8);  // its frame is gone: the next clip's start
}

TEST(Ripple, ASplitLeavesEveryItemWhereItWas) {
    RippleThreeClips rig;
    rig.m().setTitles({titleAt(14, 3), titleAt(25, 1)});
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 13, 4);
    rig.m().setShots({shot});
    const auto titles = rig.m().titles();
    EditList split = rig.cut();
    ASSERT_TRUE(split.split(15));
    rig.m().ripple(rig.cut(), split);
    EXPECT_EQ(rig.m().titles(), titles);
    EXPECT_EQ(rig.m().shots()[0], shot);
}

TEST(Ripple, WithEffectsNotFollowingClipsItemsKeepTheirTimes) {
    RippleThreeClips rig;
    rig.m().window().setEffectsFollowClips(false);
    rig.m().setTitles({titleAt(21, 2)});
    refused(rig.m(), rig.f().clips.deleteClipAtPlayhead());
    EXPECT_DOUBLE_EQ(rig.m().titles()[0].start, 21);
    EXPECT_EQ(rig.cut().segments.size(), 2u);
}

TEST(Ripple, AnEqualCutRipplesNothing) {
    RippleThreeClips rig;
    rig.m().setTitles({titleAt(21, 2)});
    rig.preview->log.clear();
    rig.m().ripple(rig.cut(), rig.cut());
    EXPECT_TRUE(rig.preview->log.empty());
}

TEST(DeleteClip, ASingleClipGivesTheNoticeAndChangesNothing) {
    EditingRig rig;
    refused(rig.m(), rig.f().clips.deleteClipAtPlayhead());
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "There's only one clip, so there's nothing to delete. Split it first (Ctrl+B), then delete a part.");
    EXPECT_EQ(rig.m().edits(), std::nullopt);
    EXPECT_FALSE(rig.f().clips.canDeleteClip());
}

TEST(DeleteClip, TheSelectedClipGoesBeforeTheOneUnderThePlayhead) {
    RippleThreeClips rig;
    EXPECT_TRUE(rig.f().clips.canDeleteClip());
    const auto first = rig.cut().segments[0].id;
    rig.m().setSelectedClip(2);
    refused(rig.m(), rig.f().clips.deleteClipAtPlayhead());
    ASSERT_EQ(rig.cut().segments.size(), 2u);
    EXPECT_EQ(rig.cut().segments[0].id, first);
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, 10);
}

TEST(ClipCells, LabelsSpeedAndFreeze) {
    EditingRig rig;
    EXPECT_TRUE(rig.f().clips.clipSegments().empty());
    EditList list;
    list.segments = {ostrel::EditSegment::make(0, 5, 0.5), ostrel::EditSegment::make(5, 10, 2),
                     ostrel::EditSegment::make(10, 20), ostrel::EditSegment::make(20, 20, 1, true, 1.5)};
    rig.m().setEdits(list);
    const auto cells = rig.f().clips.clipSegments();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].label, "0.5\u00d7");
    EXPECT_DOUBLE_EQ(cells[0].duration, 10);
    EXPECT_EQ(cells[1].label, "2\u00d7");
    EXPECT_DOUBLE_EQ(cells[1].start, 10);
    EXPECT_EQ(cells[2].label, std::nullopt);
    EXPECT_EQ(cells[3].label, "Freeze");
    EXPECT_DOUBLE_EQ(cells[3].duration, 1.5);
}

TEST(CutRange, NeedsAnInOrOutPoint) {
    EditingRig rig;
    refused(rig.m(), rig.f().clips.cutTrimmedRange());
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "Set an In or Out point first (I / O, or drag the trim handles) to cut a range.");
    EXPECT_EQ(rig.m().edits(), std::nullopt);
}

TEST(CutRange, ItemsKeepTheirFramesOnceTheInPointIsCleared) {
    EditingRig rig;
    rig.preview->trimTo(5, 10);
    rig.m().setTitles({titleAt(7, 2)});  // content 7 s: edited 12 s
    refused(rig.m(), rig.f().clips.cutTrimmedRange());
    ASSERT_EQ(rig.cut().segments.size(), 2u);
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 5);
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, 10);
    // The In and Out points are gone; the title still shows over recording 12 s.
    EXPECT_DOUBLE_EQ(rig.preview->trimStartValue, 0);
    EXPECT_DOUBLE_EQ(rig.m().titles()[0].start, 7);
}

TEST(CutRange, LeavesNoSliverOfAClip) {
    EditingRig rig;
    rig.installCut({{0, 10}, {10, 20}});
    rig.preview->trimTo(10.07, 15);
    refused(rig.m(), rig.f().clips.cutTrimmedRange());
    ASSERT_EQ(rig.cut().segments.size(), 2u);
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 10);
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, 15);
}

TEST(CutRange, AnOutPointAloneCutsFromTheStart) {
    EditingRig rig;
    rig.preview->trimTo(0, 10);
    refused(rig.m(), rig.f().clips.cutTrimmedRange());
    ASSERT_EQ(rig.cut().segments.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceStart, 10);
    EXPECT_DOUBLE_EQ(rig.preview->trimStartValue, 0);
}

}  // namespace
}  // namespace nimbalo
