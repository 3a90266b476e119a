// When something happens in a video, where nothing does, how it ends, the
// cuts inside gestures and the typefaces on screen.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ReviewPacing.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;

namespace {

// A video of `length` s whose picture stands still throughout and where
// nothing happens unless a test adds it.
ReviewInput quietVideo(double length) {
    ReviewInput in(OutputAspect::landscape, CardTiming{length});
    in.stills = std::vector<ClosedRange>{{0, length}};
    in.entrance = false;
    return in;
}

void expectSpans(const std::vector<ClosedRange>& got, const std::vector<ClosedRange>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].lower, want[i].lower, 1e-9) << i;
        EXPECT_NEAR(got[i].upper, want[i].upper, 1e-9) << i;
    }
}

EditList editList(std::vector<EditSegment> segments) {
    EditList e;
    e.segments = std::move(segments);
    return e;
}

}  // namespace

TEST(ReviewPacing, BusyStretchesOfEachKindOfEvent) {
    // Without still stretches the whole video is busy.
    expectSpans(Review::busy(ReviewInput(OutputAspect::landscape, CardTiming{10})), {{0, 10}});

    ReviewInput in = quietVideo(30);
    in.taps = {0.1};                          // 0 ... 1.1, held to the start
    in.moments = {{3, 3.5}};                  // 2.8 ... 4.1
    CameraShot keys = CameraShot::make(CameraMoveKind::keyframes, 5, 4);
    keys.keys = {CameraKeyframe::make(0), CameraKeyframe::make(0.5)};  // 4.6 ... 5.4 and 6.6 ... 7.4
    in.shots = {keys};
    in.titles = {titleAt("Hi", 10, 4)};       // reading 1.2 + 0.3, and the last 0.4 s
    in.captions.cues = {CaptionCue::make(Uuid::random(), 17, 18, "Words")};
    in.trimStart = 1;                         // cues 16 ... 17
    in.folds = {{19, 19.5}};                  // 18.6 ... 20.5
    in.sounds = {{21, 22}};
    expectSpans(Review::busy(in), {{0, 1.1},
                                   {2.8, 4.1},
                                   {4.6, 5.4},
                                   {6.6, 7.4},
                                   {10, 11.5},
                                   {13.6, 14},
                                   {16, 17},
                                   {18.6, 20.5},
                                   {21, 22},
                                   {27.4, 30}});

    // Disabled captions and an entrance.
    in.captions.enabled = false;
    in.entrance = true;
    const auto spans = Review::busy(in);
    ASSERT_EQ(spans.size(), 9u);
    EXPECT_NEAR(spans[0].upper, 1.2, 1e-12);
    EXPECT_NEAR(spans[6].lower, 18.6, 1e-9);
}

TEST(ReviewPacing, GesturesMapThroughTheCutAndTheTrim) {
    ReviewInput in = quietVideo(20);
    in.edits = editList({EditSegment::make(0, 5), EditSegment::make(8, 20)});
    in.trimStart = 1;
    in.gestures = {{9, 10}, {6, 7}};  // edited 6 ... 7, then content 5 ... 6; the second is cut out
    expectSpans(Review::busy(in), {{4.7, 6.6}, {17.4, 20}});
    in.edits.reset();  // without a cut, recording time is edited time
    expectSpans(Review::busy(in), {{4.7, 6.6}, {7.7, 9.6}, {17.4, 20}});
}

TEST(ReviewPacing, DeadStretches) {
    ReviewInput still(OutputAspect::landscape, CardTiming{10});
    still.stills = std::vector<ClosedRange>{{0, 10}};
    expectSpans(Review::deadStretches(still), {{1.2, 7.4}});

    still.stills = std::vector<ClosedRange>{};  // measured, nothing still
    EXPECT_TRUE(Review::deadStretches(still).empty());
    still.stills.reset();  // never measured
    EXPECT_TRUE(Review::deadStretches(still).empty());
    EXPECT_TRUE(Review::deadStretches(quietVideo(4.6)).empty());
    expectSpans(Review::deadStretches(quietVideo(4.7)), {{0, 2.1}});

    // Busy to 1.25 s; a gap of exactly 2.05 s is not dead, of 2.15 s it is.
    ReviewInput gaps = quietVideo(12);
    gaps.taps = {0.25};
    gaps.sounds = {{3.3, 4}, {6.15, 7}};
    expectSpans(Review::deadStretches(gaps), {{4, 6.15}, {7, 9.4}});
}

TEST(ReviewPacing, Ending) {
    ReviewInput in = quietVideo(9);
    in.stills.reset();
    in.taps = {5, 8};
    auto e = Review::ending(in);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->lastChange, 8.6, 1e-12);
    EXPECT_NEAR(e->shortfall, 1.1, 1e-12);

    in.timing = CardTiming{10, 0, 1};
    EXPECT_NEAR(Review::ending(in)->shortfall, 0.1, 1e-12);
    in.exit = true;  // the exit needs its 0.8 s too
    EXPECT_NEAR(Review::ending(in)->shortfall, 0.9, 1e-12);
    in.outroOverApp = true;  // the outro over the app covers all but 0.6 s of itself
    EXPECT_NEAR(Review::ending(in)->shortfall, 0.5, 1e-12);
    in.taps = {1};
    EXPECT_EQ(Review::ending(in)->shortfall, 0);

    // Back over the run of stills that reaches the end.
    ReviewInput runs = quietVideo(10);
    runs.stills = std::vector<ClosedRange>{{7.95, 10}, {6, 8}};
    EXPECT_EQ(Review::ending(runs)->lastChange, 6);
    runs.stills = std::vector<ClosedRange>{{6, 7.8}, {8, 10}};
    EXPECT_EQ(Review::ending(runs)->lastChange, 8);
    runs.stills = std::vector<ClosedRange>{{2, 5}};
    EXPECT_EQ(Review::ending(runs)->lastChange, 10);

    EXPECT_FALSE(Review::ending(quietVideo(3)));
    ReviewInput nothing(OutputAspect::landscape, CardTiming{10});
    EXPECT_FALSE(Review::ending(nothing));
}

TEST(ReviewPacing, GestureCuts) {
    ReviewInput in(OutputAspect::landscape, CardTiming{17.99});
    // Cuts at 5 (a jump from 5 to 8), at 9 (seamless, 0.01 s) and at 12.99 (16 to 20).
    in.edits = editList({EditSegment::make(0, 5), EditSegment::make(8, 12), EditSegment::make(12.01, 16),
                         EditSegment::make(20, 25)});
    in.gestures = {{10, 10.03}, {4.5, 5.5}, {11.9, 12.2}, {19.9, 20.5}};
    const auto cuts = Review::gestureCuts(in);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0], (Review::GestureCut{5, 0, {4.5, 5.5}, true, false}));
    EXPECT_NEAR(cuts[1].at, 12.99, 1e-9);
    EXPECT_EQ(cuts[1].boundary, 2);
    EXPECT_EQ(cuts[1].gesture, (ClosedRange{19.9, 20.5}));
    EXPECT_FALSE(cuts[1].endCut);
    EXPECT_TRUE(cuts[1].startCut);
    EXPECT_EQ(Review::touchesCut(in), 2);

    // A cut within 0.05 s of the start is left alone.
    in.trimStart = 4.96;
    EXPECT_EQ(Review::touchesCut(in), 1);
    in.trimStart = 0;
    // Frozen pieces never count.
    in.edits->segments[1].freeze = true;
    in.edits->segments[1].hold = 4;
    EXPECT_EQ(Review::touchesCut(in), 1);
    in.gestures.clear();
    EXPECT_EQ(Review::touchesCut(in), 0);
    in.gestures = {{4.5, 5.5}};
    in.edits.reset();
    EXPECT_EQ(Review::touchesCut(in), 0);
}

TEST(ReviewPacing, TypefacesMostUsedFirst) {
    ReviewInput in(OutputAspect::landscape, CardTiming{10});
    auto fontTitle = [](std::string font, double start, std::string text = "Words") {
        Title t = titleAt(std::move(text), start, 1);
        t.font = std::move(font);
        return t;
    };
    Title picture = fontTitle("Papyrus", 0);
    picture.image = "logo.png";
    in.titles = {fontTitle("Avenir", 0.5), fontTitle("SF Pro", 3), fontTitle("SF Pro", 1), picture,
                 fontTitle("Courier", 2, " \n"), fontTitle("SF Pro", 4)};
    in.captions.style.font = "Georgia";
    EXPECT_EQ(Review::typefaces(in), (std::vector<std::string>{"SF Pro", "Avenir"}));  // no cues, no caption font
    in.captions.cues = {CaptionCue::make(Uuid::random(), 1, 2, "Hello")};
    EXPECT_EQ(Review::typefaces(in), (std::vector<std::string>{"SF Pro", "Avenir", "Georgia"}));
    in.captions.enabled = false;
    EXPECT_EQ(Review::typefaces(in).size(), 2u);
}
