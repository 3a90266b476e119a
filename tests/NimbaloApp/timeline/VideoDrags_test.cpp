// The video row's drags over a model: trim handles, clip edges (trim or
// roll), clip moves and slips, each fixed by its first change.
#include <gtest/gtest.h>

#include "../editing/EditingRig.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/VideoDrags.h"
#include "support/FakeHaptics.h"
#include "support/FakeModifiers.h"

namespace nimbalo {
namespace video_drags_test {

struct DragRig : test::EditingRig {
    AxisPreview axis{*preview};
    fakes::FakeModifiers keys;
    VideoDrags drags{f(), axis, &keys};

    // Three clips of 10 s each, 100 points a second.
    explicit DragRig(std::vector<ostrel::EditSegment> segments = {}) {
        if (segments.empty())
            segments = {ostrel::EditSegment::make(0, 10), ostrel::EditSegment::make(10, 20),
                        ostrel::EditSegment::make(20, 30)};
        ostrel::EditList list;
        list.segments = std::move(segments);
        m().setEdits(list);
        preview->durationValue = list.duration();
        preview->trimStartValue = 0;
        preview->trimEndValue = list.duration();
        settle();
        m().resetHistory();
        drags.setScale(TimelineScale::make(list.duration(), list.duration() * 100));
    }
    videorow::Segs segs() { return f().clips.clipSegments(); }
};

TEST(VideoDrags, APressOnAHandleTrimsThereAndLightsBothHandlesUntilRelease) {
    DragRig rig;
    rig.drags.trimChanged(true, 300);
    EXPECT_EQ(rig.drags.trimming(), true);
    EXPECT_DOUBLE_EQ(rig.preview->trimStartValue, 3);
    EXPECT_DOUBLE_EQ(rig.preview->seeks.back(), 3);
    EXPECT_FALSE(rig.preview->playing);
    rig.drags.trimEnded();
    EXPECT_FALSE(rig.drags.trimming());
}

TEST(VideoDrags, TheEndStopsATenthAfterTheStartWhichStays) {
    DragRig rig;
    rig.drags.trimChanged(true, 300);
    rig.drags.trimEnded();
    rig.drags.trimChanged(false, 800);
    rig.drags.trimChanged(false, 100);  // past the start
    EXPECT_DOUBLE_EQ(rig.preview->trimStartValue, 3);
    EXPECT_NEAR(rig.preview->trimEndValue, 3.1, 1e-9);
    EXPECT_NEAR(rig.preview->seeks.back(), 3.1, 1e-9);
    rig.drags.trimEnded();
    rig.drags.trimChanged(true, 2900);
    EXPECT_NEAR(rig.preview->trimStartValue, 3.0, 1e-9);  // stops 0.1 s before the end
}

TEST(VideoDrags, AnEdgeDragTrimsTheClipOnceAtTheEnd) {
    DragRig rig;
    rig.drags.edgeChanged(0, false, 900);
    ASSERT_TRUE(rig.drags.edgeDrag());
    EXPECT_DOUBLE_EQ(rig.drags.edgeDrag()->time, 9);
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 10);  // nothing yet
    rig.drags.edgeEnded(0, false, 800);
    EXPECT_FALSE(rig.drags.edgeDrag());
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 8);
}

TEST(VideoDrags, AnEdgeTicksOnceEachTimeItCatchesABeat) {
    DragRig rig;
    fakes::FakeHaptics haptics;
    rig.drags.setHaptics(&haptics);
    auto music = ostrel::AudioClip::make("/sounds/Theme.m4a", ostrel::AudioLane::music, 0);
    music.duration = 30;
    rig.m().updateAudio([&](auto& a) { a.clips.push_back(music); });
    rig.f().timing.setBeatGrids({{music.url, ostrel::BeatGrid{120, {5, 9}, {5}, {}, {}, {}}}});
    rig.drags.edgeChanged(0, false, 850);  // 50 points from the beat at 9 s
    EXPECT_EQ(haptics.ticks, 0);
    rig.drags.edgeChanged(0, false, 896);
    ASSERT_DOUBLE_EQ(rig.drags.edgeDrag()->time, 9);
    EXPECT_EQ(haptics.ticks, 1);
    rig.drags.edgeChanged(0, false, 903);  // still on it
    EXPECT_EQ(haptics.ticks, 1);
    rig.drags.edgeChanged(0, false, 950);
    rig.drags.edgeChanged(0, false, 905);  // caught anew
    EXPECT_EQ(haptics.ticks, 2);
    rig.drags.edgeEnded(0, false, 905);
    rig.drags.edgeChanged(1, true, 504);  // a new drag that starts on a beat ticks at once
    EXPECT_EQ(haptics.ticks, 3);
}

TEST(VideoDrags, OptionAtTheFirstChangeRollsTheCutAndLaterOptionKeepsATrim) {
    DragRig rig;
    rig.keys.holdOption(true);
    rig.drags.edgeChanged(1, true, 1200);
    ASSERT_TRUE(rig.drags.rollDrag());
    EXPECT_EQ(rig.drags.rollDrag()->cut, 1);
    EXPECT_FALSE(rig.drags.edgeDrag());
    rig.keys.holdOption(false);  // the mode stays
    rig.drags.edgeChanged(1, true, 1300);
    EXPECT_DOUBLE_EQ(rig.drags.rollDrag()->time, 13);
    rig.drags.edgeEnded(1, true, 1300);
    EXPECT_FALSE(rig.drags.rollDrag());
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 13);
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, 13);
    EXPECT_DOUBLE_EQ(rig.cut().duration(), 30);

    // Option pressed only after the drag began: a trim.
    rig.drags.edgeChanged(2, true, 2100);
    rig.keys.holdOption(true);
    rig.drags.edgeChanged(2, true, 2200);
    EXPECT_TRUE(rig.drags.edgeDrag());
    EXPECT_FALSE(rig.drags.rollDrag());
}

TEST(VideoDrags, NextToAFrozenClipOptionTrims) {
    DragRig rig({ostrel::EditSegment::make(0, 10), ostrel::EditSegment::make(10, 10, 1, true, 2),
                 ostrel::EditSegment::make(10, 20)});
    rig.keys.holdOption(true);
    rig.drags.edgeChanged(2, true, 1300);
    EXPECT_TRUE(rig.drags.edgeDrag());
    EXPECT_FALSE(rig.drags.rollDrag());
}

TEST(VideoDrags, AClipDroppedPastTheLastMiddleGoesLastAndStaysSelected) {
    DragRig rig;
    const auto first = rig.cut().segments[0].id;
    rig.drags.clipChanged(0, 500, 0, rig.segs());
    ASSERT_TRUE(rig.drags.moveDrag());
    rig.drags.clipChanged(0, 2600, 2100, rig.segs());
    EXPECT_EQ(rig.drags.moveDrag()->x, 2600);
    rig.drags.clipEnded(0, 2600, rig.segs());
    EXPECT_FALSE(rig.drags.moveDrag());
    EXPECT_EQ(rig.cut().segments[2].id, first);
    EXPECT_EQ(rig.m().selectedClip(), 2);
}

TEST(VideoDrags, ADropIntoTheClipsOwnSlotChangesNothing) {
    DragRig rig;
    const auto before = rig.cut();
    rig.drags.clipChanged(0, 1000, 500, rig.segs());
    rig.drags.clipEnded(0, 1000, rig.segs());  // slot 1
    EXPECT_EQ(rig.cut(), before);
    rig.settle();
    EXPECT_FALSE(rig.m().canUndo());
}

TEST(VideoDrags, ASlipMovesTheSourceByTheClipsSpeed) {
    struct Case {
        bool slipTool;
        bool option;
        double dx;
        double sourceStart;
    };
    // A 2× clip of source 10…20 with room either side, 100 points a second:
    // 50 points is 1 s of source.
    for (const Case c : {Case{true, false, 50, 9}, Case{false, true, 50, 9}, Case{true, false, -50, 11}}) {
        DragRig rig({ostrel::EditSegment::make(0, 5), ostrel::EditSegment::make(10, 20, 2),
                     ostrel::EditSegment::make(25, 30)});
        if (c.slipTool) rig.m().window().setTimelineTool(TimelineTool::slip);
        rig.keys.holdOption(c.option);
        rig.drags.clipChanged(1, 1200, c.dx / 2, rig.segs());
        ASSERT_TRUE(rig.drags.slipDrag());
        rig.keys.holdOption(false);
        rig.drags.clipChanged(1, 1200, c.dx, rig.segs());
        EXPECT_DOUBLE_EQ(rig.drags.slipDrag()->dx, c.dx);
        rig.drags.clipEnded(1, 1200, rig.segs());
        EXPECT_FALSE(rig.drags.slipDrag());
        EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, c.sourceStart) << c.dx;
        EXPECT_EQ(rig.cut().segments[1].speed, 2);
    }
}

TEST(VideoDrags, AFrozenClipAlwaysMovesAndAMoveStaysAMove) {
    DragRig rig({ostrel::EditSegment::make(0, 10), ostrel::EditSegment::make(10, 10, 1, true, 2),
                 ostrel::EditSegment::make(10, 20)});
    rig.m().window().setTimelineTool(TimelineTool::slip);
    rig.drags.clipChanged(1, 1100, 10, rig.segs());
    EXPECT_TRUE(rig.drags.moveDrag());
    EXPECT_FALSE(rig.drags.slipDrag());
    rig.drags.clipEnded(1, 1100, rig.segs());

    rig.m().window().setTimelineTool(TimelineTool::select);
    rig.drags.clipChanged(0, 500, 10, rig.segs());
    rig.keys.holdOption(true);
    rig.drags.clipChanged(0, 600, 100, rig.segs());
    EXPECT_TRUE(rig.drags.moveDrag());
    EXPECT_FALSE(rig.drags.slipDrag());
}

}  // namespace video_drags_test
}  // namespace nimbalo
