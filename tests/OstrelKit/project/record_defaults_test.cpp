// The initial values of the scene, crop, blur, recording-map, review and
// simulator records, from the defaults list. Fields without an initial value
// are the maker's business and are not checked.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/analysis/RecordingMap.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/simulator/SimulatorTree.h"

using namespace ostrel;

TEST(RecordDefaults, ScenesCropAndCensors) {
    SceneChoice choice;
    EXPECT_EQ(choice.brightness, 0.9f);
    EXPECT_EQ(choice.mainScreen, std::nullopt);
    SceneOptions options;
    EXPECT_EQ(options.brightness, 0.9f);
    EXPECT_EQ(options.mainScreen, std::nullopt);
    EXPECT_EQ(CropSettings{}, (CropSettings{.top = 0, .bottom = 0, .left = 0, .right = 0}));
    Censor a, b;
    EXPECT_FALSE(a.wholeVideo);
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.id.isNil());
}

TEST(RecordDefaults, RecordingMap) {
    EXPECT_EQ(RecordingMap::Screen{}.title, std::nullopt);
    RecordingMap::Tap tap;
    EXPECT_EQ(tap.control, std::nullopt);
    EXPECT_EQ(tap.area, std::nullopt);
    EXPECT_EQ(tap.opens, std::nullopt);
    EXPECT_EQ(RecordingMap::Span{}.reaches, std::nullopt);
    EXPECT_EQ(RecordingMap::Moment{}.area, std::nullopt);
}

TEST(RecordDefaults, ReviewInputFromAspectAndTiming) {
    ReviewInput in(OutputAspect::portrait, CardTiming{12, 2.5, 3});
    EXPECT_EQ(in.aspect, OutputAspect::portrait);
    EXPECT_EQ(in.timing, (CardTiming{12, 2.5, 3}));
    EXPECT_EQ(in.screen, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(in.screenAspect, 0.46);
    EXPECT_TRUE(in.entrance);
    EXPECT_FALSE(in.exit);
    EXPECT_FALSE(in.outroOverApp);
    EXPECT_TRUE(in.endIsOpen);
    EXPECT_TRUE(in.canvasExported);
    EXPECT_EQ(in.edits, std::nullopt);
    EXPECT_EQ(in.stills, std::nullopt);
    EXPECT_EQ(in.captions, CaptionTrack{});
    EXPECT_EQ(in.trimStart, 0);
    EXPECT_TRUE(in.otherAspects.empty() && in.titles.empty() && in.callouts.empty() && in.shots.empty() &&
                in.taps.empty() && in.gestures.empty() && in.moments.empty() && in.sounds.empty() &&
                in.folds.empty() && in.device.empty());
}

TEST(RecordDefaults, ReviewResults) {
    EXPECT_EQ(ReviewIssue{}.target, std::nullopt);
    EXPECT_EQ(int(ReviewIssue::Kind::closeUpEmpty), 23);

    Review::TitleFixes fixes;
    EXPECT_EQ(fixes.lengthened, 0);
    EXPECT_EQ(fixes.enlarged, 0);
    EXPECT_EQ(fixes.moved, 0);
    EXPECT_EQ(fixes.cleared, 0);
    EXPECT_EQ(fixes.retimed, 0);
    EXPECT_TRUE(fixes.clearedTitles.empty());
    Review::ShapeFit fit;
    EXPECT_EQ(fit.movedTitles, 0);
    EXPECT_FALSE(fit.movedCaptions);
    Review::CalloutFixes callouts;
    EXPECT_EQ(callouts.ended, 0);
    EXPECT_EQ(callouts.lengthened, 0);
    EXPECT_EQ(callouts.moved, 0);
}

TEST(RecordDefaults, Simulator) {
    EXPECT_EQ(SimulatorTree{}.below, 0);
    SimulatorTree::Element element;
    EXPECT_EQ(element.label, std::nullopt);
    EXPECT_EQ(element.value, std::nullopt);
    EXPECT_EQ(element.id, std::nullopt);
    EXPECT_EQ(TapTarget{}.text, std::nullopt);
    EXPECT_EQ(KnownControl{}.label, std::nullopt);
}
