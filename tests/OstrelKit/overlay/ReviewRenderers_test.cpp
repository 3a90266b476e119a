// The review measured by the real renderers: caption bands from drawn
// caption layers, title boxes from the title renderer, label places from the
// callout renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/ReviewRenderers.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "support/GuiApp.h"

using namespace ostrel;

namespace {

class ReviewRenderersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    const Review::Measures measures = Review::renderers();
};

CaptionTrack spokenTrack(CaptionPosition position, float size = CaptionStyle{}.size) {
    CaptionTrack track;
    track.style.position = position;
    track.style.size = size;
    track.cues = {CaptionCue::make(Uuid::random(), 1, 2, "Short"),
                  CaptionCue::make(Uuid::random(), 2, 3, "A somewhat longer line"),
                  CaptionCue::make(Uuid::random(), 3, 4, "The longest line of all of them")};
    return track;
}

}  // namespace

TEST_F(ReviewRenderersTest, CaptionBandFromTheDrawnLayers) {
    const CaptionTrack track = spokenTrack(CaptionPosition::lowerThird);
    const auto band = Review::captionExtent(track, OutputAspect::landscape, std::nullopt, measures.captionLayers);
    ASSERT_TRUE(band);
    // The two longest cues, drawn in the review frame.
    CaptionTrack longest = track;
    longest.cues = {track.cues[2], track.cues[1]};
    const auto layers = CaptionRenderer::layers(longest, 1920, 1080, 0);
    ASSERT_FALSE(layers.empty());
    float size = 0;
    for (const auto& l : layers) size = std::max(size, l.size);
    EXPECT_NEAR(band->top, layers[0].y - 0.4 * size, 1e-9);
    EXPECT_NEAR(band->bottom, layers[0].y + 0.4 * size, 1e-9);
    EXPECT_GT(size, 0.02f);
    EXPECT_LT(band->top, captionY(CaptionPosition::lowerThird));
    EXPECT_GT(band->bottom, captionY(CaptionPosition::lowerThird));

    // Large captions at the top of a 9:16 frame lie under the apps' interface.
    const CaptionTrack large = spokenTrack(CaptionPosition::top, 0.08f);
    const auto top = Review::captionExtent(large, OutputAspect::portrait, std::nullopt, measures.captionLayers);
    ASSERT_TRUE(top);
    EXPECT_LT(top->top, 0.096);
    const auto issues =
        Review::captionIssues(large, OutputAspect::portrait, 0, OutputAspect::portrait, measures.captionLayers);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message, "Reels, TikTok and Shorts cover the top of a 9:16 video, where the captions are.");
    // Moved, they fit in the middle.
    const auto placed = Review::placeCaptions(large, OutputAspect::portrait, measures.captionLayers);
    EXPECT_TRUE(placed.moved);
    EXPECT_EQ(placed.track.style.position, CaptionPosition::middle);

    CaptionTrack off = track;
    off.enabled = false;
    EXPECT_FALSE(Review::captionExtent(off, OutputAspect::landscape, std::nullopt, measures.captionLayers));
    CaptionTrack blank = track;
    for (auto& c : blank.cues) c.text = " \n ";
    EXPECT_FALSE(Review::captionExtent(blank, OutputAspect::landscape, std::nullopt, measures.captionLayers));
}

TEST_F(ReviewRenderersTest, TitleBoxesFromTheTitleRenderer) {
    Title title;
    title.text = "Pick a photo";
    title.x = 0.3f;
    title.y = 0.2f;
    const Size box = TitleRenderer::box(title, {1080, 1920}, std::nullopt);
    const Rect r = Review::bounds(title, OutputAspect::portrait, measures);
    EXPECT_GT(box.width, 0);
    EXPECT_NEAR(r.width, box.width, 1e-12);
    EXPECT_NEAR(r.height, box.height, 1e-12);
    EXPECT_NEAR(r.x + r.width / 2, 0.3, 1e-7);
}

TEST_F(ReviewRenderersTest, LabelPlacesAsTheCalloutRendererPutsThem) {
    Callout callout;
    callout.text = "Tap to share";
    const std::vector<Point> corners{{0.4, 0.2}, {0.6, 0.2}, {0.6, 0.8}, {0.4, 0.8}};
    const Rect screen{0, 0, 1, 1};
    const auto expected = CalloutRenderer::labelRect(callout, {1920, 1080}, corners, screen, 0.46);
    ASSERT_TRUE(expected);
    // Asked twice: the second answer comes from the remembered label size.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(measures.labelRect(callout, {1920, 1080}, corners, screen, 0.46), expected);
    callout.style = CalloutStyle::outline;
    EXPECT_FALSE(measures.labelRect(callout, {1920, 1080}, corners, screen, 0.46));
}
