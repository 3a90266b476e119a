// Caption bands and checks, moving captions to a position that fits, and the
// device running off the frame's edge.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ReviewCaptions.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;
using K = ReviewIssue::Kind;

namespace {

CaptionTrack captionTrackOf(std::vector<CaptionCue> cues, CaptionPosition position = CaptionPosition::lowerThird) {
    CaptionTrack t;
    t.cues = std::move(cues);
    t.style.position = position;
    return t;
}

CaptionCue spokenCue(double start, double end, std::string text = "Some words") {
    return CaptionCue::make(Uuid::random(), start, end, std::move(text));
}

// A band of y +/- 0.4 size: the first layer's place and the largest size.
Review::CaptionLayers layersAt(double y, double size) {
    return [y, size](const CaptionTrack&, Size) {
        OverlayLayer first, larger;
        first.y = float(y);
        first.size = float(size / 2);
        larger.y = 0.9f;
        larger.size = float(size);
        return std::vector<OverlayLayer>{first, larger};
    };
}

}  // namespace

TEST(ReviewCaptions, BandOfTheTwoLongestCues) {
    std::vector<size_t> drawnCues;
    std::optional<CaptionPosition> drawnAt;
    Size drawnFrame;
    const Review::CaptionLayers spy = [&](const CaptionTrack& t, Size frame) {
        drawnCues.clear();
        for (const auto& c : t.cues) drawnCues.push_back(c.text.size());
        drawnAt = t.style.position;
        drawnFrame = frame;
        return layersAt(0.5, 0.1)(t, frame);
    };
    const CaptionTrack track = captionTrackOf({spokenCue(0, 1, "abc"), spokenCue(1, 2, "abcdef"), spokenCue(2, 3, "ab"), spokenCue(3, 4, "abcdef")});
    const auto band = Review::captionExtent(track, OutputAspect::social, CaptionPosition::top, spy);
    ASSERT_TRUE(band);
    EXPECT_NEAR(band->top, 0.46, 1e-7);
    EXPECT_NEAR(band->bottom, 0.54, 1e-7);
    EXPECT_EQ(drawnCues, (std::vector<size_t>{6, 6}));
    EXPECT_EQ(drawnAt, CaptionPosition::top);
    EXPECT_EQ(drawnFrame, (Size{1080, 1350}));
    Review::captionExtent(track, OutputAspect::social, std::nullopt, spy);
    EXPECT_EQ(drawnAt, CaptionPosition::lowerThird);

    CaptionTrack off = track;
    off.enabled = false;
    EXPECT_FALSE(Review::captionExtent(off, OutputAspect::social, std::nullopt, spy));
    EXPECT_FALSE(Review::captionExtent(captionTrackOf({}), OutputAspect::social, std::nullopt, spy));
    const Review::CaptionLayers nothing = [](const CaptionTrack&, Size) { return std::vector<OverlayLayer>{}; };
    EXPECT_FALSE(Review::captionExtent(track, OutputAspect::social, std::nullopt, nothing));
    EXPECT_FALSE(Review::captionExtent(track, OutputAspect::social, std::nullopt, {}));
}

TEST(ReviewCaptions, SmallCaptionsInEveryShape) {
    CaptionTrack track = captionTrackOf({spokenCue(1, 2)});
    track.style.size = 0.029f;
    for (OutputAspect a : allCases<OutputAspect>()) {
        const auto issues = Review::captionIssues(track, a, 0, OutputAspect::landscape, layersAt(0.5, 0.05));
        ASSERT_EQ(issues.size(), 1u) << rawValue(a);
        EXPECT_EQ(issues[0].kind, K::captionsSmall);
        EXPECT_EQ(issues[0].message, "The captions are too small to read on a phone.");  // never a prefix
        EXPECT_EQ(issues[0].target, (ReviewIssue::Target{ReviewIssue::Target::Kind::captions, {}}));
        EXPECT_EQ(issues[0].aspect, a);
    }
    track.style.size = 0.0295f;
    EXPECT_TRUE(Review::captionIssues(track, OutputAspect::portrait, 0, std::nullopt, layersAt(0.5, 0.05)).empty());
    track.enabled = false;
    track.style.size = 0.01f;
    EXPECT_TRUE(Review::captionIssues(track, OutputAspect::portrait, 0, std::nullopt, layersAt(0.5, 0.05)).empty());
}

TEST(ReviewCaptions, CoveredInNineBySixteenNearTheEdgeElsewhere) {
    const CaptionTrack track = captionTrackOf({spokenCue(1, 2)});
    struct Case {
        OutputAspect aspect;
        double top, bottom;
        std::optional<std::string> message;
    } cases[] = {
        {OutputAspect::portrait, 0.095, 0.2,
         "Exported in 9:16: Reels, TikTok and Shorts cover the top of a 9:16 video, where the captions are."},
        {OutputAspect::portrait, 0.85, 0.95,
         "Exported in 9:16: Reels, TikTok and Shorts cover the bottom of a 9:16 video, where the captions are."},
        {OutputAspect::portrait, 0.098, 0.81,  // the bottom is covered, the message names the top
         "Exported in 9:16: Reels, TikTok and Shorts cover the top of a 9:16 video, where the captions are."},
        {OutputAspect::portrait, 0.1, 0.8, std::nullopt},
        {OutputAspect::landscape, 0.84, 0.94, "The captions are close to the edge of the frame."},
        {OutputAspect::landscape, 0.8, 0.92, std::nullopt},
        {OutputAspect::landscape, 0.05, 0.2, "The captions are close to the edge of the frame."},
        {OutputAspect::social, 0.9, 0.95, "Exported in 4:5: The captions are close to the edge of the frame."},
    };
    for (const auto& c : cases) {
        const double y = (c.top + c.bottom) / 2, size = (c.bottom - c.top) / 0.8;
        const auto issues = Review::captionIssues(track, c.aspect, 0, OutputAspect::landscape, layersAt(y, size));
        if (!c.message) {
            EXPECT_TRUE(issues.empty()) << c.top;
            continue;
        }
        ASSERT_EQ(issues.size(), 1u) << c.top;
        EXPECT_EQ(issues[0].kind, c.aspect == OutputAspect::portrait ? K::captionsCovered : K::captionsNearEdge);
        EXPECT_EQ(issues[0].message, *c.message);
    }
}

TEST(ReviewCaptions, IssueSpanFollowsTheCuesLessTheTrim) {
    CaptionTrack track = captionTrackOf({spokenCue(12, 14), spokenCue(3, 5)});
    track.style.size = 0.02f;
    auto issues = Review::captionIssues(track, OutputAspect::landscape, 4, std::nullopt, layersAt(0.5, 0.05));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].start, 0);
    EXPECT_EQ(issues[0].end, 10);
    // Captions over before the video starts never show.
    issues = Review::captionIssues(track, OutputAspect::landscape, 14, std::nullopt, layersAt(0.5, 0.05));
    EXPECT_TRUE(issues.empty());
    // Blank cues draw no band: only the size counts.
    CaptionTrack blank = captionTrackOf({spokenCue(1, 2, "  ")});
    blank.style.size = 0.02f;
    issues = Review::captionIssues(blank, OutputAspect::portrait, 0, std::nullopt, captionLayersOf(0.5f));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::captionsSmall);
}

TEST(ReviewCaptions, PlaceCaptionsWhereTheyFit) {
    // Positions sit at 0.87 (bottom), 0.76, 0.5 and 0.14 (top); bands 0.2 high.
    const auto layers = captionLayersOf(0.25f);
    const auto at = [](CaptionPosition p) { return captionTrackOf({spokenCue(1, 2)}, p); };

    // In 16:9 the bottom band reaches 0.97: lower third is tried first.
    auto placed = Review::placeCaptions(at(CaptionPosition::bottom), OutputAspect::landscape, layers);
    EXPECT_TRUE(placed.moved);
    EXPECT_EQ(placed.track.style.position, CaptionPosition::lowerThird);
    // In 9:16 the top band 0.04 ... 0.24 sticks out: the middle is tried first.
    placed = Review::placeCaptions(at(CaptionPosition::top), OutputAspect::portrait, layers);
    EXPECT_TRUE(placed.moved);
    EXPECT_EQ(placed.track.style.position, CaptionPosition::middle);
    // In 9:16 the lower third (0.66 ... 0.86) goes to the middle.
    placed = Review::placeCaptions(at(CaptionPosition::lowerThird), OutputAspect::portrait, layers);
    EXPECT_EQ(placed.track.style.position, CaptionPosition::middle);
    // Captions that fit stay; captions that fit nowhere stay too.
    const CaptionTrack middle = at(CaptionPosition::middle);
    placed = Review::placeCaptions(middle, OutputAspect::portrait, layers);
    EXPECT_FALSE(placed.moved);
    EXPECT_EQ(placed.track, middle);
    placed = Review::placeCaptions(at(CaptionPosition::bottom), OutputAspect::portrait, captionLayersOf(0.9f));
    EXPECT_FALSE(placed.moved);
    EXPECT_EQ(placed.track.style.position, CaptionPosition::bottom);
    // Blank cues have no band and stay where they are.
    placed = Review::placeCaptions(captionTrackOf({spokenCue(1, 2, " ")}, CaptionPosition::bottom), OutputAspect::portrait, layers);
    EXPECT_FALSE(placed.moved);
}

TEST(ReviewCaptions, DeviceAtAnEdgeInRuns) {
    const auto at = [](double t, double x) {
        DeviceSample s;
        s.time = t;
        s.bodyBox = {x, 0.2, 0.6, 0.6};
        return s;
    };
    // Samples every 0.25 s at the edge from 2.0 to 2.75 make a span; to 2.5 they do not.
    std::vector<DeviceSample> run;
    for (double t : {1.75, 2.0, 2.25, 2.5, 2.75, 3.0}) run.push_back(at(t, t >= 2 && t <= 2.75 ? -0.05 : 0.2));
    EXPECT_EQ(Review::deviceAtEdge(run, {}), (std::vector<ClosedRange>{{2, 2.75}}));
    run[4] = at(2.75, 0.2);
    EXPECT_TRUE(Review::deviceAtEdge(run, {}).empty());

    // A gap of 0.5 s splits a run; samples in an ignored range are dropped; order does not matter.
    std::vector<DeviceSample> gap{at(3.5, 0.003), at(0, 0.003), at(0.25, 0.003), at(0.5, 0.003), at(0.75, 0.003),
                                  at(1.25, 0.003), at(1.5, 0.003), at(1.75, 0.003), at(2, 0.003)};
    EXPECT_EQ(Review::deviceAtEdge(gap, {}), (std::vector<ClosedRange>{{0, 0.75}, {1.25, 2}}));
    EXPECT_EQ(Review::deviceAtEdge(gap, {{0.5, 0.5}}), (std::vector<ClosedRange>{{1.25, 2}}));
    EXPECT_TRUE(Review::deviceAtEdge({}, {}).empty());

    const auto issues = Review::edgeIssues(gap, OutputAspect::social, OutputAspect::landscape, {});
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].kind, K::deviceAtEdge);
    EXPECT_EQ(issues[0].start, 0);
    EXPECT_EQ(issues[0].end, 0.75);
    EXPECT_FALSE(issues[0].target);
    EXPECT_EQ(issues[0].message,
              "Exported in 4:5: The device just runs off the edge of the frame here, which reads as a mistake: "
              "give it room, or crop it well past the edge.");
    EXPECT_EQ(Review::edgeIssues(gap, OutputAspect::social, OutputAspect::social, {})[1].message.rfind("The device", 0),
              0u);
}
