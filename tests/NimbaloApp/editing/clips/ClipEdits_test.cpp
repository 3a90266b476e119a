// Clip edits: transitions, trims, slips, rolls, moves, speed, freeze frames
// and the length of a still picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "NimbaloApp/editing/EditRefusal.h"
#include "../EditingRig.h"
#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {
namespace {

using ostrel::EditList;
using ostrel::TrackLane;
using ostrel::TransitionKind;
using test::EditingRig;

struct TwoClips : EditingRig {
    TwoClips() { installCut({{0, 5}, {5, 10}}); }
};

struct ThreeClips : EditingRig {
    ThreeClips() { installCut({{0, 10}, {10, 20}, {20, 30}}); }
};

TEST(ClipTransitions, NoneIntoTheFirstClipOrWithoutACut) {
    EditingRig rig;
    refused(rig.m(), rig.f().clips.setTransitionAtAllCuts(TransitionKind::slide));
    EXPECT_EQ(rig.beeper.beeps, 1);

    TwoClips two;
    refused(two.m(), two.f().clips.setTransition(TransitionKind::flip, 0));
    EXPECT_EQ(two.beeper.beeps, 1);
    refused(two.m(), two.f().clips.setTransition(TransitionKind::flip, 1));
    EXPECT_EQ(two.f().clips.transition(1), TransitionKind::flip);
    EXPECT_EQ(two.cut().segments[1].transition, TransitionKind::flip);
    two.settle();
    EXPECT_EQ(two.m().undoTitle(), "Undo Transition");
}

TEST(ClipTransitions, AllCutsGetTheKindButNotTheFirstClip) {
    ThreeClips rig;
    refused(rig.m(), rig.f().clips.setTransitionAtAllCuts(TransitionKind::push));
    EXPECT_EQ(rig.cut().segments[0].transition, std::nullopt);
    EXPECT_EQ(rig.cut().segments[1].transition, TransitionKind::push);
    EXPECT_EQ(rig.cut().segments[2].transition, TransitionKind::push);
}

// The paused preview draws a cut's transition as the export does, so it
// is handed the cut with the transition at once.
TEST(ClipTransitions, ThePreviewIsHandedEachTransition) {
    ThreeClips rig;
    refused(rig.m(), rig.f().clips.setTransition(TransitionKind::flip, 1));
    ASSERT_TRUE(rig.preview->edits);
    EXPECT_EQ(rig.preview->edits->segments[1].transition, TransitionKind::flip);
    refused(rig.m(), rig.f().clips.setTransitionAtAllCuts(TransitionKind::push));
    ASSERT_TRUE(rig.preview->edits);
    EXPECT_EQ(rig.preview->edits->segments[2].transition, TransitionKind::push);
    EXPECT_EQ(rig.preview->edits, rig.m().edits());
}

TEST(ClipTrim, EdgesStopAtTheNeighbourAndTheShortestClip) {
    TwoClips rig;
    refused(rig.m(), rig.f().clips.trimClip(0, false, 7));  // past where the second clip's recording starts
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 5);
    EXPECT_EQ(rig.beeper.beeps, 1);  // nothing moved
    refused(rig.m(), rig.f().clips.trimClip(0, false, 0.02));
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 0.1);
    rig.settle();
    EXPECT_EQ(rig.m().undoTitle(), "Undo Clip Trim");
    refused(rig.m(), rig.f().clips.trimClip(0, false, 0.1 + 0.00005));
    EXPECT_EQ(rig.beeper.beeps, 2);
    refused(rig.m(), rig.f().clips.trimClip(5, true, 1));  // no such clip: silently nothing
    EXPECT_EQ(rig.beeper.beeps, 2);
}

TEST(ClipTrim, AFreezeKeepsItsStartAndHoldsAtLeastATenth) {
    EditingRig rig;
    EditList list;
    list.segments = {ostrel::EditSegment::make(0, 5), ostrel::EditSegment::make(5, 5, 1, true, 2),
                     ostrel::EditSegment::make(5, 10)};
    rig.m().setEdits(list);
    refused(rig.m(), rig.f().clips.trimClip(1, true, 5.5));
    EXPECT_EQ(rig.beeper.beeps, 1);
    refused(rig.m(), rig.f().clips.trimClip(1, false, 5.05));
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].hold, 0.1);
}

// The shortest clip is measured as played: a fast clip keeps more of the
// recording when trimmed, rolled or sped up, and no cut leaves a video
// shorter than that.
TEST(ClipTrim, TheShortestClipIsMeasuredAsPlayed) {
    {
        TwoClips rig;
        rig.m().setSelectedClip(0);
        refused(rig.m(), rig.f().clips.setClipSpeed(8));
        refused(rig.m(), rig.f().clips.trimClip(0, false, 0.001));
        EXPECT_NEAR(rig.cut().segments[0].duration(), 0.1, 1e-9);
        refused(rig.m(), rig.f().clips.trimClip(0, true, 0.6));
        EXPECT_NEAR(rig.cut().segments[0].duration(), 0.1, 1e-9);
        EXPECT_DOUBLE_EQ(rig.cut().segments[0].speed, 8);
    }
    {
        TwoClips rig;  // the second clip at 8x: the cut before it rolls only so far
        rig.m().setSelectedClip(1);
        refused(rig.m(), rig.f().clips.setClipSpeed(8));
        refused(rig.m(), rig.f().clips.rollCut(1, 9.95));
        EXPECT_NEAR(rig.cut().segments[1].duration(), 0.1, 1e-6);
    }
    {
        EditingRig rig;  // too short a piece for 8x plays as fast as it can and no faster
        rig.installCut({{0, 0.4}, {0.4, 30}});
        rig.m().setSelectedClip(0);
        refused(rig.m(), rig.f().clips.setClipSpeed(8));
        EXPECT_DOUBLE_EQ(rig.cut().segments[0].speed, 4);
        EXPECT_NEAR(rig.cut().segments[0].duration(), 0.1, 1e-9);
    }
    {
        TwoClips rig;  // In and Out points around all but 0.08 s: nothing cut, no step
        rig.preview->trimStartValue = 0.08;
        rig.preview->trimEndValue = 10;
        rig.settle();
        rig.m().resetHistory();
        const EditList before = rig.cut();
        refused(rig.m(), rig.f().clips.cutTrimmedRange());
        rig.settle();
        EXPECT_EQ(rig.cut(), before);
        EXPECT_FALSE(rig.m().canUndo());
        EXPECT_EQ(rig.beeper.beeps, 1);
    }
}

TEST(ClipSlip, RefusedWhenNoShiftFitsAndWhileTheVideoLaneIsLocked) {
    TwoClips rig;
    refused(rig.m(), rig.f().clips.slip(0, 1));
    refused(rig.m(), rig.f().clips.slip(0, -1));
    EXPECT_EQ(rig.beeper.beeps, 2);
    EXPECT_EQ(rig.f().clips.slipPreview(0, 1), std::nullopt);

    refused(rig.m(), rig.f().clips.slip(1, 3));  // room up to the end of the recording
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, 8);
    EXPECT_EQ(rig.f().clips.slipPreview(1, -1), (AppModel::Range{7, 12}));

    rig.m().setLocked(TrackLane::video, true);
    refused(rig.m(), rig.f().clips.slip(1, -1));
    EXPECT_EQ(rig.beeper.beeps, 3);
    EXPECT_EQ(rig.m().window().timelineNotice(), "Video is locked. Unlock it beside its name on the timeline to change it.");
}

// With the Video lane locked no edit of a clip changes the cut or records a
// step, asked from the features or from the command catalogue (menus, keys,
// the palette and agents run its rows).
TEST(ClipLock, EveryClipEditRefusesWhileTheVideoLaneIsLocked) {
    struct Case {
        const char* name;
        std::function<void(Features&)> edit;
    };
    const auto command = [](CommandId id) { return [id](Features& f) { Commands::get(id).run(f, {}); }; };
    const Case cases[] = {
        {"split", [](Features& f) { refused(f.model, f.clips.splitAtPlayhead()); }},
        {"delete clip", [](Features& f) { refused(f.model, f.clips.deleteClipAtPlayhead()); }},
        {"speed", [](Features& f) { refused(f.model, f.clips.setClipSpeed(2)); }},
        {"freeze frame", [](Features& f) { refused(f.model, f.clips.freezeAtPlayhead(1)); }},
        {"trim start", [](Features& f) { refused(f.model, f.clips.trimClip(1, true, 12)); }},
        {"trim end", [](Features& f) { refused(f.model, f.clips.trimClip(1, false, 18)); }},
        {"move", [](Features& f) { refused(f.model, f.clips.moveClip(0, 3)); }},
        {"cut range", [](Features& f) { refused(f.model, f.clips.cutTrimmedRange()); }},
        {"transition", [](Features& f) { refused(f.model, f.clips.setTransition(TransitionKind::flip, 1)); }},
        {"transitions at all cuts", [](Features& f) { refused(f.model, f.clips.setTransitionAtAllCuts(TransitionKind::push)); }},
        {"slip", [](Features& f) { refused(f.model, f.clips.slip(1, -1)); }},
        {"roll", [](Features& f) { refused(f.model, f.clips.rollCut(1, 8)); }},
        {"entrance and ending",
         [](Features& f) { refused(f.model, f.clips.setEnds(TransitionKind::flip, TransitionKind::push)); }},
        {"In point drag", [](Features& f) { refused(f.model, f.clips.moveTrimBound(6, std::nullopt)); }},
        {"Out point drag", [](Features& f) { refused(f.model, f.clips.moveTrimBound(std::nullopt, 20)); }},
        {"trim pauses", [](Features& f) { f.timing.trimPauses(0.3); }},
        {"Split command", command(CommandId::splitAtPlayhead)},
        {"Delete Clip command", command(CommandId::deleteClipAtPlayhead)},
        {"Cut Out In-Out Range command", command(CommandId::cutInOutRange)},
        {"Freeze Frame command", command(CommandId::freezeFrame)},
    };
    for (const auto& c : cases) {
        ThreeClips rig;
        rig.preview->timeValue = 15;
        rig.preview->trimStartValue = 4;
        rig.preview->trimEndValue = 26;
        rig.f().timing.setPauses(std::vector<ostrel::Pause>{{12, 16}});
        rig.settle();
        rig.m().resetHistory();
        rig.m().setLocked(TrackLane::video, true);
        const EditList before = rig.cut();
        c.edit(rig.f());
        rig.settle();
        EXPECT_EQ(rig.cut(), before) << c.name;
        EXPECT_EQ(rig.preview->trimStartValue, 4) << c.name;
        EXPECT_EQ(rig.preview->trimEndValue, 26) << c.name;
        EXPECT_FALSE(rig.m().canUndo()) << c.name;
        EXPECT_EQ(rig.m().window().timelineNotice(),
                  "Video is locked. Unlock it beside its name on the timeline to change it.")
            << c.name;
    }
}

// A form answers; it says nothing itself. Its refusal is a sentence for the
// person at the window, which the window says (sound and notice) when asked
// to, and which names no argument of an agent's request.
TEST(ClipForms, ARefusalIsASentenceTheWindowSaysWhenAsked) {
    struct Case {
        const char* name;
        std::function<EditStatus(EditingRig&)> form;
        const char* says;  // a phrase of the sentence
    };
    const Case cases[] = {
        {"locked lane",
         [](EditingRig& r) {
             r.m().setLocked(TrackLane::video, true);
             return r.f().clips.trimClip(0, false, 3);
         },
         "Video is locked. Unlock it beside its name"},
        {"In and Out too close", [](EditingRig& r) { return r.f().clips.trim(1, 1.2); }, "at least 0.5 s apart"},
        {"a stretch too short to keep", [](EditingRig& r) { return r.f().clips.keep(EditList::identity(0.05).segments); },
         "at least 0.1 s long"},
        {"a stretch too short to cut", [](EditingRig& r) { return r.f().clips.deleteRange(5, 5.01); },
         "at least 0.05 s long"},
        {"the only clip", [](EditingRig& r) { return r.f().clips.deleteClip(0); }, "nothing to delete"},
    };
    for (const Case& c : cases) {
        EditingRig rig;
        const EditStatus answer = c.form(rig);
        ASSERT_FALSE(answer) << c.name;
        const std::string& sentence = answer.error().message;
        EXPECT_NE(sentence.find(c.says), std::string::npos) << c.name << ": " << sentence;
        // Words of a request's wire: argument names and the agent's own view.
        for (const char* wire : {"_", "[[", "from and to", "the user has to"})
            EXPECT_EQ(sentence.find(wire), std::string::npos) << c.name << ": " << sentence;
        EXPECT_FALSE(rig.m().window().timelineNotice()) << c.name;
        EXPECT_EQ(rig.beeper.beeps, 0) << c.name;
        EXPECT_TRUE(refused(rig.m(), answer)) << c.name;
        EXPECT_EQ(rig.m().window().timelineNotice(), sentence) << c.name;
        EXPECT_EQ(rig.beeper.beeps, 1) << c.name;
    }
}

TEST(ClipRoll, MovesTheCutBetweenTwoClips) {
    ThreeClips rig;
    refused(rig.m(), rig.f().clips.rollCut(0, 3));
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_TRUE(rig.f().clips.canRoll(1));
    refused(rig.m(), rig.f().clips.rollCut(1, 8));
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].sourceEnd, 8);
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].sourceStart, 8);
    refused(rig.m(), rig.f().clips.freezeAtPlayhead(1));  // at 0: before the first clip
    EXPECT_FALSE(rig.f().clips.canRoll(1));
}

TEST(ClipMove, MovesAndSelectsTheClip) {
    ThreeClips rig;
    const auto third = rig.cut().segments[2].id;
    refused(rig.m(), rig.f().clips.moveClip(2, 3));
    refused(rig.m(), rig.f().clips.moveClip(2, 2));
    rig.settle();
    EXPECT_EQ(rig.m().history().size(), 1u);
    refused(rig.m(), rig.f().clips.moveClip(2, 0));
    EXPECT_EQ(rig.cut().segments[0].id, third);
    EXPECT_EQ(rig.m().selectedClip(), 0);
    rig.settle();
    EXPECT_EQ(rig.m().undoTitle(), "Undo Reorder Clips");
}

TEST(ClipSpeed, ClampsToTheRangeAndLabelsTheClip) {
    ThreeClips rig;
    rig.preview->timeValue = 15;
    refused(rig.m(), rig.f().clips.setClipSpeed(20));
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].speed, 8);
    EXPECT_EQ(rig.f().clips.clipSegments()[1].label, "8\u00d7");
    rig.m().setSelectedClip(1);
    EXPECT_EQ(rig.f().clips.speedAtPlayhead(), 8);
    rig.m().setSelectedClip(0);
    refused(rig.m(), rig.f().clips.setClipSpeed(0.01));
    EXPECT_DOUBLE_EQ(rig.cut().segments[0].speed, 0.1);
    EXPECT_EQ(rig.f().clips.clipSegments()[0].label, "0.1\u00d7");
    rig.settle();
    EXPECT_EQ(rig.m().undoTitle(), "Undo Speed Change");
}

TEST(ClipSpeed, NoneOnAFreezeAndOneWithoutACut) {
    EditingRig rig;
    EXPECT_EQ(rig.f().clips.speedAtPlayhead(), 1.0);
    rig.preview->timeValue = 4;
    refused(rig.m(), rig.f().clips.freezeAtPlayhead(0));
    ASSERT_EQ(rig.cut().segments.size(), 3u);
    EXPECT_DOUBLE_EQ(rig.cut().segments[1].hold, 0.1);
    EXPECT_TRUE(rig.cut().segments[1].freeze);
    EXPECT_EQ(rig.f().clips.speedAtPlayhead(), std::nullopt);  // the playhead is on the freeze
    refused(rig.m(), rig.f().clips.setClipSpeed(2));
    EXPECT_EQ(rig.beeper.beeps, 1);
}

TEST(ClipFreeze, LaterItemsMoveByTheHold) {
    EditingRig rig;
    ostrel::Title title;
    title.start = 10;
    rig.m().setTitles({title});
    rig.preview->timeValue = 4;
    refused(rig.m(), rig.f().clips.freezeAtPlayhead(2));
    EXPECT_DOUBLE_EQ(rig.m().titles()[0].start, 12);
    rig.settle();
    EXPECT_EQ(rig.m().undoTitle(), "Undo Freeze Frame");
}

TEST(StillLength, ChangesOnlyAStillsLength) {
    EditingRig rig;
    refused(rig.m(), rig.f().clips.setStillLength(5));  // a video
    EXPECT_DOUBLE_EQ(rig.m().sourceDuration(), 30);

    rig.preview->still = true;
    rig.preview->primaryDurationValue = 3;
    refused(rig.m(), rig.f().clips.setStillLength(3.005));
    EXPECT_DOUBLE_EQ(rig.m().sourceDuration(), 30);

    rig.preview->holdReloads = true;
    refused(rig.m(), rig.f().clips.setStillLength(6));
    EXPECT_DOUBLE_EQ(rig.m().sourceDuration(), 6);
    EXPECT_DOUBLE_EQ(rig.m().footage()->clips[0].duration, 6);
    EXPECT_DOUBLE_EQ(rig.preview->stillDurationValue, 6);
    rig.preview->primaryDurationValue = 5.9;  // the length the preview settled on
    rig.preview->finishReloads();
    EXPECT_DOUBLE_EQ(rig.m().sourceDuration(), 5.9);
    EXPECT_DOUBLE_EQ(rig.m().footage()->clips[0].duration, 5.9);
    rig.settle();
    EXPECT_EQ(rig.m().undoTitle(), "Undo Screenshot Length");
}

TEST(StillLength, ALengthNoPictureIsHeldForIsRefusedWithASentence) {
    EditingRig rig;
    rig.preview->still = true;
    rig.preview->primaryDurationValue = 3;
    struct Case {
        double seconds;
        const char* notice;
    };
    for (const Case c : {Case{1e300, "A screenshot plays for 0.5 to 60 seconds, not 1e+300 s."},
                         Case{3600, "A screenshot plays for 0.5 to 60 seconds, not 3600.0 s."},
                         Case{60.5, "A screenshot plays for 0.5 to 60 seconds, not 60.5 s."},
                         Case{0.25, "A screenshot plays for 0.5 to 60 seconds, not 0.25 s."},
                         Case{-2, "A screenshot plays for 0.5 to 60 seconds, not -2.0 s."},
                         Case{std::numeric_limits<double>::quiet_NaN(),
                              "A screenshot plays for 0.5 to 60 seconds, not that."}}) {
        refused(rig.m(), rig.f().clips.setStillLength(c.seconds));
        EXPECT_EQ(rig.m().window().timelineNotice(), c.notice) << c.seconds;
        EXPECT_DOUBLE_EQ(rig.m().sourceDuration(), 30) << c.seconds;
        EXPECT_EQ(std::count(rig.preview->log.begin(), rig.preview->log.end(), "setStillDuration"), 0) << c.seconds;
    }
    // Its ends are lengths a picture is held for.
    refused(rig.m(), rig.f().clips.setStillLength(60));
    EXPECT_DOUBLE_EQ(rig.preview->stillDurationValue, 60);
}

}  // namespace
}  // namespace nimbalo
