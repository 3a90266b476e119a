// Titles and captions refitted after the output shape changes.
#include <gtest/gtest.h>

#include <memory>

#include "../editing/EditingRig.h"
#include "../editing/loading/LoadFakes.h"
#include "NimbaloApp/direction/Polish.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {
namespace {

using ostrel::OutputAspect;
using ostrel::TrackLane;

// A 30 s recording whose titles measure as one fixed box and whose caption
// band fits only at the top of the frame.
struct ShapeFitRig : EditingRig {
    ShapeFitRig() {
        ostrel::Review::Measures measures;
        measures.titles = std::make_shared<fakes::FixedTitleMeasure>();
        measures.captionLayers = [](const ostrel::CaptionTrack& track, ostrel::Size) {
            ostrel::OverlayLayer band;
            band.y = track.style.position == ostrel::CaptionPosition::top ? 0.14f : 0.99f;
            band.size = 0.05f;
            return std::vector<ostrel::OverlayLayer>{band};
        };
        f().review.measures = measures;
    }
    void give(std::vector<ostrel::Title> titles, bool captions) {
        m().setTitles(std::move(titles));
        if (captions) {
            ostrel::CaptionTrack track;
            track.cues.push_back(ostrel::CaptionCue::make(ostrel::Uuid::random(), 1, 4, "Tap to start"));
            m().setCaptions(track);
        }
        settle();
        m().resetHistory();
    }
    std::string summary() { return f().scans.directedSummary().value_or("<none>"); }
};

ostrel::Title edgeTitle(float x, float y) {
    ostrel::Title t;
    t.text = "Plan your week";
    t.x = x;
    t.y = y;
    t.duration = 30;
    return t;
}

TEST(PolishShapeFit, ABurstOfShapeChangesRefitsOnceForTheLastShape) {
    ShapeFitRig rig;
    rig.give({edgeTitle(0.97f, 0.4f), edgeTitle(0.03f, 0.6f)}, true);
    rig.m().setAspect(OutputAspect::square);
    rig.clock.advance(0.3);
    rig.m().setAspect(OutputAspect::portrait);
    rig.clock.advance(0.69);
    EXPECT_TRUE(rig.m().autoSteps().empty());
    EXPECT_TRUE(rig.f().polish.refitPending());
    rig.clock.advance(0.02);
    ASSERT_EQ(rig.m().autoSteps().size(), 1u);
    EXPECT_EQ(rig.m().autoSteps().back().name, "Fit Text to 9:16");
    EXPECT_EQ(rig.m().undoTitle(), "Undo Fit Text to 9:16");
    EXPECT_EQ(rig.summary(), "Moved 2 titles and the captions clear of the edges for 9:16");
    EXPECT_EQ(rig.f().scans.summaryUndoHelp(), "Put the titles and captions back where they were");
    EXPECT_EQ(rig.m().captions().style.position, ostrel::CaptionPosition::top);
    rig.clock.advance(12.1);
    EXPECT_FALSE(rig.f().scans.directedSummary());
}

TEST(PolishShapeFit, UndoRedoAndTheSameShapeRefitNothing) {
    ShapeFitRig rig;
    rig.give({edgeTitle(0.97f, 0.4f)}, false);
    rig.m().setAspect(OutputAspect::portrait);
    rig.clock.advance(1);
    ASSERT_EQ(rig.m().autoSteps().size(), 1u);
    rig.m().setAspect(OutputAspect::portrait);
    EXPECT_FALSE(rig.f().polish.refitPending());
    while (rig.m().canUndo()) rig.m().undo();
    EXPECT_EQ(rig.m().aspect(), OutputAspect::landscape);
    EXPECT_FALSE(rig.f().polish.refitPending());
    rig.m().redo();
    EXPECT_FALSE(rig.f().polish.refitPending());
    rig.clock.advance(1);
    EXPECT_EQ(rig.m().autoSteps().size(), 1u);
}

TEST(PolishShapeFit, LoadingAProjectOfAnotherShapeRefitsNothing) {
    LoadRig rig;
    rig.preview->loadAnswer = true;
    rig.f().review.measures.titles = std::make_shared<fakes::FixedTitleMeasure>();
    ostrel::ProjectFile file;
    file.aspect = OutputAspect::portrait;
    file.titles = {edgeTitle(0.97f, 0.5f)};
    rig.loading().loadProject(file, ostrel::Footage::single("/clips/a.mov", 30), AppModel::Path("/p/Demo.kestrune"), false,
                              false);
    rig.finish();
    ASSERT_EQ(rig.m().aspect(), OutputAspect::portrait);
    EXPECT_FALSE(rig.f().polish.refitPending());
    rig.clock.advance(1);
    EXPECT_TRUE(rig.m().autoSteps().empty());
    EXPECT_EQ(rig.m().titles(), file.titles);
}

TEST(PolishShapeFit, AnEditNotYetRecordedStaysAStepOfItsOwnBeforeTheRefit) {
    ShapeFitRig rig;
    rig.give({edgeTitle(0.5f, 0.5f)}, false);
    const auto original = rig.m().titles();
    // Moved to the edge, and the shape changed, before the edit was recorded.
    auto title = original;
    title[0].x = 0.97f;
    rig.m().setTitles(title);
    rig.m().setAspect(OutputAspect::portrait);
    rig.f().polish.fitTextToShape();
    EXPECT_NE(rig.m().titles(), title);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Fit Text to 9:16");
    rig.m().undo();
    EXPECT_EQ(rig.m().titles(), title);
    EXPECT_EQ(rig.m().aspect(), OutputAspect::portrait);
    rig.m().undo();
    EXPECT_EQ(rig.m().titles(), original);
    EXPECT_EQ(rig.m().aspect(), OutputAspect::landscape);
}

TEST(PolishShapeFit, CaptionsInALockedOrSwitchedOffLaneNeverMove) {
    for (const bool locked : {true, false}) {
        ShapeFitRig rig;
        rig.give({edgeTitle(0.97f, 0.5f)}, true);
        if (locked)
            rig.m().setLocked(TrackLane::captions, true);
        else
            rig.m().setOff(TrackLane::captions, true);
        const auto captions = rig.m().captions();
        rig.m().setAspect(OutputAspect::portrait);
        rig.clock.advance(1);
        EXPECT_EQ(rig.m().captions(), captions) << locked;
        EXPECT_EQ(rig.summary(), "Moved 1 title clear of the edges for 9:16") << locked;
    }
}

TEST(PolishShapeFit, BothAppStoreShapesAreNamedAlike) {
    for (const auto shape : {OutputAspect::appStore886, OutputAspect::appStore1080}) {
        ShapeFitRig rig;
        rig.give({edgeTitle(0.97f, 0.5f)}, false);
        rig.m().setAspect(shape);
        rig.clock.advance(1);
        EXPECT_EQ(rig.summary(), "Moved 1 title clear of the edges for the App Store shape");
        EXPECT_EQ(rig.m().undoTitle(), "Undo Fit Text to the App Store shape");
    }
}

TEST(PolishShapeFit, ALockedTitlesLaneLeavesOnlyTheCaptionsToMove) {
    ShapeFitRig rig;
    const std::vector<ostrel::Title> titles{edgeTitle(0.97f, 0.5f)};
    rig.give(titles, true);
    rig.m().setLocked(TrackLane::titles, true);
    rig.m().setAspect(OutputAspect::portrait);
    rig.clock.advance(1);
    EXPECT_EQ(rig.m().titles(), titles);
    EXPECT_EQ(rig.summary(), "Moved the captions clear of the edges for 9:16");
}

TEST(PolishShapeFit, NothingToMoveMakesNoStepAndKeepsTheIssues) {
    ShapeFitRig rig;
    rig.give({edgeTitle(0.5f, 0.5f)}, false);
    rig.m().setPolishIssues(std::vector<ostrel::ReviewIssue>{ostrel::ReviewIssue{}});
    rig.m().setAspect(OutputAspect::square);
    rig.clock.advance(1);
    EXPECT_TRUE(rig.m().autoSteps().empty());
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_TRUE(rig.m().polishIssues());
}

TEST(PolishShapeFit, WithoutARecordingNothingRefits) {
    ModelRig rig(false);
    rig.f().review.measures.titles = std::make_shared<fakes::FixedTitleMeasure>();
    rig.m().setTitles({edgeTitle(0.97f, 0.5f)});
    rig.m().setAspect(OutputAspect::portrait);
    rig.clock.advance(1);
    EXPECT_TRUE(rig.m().autoSteps().empty());
    EXPECT_FALSE(rig.f().scans.directedSummary());
}

}  // namespace
}  // namespace nimbalo::test
