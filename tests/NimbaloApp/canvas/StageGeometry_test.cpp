// The stage fitted into the canvas and the spring that morphs it to a new shape.
#include <gtest/gtest.h>

#include "NimbaloApp/canvas/StageGeometry.h"

namespace nimbalo {
namespace {

namespace SG = StageGeometry;

TEST(StageGeometry, RenderSizesFollowTheOutputShapes) {
    EXPECT_EQ(SG::renderSize(ostrel::OutputAspect::landscape), QSize(1280, 720));
    EXPECT_EQ(SG::renderSize(ostrel::OutputAspect::portrait), QSize(720, 1280));
    EXPECT_EQ(SG::renderSize(ostrel::OutputAspect::square), QSize(1080, 1080));
}

TEST(StageGeometry, ALandscapeStageInATallAreaIsCentredAndKeepsItsPadding) {
    const QRectF stage = SG::fit({400, 900}, {16, 9});
    EXPECT_DOUBLE_EQ(stage.width(), 360);
    EXPECT_DOUBLE_EQ(stage.height(), 202.5);
    EXPECT_DOUBLE_EQ(stage.left(), 20);
    EXPECT_DOUBLE_EQ(stage.top(), 900 - stage.bottom());  // equal space above and below
    const QRectF tall = SG::fit({900, 400}, {9, 16});
    EXPECT_DOUBLE_EQ(tall.top(), 20);
    EXPECT_DOUBLE_EQ(tall.left(), 900 - tall.right());
    EXPECT_TRUE(SG::fit({30, 30}, {16, 9}).isEmpty());
}

TEST(StageGeometry, TheSpringSettlesAfterAShortOvershoot) {
    EXPECT_EQ(SG::springProgress(0), 0);
    EXPECT_GT(SG::springProgress(0.3), 0.9);
    double peak = 0;
    for (double t = 0; t < 1.2; t += 0.01) peak = std::max(peak, SG::springProgress(t));
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.01);
    EXPECT_NEAR(SG::springProgress(1.2), 1, 1e-3);
}

TEST(StageGeometry, AShapeChangeMorphsOrJumps) {
    const QSizeF area(1000, 600);
    SG::Morph morph({16, 9});
    morph.morph({9, 16}, 10);
    EXPECT_TRUE(morph.moving(10.1));
    const QRectF start = morph.rect(area, 10), middle = morph.rect(area, 10.1), end = morph.rect(area, 12);
    EXPECT_EQ(start, SG::fit(area, {16, 9}));
    EXPECT_EQ(end, SG::fit(area, {9, 16}));
    EXPECT_LT(middle.width(), start.width());
    EXPECT_GT(middle.width(), end.width());
    EXPECT_FALSE(morph.moving(12));

    morph.jump({1, 1});  // reduced motion
    EXPECT_FALSE(morph.moving(12));
    EXPECT_EQ(morph.rect(area, 12), SG::fit(area, {1, 1}));
}

}  // namespace
}  // namespace nimbalo
