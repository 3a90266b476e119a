// A dragged bar's shadow: its darkness, its blur and drop, and the same
// look along a bar far longer than the piece it is made from.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "NimbaloApp/timeline/BarShadow.h"

namespace nimbalo {
namespace bar_shadow_test {

QImage shadowOf(BarShadow& shadow, QRectF bar, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    shadow.paint(p, bar);
    return img;
}

double alphaAt(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) / 255.0; }

TEST(BarShadow, IsBlackAtThreeTenthsBlurredAndDroppedTwoPoints) {
    BarShadow shadow;
    const QImage img = shadowOf(shadow, QRectF(20, 20, 100, 24), QSize(140, 70));
    EXPECT_NEAR(alphaAt(img, 70, 32), BarShadow::kOpacity, 0.01) << "full under the middle";
    EXPECT_EQ(qRed(img.pixel(70, 32)), 0);
    // The blur spreads the edge: about half at the dropped edge, fading to nothing 6 points out.
    EXPECT_NEAR(alphaAt(img, 70, 46), BarShadow::kOpacity / 2, 0.04);
    EXPECT_LT(alphaAt(img, 70, 51), 0.01);
    EXPECT_GT(alphaAt(img, 70, 47), alphaAt(img, 70, 49));
    // Dropped: more below the bar than above it.
    EXPECT_GT(alphaAt(img, 70, 45), alphaAt(img, 70, 19));
    EXPECT_EQ(BarShadow::reach(), 6);
}

TEST(BarShadow, ALongBarsShadowMatchesAShortOnesAlongItsLength) {
    BarShadow longOne, shortOne;
    const QImage a = shadowOf(longOne, QRectF(10, 10, 3000, 24), QSize(3030, 50));
    const QImage b = shadowOf(shortOne, QRectF(10, 10, 30, 24), QSize(60, 50));  // made whole, not stretched
    for (int y = 2; y < 46; y += 3) {
        EXPECT_NEAR(alphaAt(a, 8, y), alphaAt(b, 8, y), 0.01) << "left end, y " << y;
        EXPECT_NEAR(alphaAt(a, 3012, y), alphaAt(b, 42, y), 0.01) << "right end, y " << y;
        EXPECT_NEAR(alphaAt(a, 1500, y), alphaAt(b, 25, y), 0.01) << "middle, y " << y;
    }
}

}  // namespace bar_shadow_test
}  // namespace nimbalo
