// The review's driver: the whole-video checks with their messages, the
// per-item checks for each exported shape, and the order of the list.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ReviewCheck.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;
using K = ReviewIssue::Kind;

namespace {

const Review::Measures kMeasures = boxMeasures({0.02, 0.02});

std::vector<K> kindsOf(const std::vector<ReviewIssue>& issues) {
    std::vector<K> out;
    for (const auto& i : issues) out.push_back(i.kind);
    return out;
}

std::vector<OutputAspect> shapesOf(const std::vector<ReviewIssue>& issues) {
    std::vector<OutputAspect> out;
    for (const auto& i : issues) out.push_back(i.aspect);
    return out;
}

ReviewInput reviewVideo(double length, OutputAspect aspect = OutputAspect::landscape) {
    return ReviewInput(aspect, CardTiming{length});
}

}  // namespace

TEST(ReviewCheck, ABareVideoHasNoIssues) {
    EXPECT_TRUE(Review::check(reviewVideo(10), kMeasures).empty());
    EXPECT_TRUE(Review::check(reviewVideo(10), Review::Measures{}).empty());
}

TEST(ReviewCheck, DeadAirAndTheEnding) {
    ReviewInput still = reviewVideo(10);
    still.stills = std::vector<ClosedRange>{{0, 10}};
    auto issues = Review::check(still, kMeasures);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::deadAir);
    EXPECT_EQ(issues[0].message, "Nothing happens for 6.2 s here.");
    EXPECT_NEAR(issues[0].start, 1.2, 1e-12);
    EXPECT_NEAR(issues[0].end, 7.4, 1e-12);
    EXPECT_FALSE(issues[0].target);

    ReviewInput hurried = reviewVideo(10);
    hurried.taps = {9.5};
    issues = Review::check(hurried, kMeasures);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::shortEnding);
    EXPECT_EQ(issues[0].message,
              "The video ends 0.0 s after the last thing happens; it needs about 1.6 s to land.");
    EXPECT_NEAR(issues[0].start, 10.1, 1e-12);
    EXPECT_EQ(issues[0].end, 10);
    hurried.taps = {7.94};  // short by 0.04: let go
    EXPECT_TRUE(Review::check(hurried, kMeasures).empty());
    hurried.taps = {7.96};
    EXPECT_EQ(Review::check(hurried, kMeasures).size(), 1u);
}

TEST(ReviewCheck, BriefCameraMoves) {
    ReviewInput in = reviewVideo(10);
    const CameraShot zoom = CameraShot::make(CameraMoveKind::zoomToArea, 2, 1);
    in.shots = {zoom,
                CameraShot::make(CameraMoveKind::orbit, 4, 0.5),
                CameraShot::make(CameraMoveKind::zoomToArea, 6, 1.19),
                CameraShot::make(CameraMoveKind::keyframes, 7, 0.5),
                CameraShot::deviceMove(8, 0.5),
                CameraShot::make(CameraMoveKind::zoomToArea, 10, 0.5)};
    const auto issues = Review::check(in, kMeasures);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].message, "This zoom lasts 1.0 s, too short to follow.");
    EXPECT_EQ(issues[0].target, (ReviewIssue::Target{ReviewIssue::Target::Kind::shot, zoom.id}));
    EXPECT_EQ(issues[0].end, 3);
    EXPECT_EQ(issues[1].message, "This camera move lasts 0.5 s, too short to follow.");
}

TEST(ReviewCheck, AppStorePreviewLength) {
    struct Case {
        OutputAspect aspect;
        double total;
        bool flagged;
    } cases[] = {
        {OutputAspect::appStore886, 14.99, true}, {OutputAspect::appStore886, 15, false},
        {OutputAspect::appStore1080, 30, false},  {OutputAspect::appStore1080, 30.01, true},
        {OutputAspect::landscape, 40, false},
    };
    for (const auto& c : cases) {
        const auto issues = Review::check(reviewVideo(c.total, c.aspect), kMeasures);
        EXPECT_EQ(issues.size(), c.flagged ? 1u : 0u) << c.total;
        if (c.flagged) {
            EXPECT_EQ(issues[0].kind, K::previewLength);
        }
    }
    // The cards count: 14 s of video with a 2 s intro card is long enough.
    ReviewInput carded(OutputAspect::appStore886, CardTiming{14, 2, 0});
    EXPECT_TRUE(Review::check(carded, kMeasures).empty());
    ReviewInput shortOne = reviewVideo(14.99, OutputAspect::appStore886);
    EXPECT_EQ(Review::check(shortOne, kMeasures)[0].message,
              "App Store previews must be 15 to 30 seconds long; this one is 15 s.");
    shortOne.timing = CardTiming{9};
    EXPECT_EQ(Review::check(shortOne, kMeasures)[0].message,
              "App Store previews must be 15 to 30 seconds long; this one is 9.0 s.");
    shortOne.canvasExported = false;
    EXPECT_TRUE(Review::check(shortOne, kMeasures).empty());
}

TEST(ReviewCheck, CutsInsideATapOrAGesture) {
    ReviewInput in = reviewVideo(10);
    EditList edits;
    edits.segments = {EditSegment::make(0, 1), EditSegment::make(3, 12)};  // a cut at 1 s
    in.edits = edits;
    in.gestures = {{0.8, 1.05}};
    auto issues = Review::check(in, kMeasures);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::cutMidGesture);
    EXPECT_EQ(issues[0].message, "This cut comes while a finger is on the screen, so the tap is cut short.");
    EXPECT_EQ(issues[0].start, 1);
    EXPECT_EQ(issues[0].end, 1);
    in.gestures = {{0.75, 1.05}};
    issues = Review::check(in, kMeasures);
    EXPECT_EQ(issues[0].message, "This cut comes while a finger is on the screen, so the gesture is cut short.");
}

TEST(ReviewCheck, TooManyTypefaces) {
    ReviewInput in = reviewVideo(10);
    Title avenir = titleAt("Two", 2, 3, 0.5f, 0.7f);
    avenir.font = "Avenir";
    in.titles = {titleAt("One", 1, 3, 0.5f, 0.3f), avenir};
    in.captions.style.font = "Georgia";
    EXPECT_TRUE(Review::check(in, kMeasures).empty());
    in.captions.cues = {CaptionCue::make(Uuid::random(), 1, 2, "Hello")};
    const auto issues = Review::check(in, kMeasures);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message,
              "The words on screen use 3 typefaces (SF Pro, Avenir, Georgia); two at most read as one design.");
    EXPECT_EQ(issues[0].start, 0);
    EXPECT_EQ(issues[0].end, 10);
}

TEST(ReviewCheck, EveryExportedShapeOnceInRawValueOrder) {
    ReviewInput in = reviewVideo(10);
    in.titles = {titleAt("Edge", 1, 3, 0.02f, 0.5f)};  // near the edge in every shape
    in.captions.cues = {CaptionCue::make(Uuid::random(), 1, 2, "Hello")};
    in.captions.style.size = 0.02f;
    in.otherAspects = {OutputAspect::portrait, OutputAspect::landscape, OutputAspect::square, OutputAspect::portrait};
    auto issues = Review::check(in, kMeasures);
    // Small captions once, for the canvas; the title in each shape.
    EXPECT_EQ(kindsOf(issues), (std::vector<K>{K::captionsSmall, K::titleNearEdge, K::titleNearEdge, K::titleNearEdge}));
    EXPECT_EQ(shapesOf(issues), (std::vector<OutputAspect>{OutputAspect::landscape, OutputAspect::landscape,
                                                           OutputAspect::square, OutputAspect::portrait}));
    EXPECT_EQ(issues[2].message.rfind("Exported in 1:1: ", 0), 0u);

    // Without the canvas among the exports, each further shape reports its small captions.
    in.canvasExported = false;
    issues = Review::check(in, kMeasures);
    EXPECT_EQ(kindsOf(issues), (std::vector<K>{K::captionsSmall, K::captionsSmall, K::titleNearEdge, K::titleNearEdge}));
    EXPECT_EQ(shapesOf(issues), (std::vector<OutputAspect>{OutputAspect::square, OutputAspect::portrait,
                                                           OutputAspect::square, OutputAspect::portrait}));

    // A list that only repeats the canvas adds nothing.
    in.canvasExported = true;
    in.otherAspects = {OutputAspect::landscape};
    EXPECT_EQ(Review::check(in, kMeasures).size(), 2u);
}

TEST(ReviewCheck, DeviceSamplesOfEachShape) {
    ReviewInput in = reviewVideo(10);
    in.otherAspects = {OutputAspect::portrait};
    for (double t = 2; t <= 3; t += 0.25) {
        DeviceSample s(t, Rect{0.3, 0.2, 0.4, 0.6}, Rect{-0.02, 0.2, 0.5, 0.6});
        in.device[OutputAspect::portrait].push_back(s);
    }
    auto issues = Review::check(in, kMeasures);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::deviceAtEdge);
    EXPECT_EQ(issues[0].aspect, OutputAspect::portrait);
    EXPECT_EQ(issues[0].message.rfind("Exported in 9:16: The device just runs off", 0), 0u);
    EXPECT_EQ(issues[0].start, 2);
    EXPECT_EQ(issues[0].end, 3);
}

TEST(ReviewCheck, SortedByStartThenKindName) {
    // Dead air from 1.2 s, and captions whose only cue is an instant at 1.2 s.
    ReviewInput in = reviewVideo(10);
    in.stills = std::vector<ClosedRange>{{0, 10}};
    CaptionCue instant;
    instant.start = 1.2;
    instant.end = 1.2;
    instant.text = "Hi";
    in.captions.cues = {instant};
    in.captions.style.size = 0.02f;
    in.callouts = {calloutAt("Tap here", 0.5, 0.2)};  // brief, earlier
    const auto issues = Review::check(in, kMeasures);
    EXPECT_EQ(kindsOf(issues), (std::vector<K>{K::calloutBrief, K::captionsSmall, K::deadAir}));
}
