// The repairs of the pacing, typeface, caption and shape findings: cuts moved
// out of gestures, brief camera moves lengthened, two typefaces kept,
// captions enlarged and placed, text refitted for a shape, dead air cut
// within a budget.
#include <gtest/gtest.h>

#include <limits>

#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/ReviewPacing.h"
#include "OstrelKit/analysis/TitleFixes.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;

namespace {

// A cut of two pieces and the gestures of the recording; content = the cut.
ReviewInput cutInput(std::vector<EditSegment> segments, std::vector<ClosedRange> gestures) {
    EditList edits;
    edits.segments = std::move(segments);
    ReviewInput in(OutputAspect::landscape, CardTiming{edits.duration(), 0, 0});
    in.edits = edits;
    in.gestures = std::move(gestures);
    return in;
}

CameraShot shotAt(CameraMoveKind kind, double start, double duration, ShotTarget target = ShotTarget::camera) {
    CameraShot s = CameraShot::make(kind, start, duration);
    s.target = target;
    return s;
}

Title titleInFont(std::string font, double start) {
    Title t = titleAt("Words", start, 2);
    t.font = std::move(font);
    return t;
}

CaptionTrack captionsIn(std::string font, CaptionPosition position = CaptionPosition::bottom, float size = 0.042f) {
    CaptionTrack t;
    t.cues = {CaptionCue::make(Uuid::random(), 1, 2, "Some words")};
    t.style.font = std::move(font);
    t.style.position = position;
    t.style.size = size;
    return t;
}

// A still screen: busy only where the moments, the entrance and the ending
// room say.
ReviewInput stillInput(double content, std::vector<ClosedRange> moments, bool entrance) {
    ReviewInput in(OutputAspect::landscape, CardTiming{content, 0, 0});
    in.stills = std::vector<ClosedRange>{{0, content}};
    in.moments = std::move(moments);
    in.entrance = entrance;
    return in;
}

}  // namespace

TEST(ReviewFixes, GestureCutsMoveOutOfTheGesture) {
    // The outgoing piece ends at 5 s while a gesture runs on to 7 s.
    auto in = cutInput({EditSegment::make(0, 5), EditSegment::make(8, 12)}, {{4, 7}});
    ASSERT_EQ(Review::gestureCuts(in).size(), 1u);
    auto fix = Review::fixGestureCuts(in, 20);
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->fixed, 1);
    EXPECT_DOUBLE_EQ(fix->edits.segments[0].sourceEnd, 7.25);
    EXPECT_EQ(fix->edits.segments[1], in.edits->segments[1]);

    // Gestures across both ends of the join: one cut fixed, both pieces moved.
    in.gestures = {{4, 7}, {7.5, 9}, {7.2, 7.4}};
    fix = Review::fixGestureCuts(in, 20);
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->fixed, 1);
    EXPECT_DOUBLE_EQ(fix->edits.segments[0].sourceEnd, 7.25);
    EXPECT_DOUBLE_EQ(fix->edits.segments[1].sourceStart, 7.25);
    EXPECT_DOUBLE_EQ(fix->edits.segments[1].sourceEnd, 12);
}

TEST(ReviewFixes, GestureCutsThatCannotMove) {
    // The gesture runs past the recording's end: the trim has no room.
    auto in = cutInput({EditSegment::make(8, 12), EditSegment::make(0, 5)}, {{11, 13}});
    ASSERT_EQ(Review::gestureCuts(in).size(), 1u);
    EXPECT_FALSE(Review::fixGestureCuts(in, 12));
    // A held frame on either side is no gesture cut.
    in = cutInput({EditSegment::make(0, 5), EditSegment::make(5, 5, 1, true, 1), EditSegment::make(8, 12)}, {{4, 9}});
    EXPECT_TRUE(Review::gestureCuts(in).empty());
    EXPECT_FALSE(Review::fixGestureCuts(in, 20));
    // No edit list, nothing to move.
    in.edits.reset();
    EXPECT_FALSE(Review::fixGestureCuts(in, 20));
}

TEST(ReviewFixes, BriefCameraMovesLengthenedUpToTheNext) {
    using K = CameraMoveKind;
    struct Case {
        const char* what;
        std::vector<CameraShot> shots;
        double content;
        double duration;  // of the first shot after the fix
    };
    const Case cases[] = {
        {"next move 1.0 s later", {shotAt(K::zoomToArea, 1, 0.8), shotAt(K::orbit, 2, 3)}, 10, 1.0},
        {"next move 0.82 s later", {shotAt(K::zoomToArea, 1, 0.8), shotAt(K::orbit, 1.82, 3)}, 10, 0.8},
        {"near the end", {shotAt(K::zoomToArea, 9.5, 0.3)}, 10, 0.5},
        {"room to spare", {shotAt(K::pushIn, 1, 0.5)}, 10, 1.2},
        {"a device move is no next move", {shotAt(K::zoomToArea, 1, 0.8), shotAt(K::orbit, 1.5, 3, ShotTarget::device)}, 10, 1.2},
        {"just long enough", {shotAt(K::zoomToArea, 1, 1.19)}, 10, 1.19},
        {"a device move", {shotAt(K::zoomToArea, 1, 0.3, ShotTarget::device)}, 10, 0.3},
        {"a keyframed move", {shotAt(K::keyframes, 1, 0.3)}, 10, 0.3},
    };
    for (const Case& c : cases) {
        const auto fix = Review::fixZooms(c.shots, c.content);
        ASSERT_EQ(fix.shots.size(), c.shots.size());
        EXPECT_NEAR(fix.shots[0].duration, c.duration, 1e-9) << c.what;
        EXPECT_EQ(fix.lengthened, c.duration != c.shots[0].duration ? 1 : 0) << c.what;
        for (size_t i = 1; i < c.shots.size(); ++i) EXPECT_EQ(fix.shots[i], c.shots[i]) << c.what;
    }
}

TEST(ReviewFixes, TypefacesBroughtDownToTwo) {
    // A, A, B with captions in C: keep A and C, B becomes A.
    Title picture = titleInFont("Z", 5);
    picture.image = std::filesystem::path("/tmp/logo.png");
    std::vector<Title> titles{titleInFont("A", 0), titleInFont("A", 1), titleInFont("B", 2), picture};
    auto fix = Review::fixTypefaces(titles, captionsIn("C"));
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->changed, 1);
    EXPECT_EQ(fix->titles[2].font, "A");
    EXPECT_EQ(fix->titles[3].font, "Z");  // picture titles keep theirs
    titles[2].font = "A";
    titles[3] = fix->titles[3];
    EXPECT_EQ(fix->titles, titles);

    // A, B, C and no captions: keep A and B, C becomes A.
    fix = Review::fixTypefaces({titleInFont("A", 0), titleInFont("B", 1), titleInFont("C", 2)}, CaptionTrack{});
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->changed, 1);
    EXPECT_EQ(fix->titles[2].font, "A");
    EXPECT_EQ(fix->titles[1].font, "B");

    // Two typefaces, or captions that never show their third: nothing to do.
    EXPECT_FALSE(Review::fixTypefaces({titleInFont("A", 0), titleInFont("B", 1)}, captionsIn("A")));
    CaptionTrack off = captionsIn("C");
    off.enabled = false;
    EXPECT_FALSE(Review::fixTypefaces({titleInFont("A", 0), titleInFont("B", 1)}, off));
    // A picture and captions: fewer than three typefaces count.
    EXPECT_FALSE(Review::fixTypefaces({picture}, captionsIn("C")));
}

TEST(ReviewFixes, CaptionsEnlargedAndMovedIntoTheSafeArea) {
    const auto layers = captionLayersOf(0.25f);
    // Just under the floor stays; below it is raised to the floor.
    auto fix = Review::fixCaptions(captionsIn("SF Pro", CaptionPosition::middle, 0.0295f), OutputAspect::portrait, layers);
    EXPECT_FALSE(fix.enlarged);
    EXPECT_FALSE(fix.moved);
    EXPECT_EQ(fix.track.style.size, 0.0295f);
    fix = Review::fixCaptions(captionsIn("SF Pro", CaptionPosition::middle, 0.029f), OutputAspect::portrait, layers);
    EXPECT_TRUE(fix.enlarged);
    EXPECT_EQ(fix.track.style.size, Review::captionFloor);

    // At the top of 9:16 the band 0.04 ... 0.24 is under the apps' bar: the middle fits.
    fix = Review::fixCaptions(captionsIn("SF Pro", CaptionPosition::top), OutputAspect::portrait, layers);
    EXPECT_TRUE(fix.moved);
    EXPECT_FALSE(fix.enlarged);
    EXPECT_EQ(fix.track.style.position, CaptionPosition::middle);

    // A track that shows nothing stays as it is, small or not.
    CaptionTrack off = captionsIn("SF Pro", CaptionPosition::top, 0.01f);
    off.enabled = false;
    fix = Review::fixCaptions(off, OutputAspect::portrait, layers);
    EXPECT_EQ(fix.track, off);
    EXPECT_FALSE(fix.enlarged || fix.moved);
}

TEST(ReviewFixes, TextRefittedForAnotherShape) {
    const Review::Measures measures = [] {
        Review::Measures m = boxMeasures({0.2, 0.1});
        m.captionLayers = captionLayersOf(0.25f);
        return m;
    }();
    // Nothing to move: unchanged.
    Review::ShapeFit fit = Review::fitToShape({titleAt("Fine", 1, 2)}, captionsIn("SF Pro", CaptionPosition::middle),
                                              OutputAspect::portrait, {}, measures);
    EXPECT_FALSE(fit.changed());
    EXPECT_EQ(fit.movedTitles, 0);

    // A title in 9:16's top band moves down; one in the scene and a blank one
    // stay; the captions leave the top.
    Title high = titleAt("High", 1, 2, 0.5f, 0.05f);
    Title scene = high;
    scene.id = Uuid::random();
    scene.depth = LayerDepth::scene;
    Title blank = titleAt("  ", 1, 2, 0.5f, 0.05f);
    fit = Review::fitToShape({high, scene, blank}, captionsIn("SF Pro", CaptionPosition::top), OutputAspect::portrait,
                             {}, measures);
    EXPECT_TRUE(fit.changed());
    EXPECT_EQ(fit.movedTitles, 1);
    EXPECT_TRUE(fit.movedCaptions);
    EXPECT_EQ(fit.captions.style.position, CaptionPosition::middle);
    const Rect area = Review::placementArea(OutputAspect::portrait);
    EXPECT_NEAR(fit.titles[0].y, area.y + 0.05, 1e-6);
    EXPECT_EQ(fit.titles[1], scene);
    EXPECT_EQ(fit.titles[2], blank);

    // Without a title measure every title measures nothing and fits.
    Review::Measures none;
    fit = Review::fitToShape({high}, CaptionTrack{}, OutputAspect::portrait, {}, none);
    EXPECT_EQ(fit.movedTitles, 1);  // a point at 0.05 is still above the safe top
    EXPECT_NEAR(fit.titles[0].y, area.y, 1e-6);
}

TEST(ReviewFixes, DeadAirCutWithinABudget) {
    // Dead 0 ... 4: the stretch opens the video, so only 0.25 s is kept before it.
    ReviewInput opening = stillInput(10, {{4.2, 6.9}}, false);
    auto dead = Review::deadStretches(opening);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_NEAR(dead[0].lower, 0, 1e-9);
    EXPECT_NEAR(dead[0].upper, 4, 1e-9);
    auto cuts = Review::deadAirCuts(opening, 10);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_NEAR(cuts[0].lower, 0.25, 1e-9);
    EXPECT_NEAR(cuts[0].upper, 3.75, 1e-9);

    // Dead 3 ... 8 with 2 s to spend: 2 s around the middle of 3.5 ... 7.5.
    ReviewInput middle = stillInput(12, {{1, 2.4}, {8.2, 9}}, true);
    dead = Review::deadStretches(middle);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_NEAR(dead[0].lower, 3, 1e-9);
    EXPECT_NEAR(dead[0].upper, 8, 1e-9);
    cuts = Review::deadAirCuts(middle, 2);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_NEAR(cuts[0].lower, 4.5, 1e-9);
    EXPECT_NEAR(cuts[0].upper, 6.5, 1e-9);

    // A budget of 0.1 s or less cuts nothing.
    EXPECT_TRUE(Review::deadAirCuts(middle, 0.1).empty());
    EXPECT_TRUE(Review::deadAirCuts(middle, 0).empty());

    // Longest first while the budget lasts, then by start.
    ReviewInput two = stillInput(20, {{4.2, 6.9}, {9.2, 9.5}}, false);  // dead 0 ... 4 and 10.1 ... 17.4
    dead = Review::deadStretches(two);
    ASSERT_EQ(dead.size(), 2u);
    cuts = Review::deadAirCuts(two, 7);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NEAR(cuts[1].upper - cuts[1].lower, dead[1].upper - dead[1].lower - 1, 1e-9);  // 6.3 s, all of it
    EXPECT_NEAR(cuts[0].upper - cuts[0].lower, 0.7, 1e-9);                              // the rest
    EXPECT_NEAR(cuts[0].lower + cuts[0].upper, 4, 1e-9);                               // around 2 s
    const double unlimited = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Review::deadAirCuts(two, unlimited).size(), 2u);
}
