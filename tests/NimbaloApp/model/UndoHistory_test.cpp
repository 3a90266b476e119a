// The snapshot history: the settle timer, the cap, undo and redo around
// pending edits, restores that record nothing, folding, and the edited state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ModelTestKit.h"

namespace nimbalo {
namespace {

using test::ModelRig;

void edit(AppModel& m, double offset) { m.setOuterVideoOffset(offset); }

TEST(UndoHistory, EditsCloserThanTheSettleTimeBecomeOneStepAfterTheLast) {
    ModelRig r;
    ASSERT_EQ(r.m().history().size(), 1u);
    for (int k = 1; k <= 3; ++k) {
        edit(r.m(), k);
        r.clock.advance(0.2);
    }
    // The third edit came 0.2 s ago: its step is due 0.25 s from now.
    r.clock.advance(0.24);
    EXPECT_EQ(r.m().history().size(), 1u);
    r.clock.advance(0.02);
    ASSERT_EQ(r.m().history().size(), 2u);
    EXPECT_EQ(r.m().history()[1].outerVideoOffset, 3);
    EXPECT_EQ(r.m().revision(), 1);
    // Nothing new: the watch stays quiet.
    r.clock.advance(2);
    EXPECT_EQ(r.m().history().size(), 2u);
}

TEST(UndoHistory, KeepsTheNewest200StepsAndUndoesDownToTheOldestKept) {
    ModelRig r;
    for (int k = 1; k <= 250; ++k) {
        edit(r.m(), k);
        r.m().checkpoint();
    }
    EXPECT_EQ(r.m().history().size(), 200u);
    EXPECT_EQ(r.m().historyIndex(), 199);
    EXPECT_EQ(r.m().historyPosition(), 250);
    for (int k = 0; k < 199; ++k) r.m().undo();
    EXPECT_EQ(r.m().historyIndex(), 0);
    EXPECT_EQ(r.m().outerVideoOffset(), 51);
    EXPECT_FALSE(r.m().canUndo());
    r.m().undo();
    EXPECT_EQ(r.m().outerVideoOffset(), 51);
    EXPECT_EQ(r.m().revision(), 250 + 199);
}

TEST(UndoHistory, UndoTakesBackAPendingEditAsItsOwnStepAndRedoAfterAnEditDoesNothing) {
    ModelRig r;
    edit(r.m(), 1);
    r.m().checkpoint();
    edit(r.m(), 2);  // not yet recorded
    r.m().undo();
    EXPECT_EQ(r.m().outerVideoOffset(), 1);
    EXPECT_TRUE(r.m().canRedo());
    r.settle();
    edit(r.m(), 5);
    r.m().redo();
    EXPECT_EQ(r.m().outerVideoOffset(), 5);
    EXPECT_FALSE(r.m().canRedo());
    EXPECT_EQ(r.m().history().size(), 3u);
}

// An edit in the quiet time after an undo is the user's: it drops the redo
// step and is a step of its own, whether the watch or a redo comes first,
// and whether the undo's reload is still on its way.
TEST(UndoHistory, AnEditSoonAfterUndoIsItsOwnStep) {
    struct Case {
        const char* what;
        bool holdReload;
        bool redo;
    };
    const Case cases[] = {
        {"the watch records it", false, false},
        {"a redo records it", false, true},
        {"the watch records it while the reload waits", true, false},
        {"a redo records it while the reload waits", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelRig r;
        r.m().setEdits(ostrel::EditList{{ostrel::EditSegment::make(0, 4), ostrel::EditSegment::make(4, 10)}, {}});
        r.preview->trimTo(1, 8);
        r.m().checkpoint();
        r.preview->holdReloads = c.holdReload;
        r.m().undo();
        r.clock.advance(0.1);
        edit(r.m(), 5);
        if (c.redo) {
            r.clock.advance(0.1);
            r.m().redo();
        } else {
            r.clock.advance(0.5);
        }
        ASSERT_EQ(r.m().history().size(), 2u);
        EXPECT_EQ(r.m().historyIndex(), 1);
        EXPECT_FALSE(r.m().canRedo());
        EXPECT_EQ(r.m().outerVideoOffset(), 5);
        EXPECT_FALSE(r.m().edits());
        // The step holds the undone state's trim, which the late part then sets.
        EXPECT_EQ(r.m().history()[1].trim, (Trim{0, std::nullopt}));
        EXPECT_EQ(r.m().history()[1].outerVideoOffset, 5);
        r.preview->finishReloads();
        r.clock.advance(2);
        EXPECT_EQ(r.m().history().size(), 2u);
        EXPECT_EQ(r.m().snapshot(), r.m().history()[1]);
        r.m().undo();
        EXPECT_EQ(r.m().outerVideoOffset(), 0);
    }
}

TEST(UndoHistory, ATrimSoonAfterUndoIsAStepButTheUndosOwnWritesAreNot) {
    ModelRig r;
    r.m().setEdits(ostrel::EditList{{ostrel::EditSegment::make(0, 4), ostrel::EditSegment::make(4, 10)}, {}});
    r.preview->trimTo(1, 8);
    edit(r.m(), 1);
    r.m().checkpoint();
    edit(r.m(), 2);
    r.m().checkpoint();
    // Undo, undo and redo in quick turns while the reloads wait: the preview's
    // old trim is no edit, so nothing is recorded and the redo step stays.
    r.preview->holdReloads = true;
    r.m().undo();
    r.clock.advance(0.1);
    r.m().undo();
    r.clock.advance(0.1);
    r.m().redo();
    r.clock.advance(0.5);
    r.preview->finishReloads();
    r.clock.advance(0.3);
    EXPECT_EQ(r.m().history().size(), 3u);
    EXPECT_EQ(r.m().historyIndex(), 1);
    EXPECT_TRUE(r.m().canRedo());
    EXPECT_EQ(r.m().snapshot(), r.m().history()[1]);
    // A trim in the preview is the user's, however soon it comes.
    r.preview->trimTo(2, 7);
    r.clock.advance(0.1);
    r.m().redo();
    EXPECT_EQ(r.m().history().size(), 3u);
    EXPECT_EQ(r.m().historyIndex(), 2);
    EXPECT_EQ(r.m().history()[2].trim, (Trim{2, 7}));
    EXPECT_EQ(r.m().outerVideoOffset(), 1);
    EXPECT_FALSE(r.m().canRedo());
}

TEST(UndoHistory, RestorePushesEveryFieldAndRecordsNothingUntilLateAfterItsReload) {
    ModelRig r;
    r.m().setEdits(ostrel::EditList{{ostrel::EditSegment::make(0, 4), ostrel::EditSegment::make(4, 10)}, {}});
    r.preview->trimTo(1, 8);
    r.m().checkpoint();
    ASSERT_EQ(r.m().history().size(), 2u);
    r.preview->holdReloads = true;
    r.pushes.clear();
    r.preview->log.clear();

    r.m().undo();
    // Every project field reached the preview, in order, changed or not.
    const std::vector<ModelField> order{
        ModelField::motion, ModelField::aspect, ModelField::backgroundMode, ModelField::color1,
        ModelField::color2, ModelField::backgroundImage, ModelField::backgroundVideo,
        ModelField::environmentImage, ModelField::scene, ModelField::style, ModelField::audio,
        ModelField::titles, ModelField::callouts, ModelField::cards, ModelField::shots, ModelField::crop,
        ModelField::censors, ModelField::touches, ModelField::extraTracks, ModelField::primaryPlacement,
        ModelField::primaryVisibleEnd, ModelField::rotationMarkers, ModelField::foldMarkers,
        ModelField::outerVideo, ModelField::outerVideoOffset, ModelField::captions, ModelField::offLanes,
    };
    ASSERT_GE(r.pushes.size(), order.size());
    EXPECT_EQ(std::vector<ModelField>(r.pushes.begin(), r.pushes.begin() + ptrdiff_t(order.size())),
              order);
    // The cut is reloaded as the identity cut; the late part waits for it.
    EXPECT_EQ(r.preview->log.back(), "loadCut");
    EXPECT_TRUE(r.m().restoring());
    r.clock.advance(5);
    EXPECT_TRUE(r.m().restoring());

    r.preview->finishReloads();
    EXPECT_EQ(r.preview->log.back(), "setTrim");
    EXPECT_EQ(r.preview->trimStartValue, 0);
    EXPECT_EQ(r.preview->trimEndValue, 10);
    // The trim it set wakes the watch; the step that would follow is dropped.
    r.clock.advance(0.59);
    EXPECT_TRUE(r.m().restoring());
    r.clock.advance(0.02);
    EXPECT_FALSE(r.m().restoring());
    r.clock.advance(2);
    EXPECT_EQ(r.m().history().size(), 2u);
    EXPECT_EQ(r.m().historyIndex(), 0);
    EXPECT_EQ(r.m().snapshot(), r.m().history()[0]);

    // After the quiet time, edits are recorded again.
    edit(r.m(), 3);
    r.settle();
    EXPECT_EQ(r.m().history().size(), 2u);
    EXPECT_EQ(r.m().historyIndex(), 1);
    EXPECT_EQ(r.m().history()[1].outerVideoOffset, 3);
}

TEST(UndoHistory, ANewerRestoreMakesTheOlderOnesLatePartDoNothing) {
    ModelRig r;
    r.m().setEdits(ostrel::EditList::identity(10));
    r.preview->trimTo(2, 9);
    r.m().checkpoint();
    r.preview->holdReloads = true;
    const Snapshot first = r.m().history()[0];
    r.preview->log.clear();
    r.m().undo();  // waits for its reload
    r.m().restore(first);  // nothing to reload: its late part runs at once
    r.preview->finishReloads();
    // Only the newer restore's late part set the trim.
    EXPECT_EQ(std::count(r.preview->log.begin(), r.preview->log.end(), "setTrim"), 1);
    r.clock.advance(0.61);
    EXPECT_FALSE(r.m().restoring());
}

TEST(UndoHistory, EditedStateFollowsSaveUndoAndRedo) {
    ModelRig bare(false);
    edit(bare.m(), 1);
    bare.m().checkpoint();
    EXPECT_FALSE(bare.m().isEdited());  // no footage: never edited

    ModelRig r;
    test::RecordingDocument doc;
    r.m().setDocument(&doc);
    EXPECT_FALSE(r.m().isEdited());
    edit(r.m(), 1);
    EXPECT_TRUE(r.m().isEdited());  // pending, not yet a step
    r.m().checkpoint();
    r.m().didSave("/projects/Demo.kestrune");
    EXPECT_FALSE(r.m().isEdited());
    EXPECT_EQ(r.m().fileName(), "Demo");
    r.m().undo();
    EXPECT_TRUE(r.m().isEdited());
    r.m().redo();
    EXPECT_FALSE(r.m().isEdited());  // back to what was saved
    edit(r.m(), 2);
    EXPECT_TRUE(r.m().isEdited());
    EXPECT_EQ(doc.changes, 3);  // one step, one undo, one redo
    EXPECT_EQ(doc.refreshes, 3);
    edit(r.m(), 1);
    r.m().setHasRecoveredChanges(true);
    EXPECT_TRUE(r.m().isEdited());
}

TEST(UndoHistory, ACompoundOperationFoldsIntoOneStepOrNoneAndDropsTheRedoSteps) {
    ModelRig r;
    edit(r.m(), 1);
    r.m().checkpoint();
    r.m().undo();
    r.settle();
    ASSERT_TRUE(r.m().canRedo());

    const int64_t start = r.m().historyPosition();
    edit(r.m(), 7);
    r.m().checkpoint();
    edit(r.m(), 0);  // back where it began
    const int64_t revision = r.m().revision();
    EXPECT_FALSE(r.m().endOneStep(start));
    EXPECT_FALSE(r.m().canRedo());
    EXPECT_EQ(r.m().history().size(), 1u);
    EXPECT_GT(r.m().revision(), revision);  // steps left the history

    edit(r.m(), 2);
    r.m().checkpoint();
    edit(r.m(), 3);
    r.m().checkpoint();
    auto ends = r.m().endOneStep(start);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->from.outerVideoOffset, 0);
    EXPECT_EQ(ends->to.outerVideoOffset, 3);
    EXPECT_EQ(r.m().history().size(), 2u);
    EXPECT_FALSE(r.m().endOneStep(-1));
    EXPECT_FALSE(r.m().endOneStep(99));
}

TEST(UndoHistory, ACompoundOperationOnAFullHistoryStillReportsItsEnds) {
    ModelRig r;
    for (int k = 1; k <= 205; ++k) {
        edit(r.m(), k);
        r.m().checkpoint();
    }
    const int64_t start = r.m().historyPosition();
    for (int k = 0; k < 3; ++k) {
        edit(r.m(), 1000 + k);
        r.m().checkpoint();
    }
    auto ends = r.m().endOneStep(start);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->from.outerVideoOffset, 205);
    EXPECT_EQ(ends->to.outerVideoOffset, 1002);
    // The three steps inside it dropped three old entries; the fold left one.
    EXPECT_EQ(r.m().history().size(), 198u);
    r.m().undo();
    EXPECT_EQ(r.m().outerVideoOffset(), 205);
}

TEST(UndoHistory, TrimsCompareWithinHalfAHundredthAndAnEndAtTheCloseIsNone) {
    ModelRig r;
    r.preview->trimTo(0, 9.995);
    EXPECT_FALSE(r.m().snapshot().trim.end);
    r.preview->trimTo(0.004, 9.995);
    EXPECT_EQ(r.m().snapshot(), r.m().history()[0]);
    r.preview->trimTo(1, 8);
    EXPECT_EQ(r.m().snapshot().trim, (Trim{1.004, 7.996}));
    EXPECT_NE(r.m().snapshot().trim, (Trim{1, std::nullopt}));
}

TEST(UndoHistory, ANumberThatIsNotFiniteNeverBecomesAStep) {
    ModelRig r;
    auto style = r.m().style();
    style.glow = std::numeric_limits<float>::quiet_NaN();
    r.m().setStyle(style);
    EXPECT_EQ(r.m().snapshot().nonFiniteField(), "style.glow");
    r.settle();
    r.m().checkpoint();
    EXPECT_EQ(r.m().history().size(), 1u);
    EXPECT_EQ(r.m().revision(), 0);
    Snapshot bad = r.m().history()[0];
    bad.outerVideoOffset = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(r.m().restore(bad));
}

TEST(UndoHistory, AmendingAndFoldingTheTrimTouchOnlyTheCurrentStep) {
    ModelRig r;
    r.m().amendLastStep();  // the first entry is never amended
    EXPECT_EQ(r.m().history().size(), 1u);

    edit(r.m(), 1);
    r.m().checkpoint();
    const int64_t revision = r.m().revision();
    edit(r.m(), 2);
    r.m().amendLastStep();
    EXPECT_EQ(r.m().history()[1].outerVideoOffset, 2);
    r.preview->trimTo(1.5, 10);
    r.m().foldTrimIntoLastStep();
    EXPECT_EQ(r.m().history()[1].trim, (Trim{1.5, std::nullopt}));
    EXPECT_EQ(r.m().revision(), revision);
    r.settle();
    EXPECT_EQ(r.m().history().size(), 2u);
}

TEST(UndoHistory, SameFootageComparesTheFilesOnly) {
    ModelRig r;
    ostrel::Footage other = ostrel::Footage::single("/clips/Take 3.mov", 4);
    other.clips[0].sourceIn = 2;
    EXPECT_TRUE(r.m().sameFootage(other));
    other.clips.push_back({"/clips/b.mov", 1, 0});
    EXPECT_FALSE(r.m().sameFootage(other));
    ModelRig bare(false);
    EXPECT_FALSE(bare.m().sameFootage(ostrel::Footage{}));
}

TEST(UndoHistory, SnapshotsShareWhatTheyDidNotChange) {
    ModelRig r;
    edit(r.m(), 1);
    r.m().checkpoint();
    const auto& h = r.m().history();
    EXPECT_TRUE(h[0].style.sharesWith(h[1].style));
    EXPECT_TRUE(h[0].titles.sharesWith(h[1].titles));
}

}  // namespace
}  // namespace nimbalo

namespace nimbalo {
namespace {

TEST(UndoHistory, RestoringAScreenshotLengthRebuildsItsFootage) {
    test::ModelRig r(false);
    r.preview->still = true;
    r.m().setFootage(ostrel::Footage::single("/shots/home.png", 3));
    r.m().setSourceDuration(3);
    r.m().checkpoint();
    r.preview->setStillDuration(5);
    r.m().setFootage(ostrel::Footage::single("/shots/home.png", 5));
    r.m().checkpoint();
    ASSERT_EQ(r.m().history().size(), 3u);
    EXPECT_EQ(r.m().undoTitle(), "Undo Screenshot Length");
    r.m().undo();
    EXPECT_EQ(r.preview->stillDurationValue, 3);
    ASSERT_TRUE(r.m().footage());
    EXPECT_EQ(r.m().footage()->clips[0].duration, 3);
    EXPECT_EQ(r.m().sourceDuration(), 3);
}

}  // namespace
}  // namespace nimbalo
