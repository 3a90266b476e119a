// Brightness and luminance looked up in a picture.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "OstrelKit/analysis/LumaGrid.h"

using namespace ostrel;

namespace {

QImage filledPicture(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace

TEST(LumaGrid, WhiteIsOneBlackIsZero) {
    const auto white = LumaGrid::make(filledPicture(4, 3, Qt::white));
    ASSERT_TRUE(white);
    EXPECT_EQ(white->width, 4);
    EXPECT_EQ(white->height, 3);
    EXPECT_EQ(white->rgba.size(), 48u);
    EXPECT_DOUBLE_EQ(white->brightness(0.5f, 0.5f), 1);
    EXPECT_NEAR(white->luminance(0.5f, 0.5f), 1, 1e-12);
    const auto black = LumaGrid::make(filledPicture(4, 3, Qt::black));
    EXPECT_DOUBLE_EQ(black->brightness(0.1f, 0.9f), 0);
    EXPECT_DOUBLE_EQ(black->luminance(0.1f, 0.9f), 0);
}

TEST(LumaGrid, OnePixelAndNoPixels) {
    const auto one = LumaGrid::make(filledPicture(1, 1, QColor(255, 0, 0)));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->rgba, (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_NEAR(one->brightness(0, 0), 0.299, 1e-12);
    EXPECT_NEAR(one->luminance(1, 1), 0.2126, 1e-12);
    EXPECT_FALSE(LumaGrid::make(QImage()));
    EXPECT_FALSE(LumaGrid::make(QImage(0, 5, QImage::Format_ARGB32)));
}

TEST(LumaGrid, SamplesTheBlockAroundThePointHeldInsideThePicture) {
    // A white right column in a 4 x 4 black picture.
    QImage image = filledPicture(4, 4, Qt::black);
    for (int y = 0; y < 4; ++y) image.setPixelColor(3, y, Qt::white);
    const auto grid = LumaGrid::make(image);
    ASSERT_TRUE(grid);
    // (1, 1) is the last row and column: a 2 x 2 block, half of it white.
    EXPECT_NEAR(grid->brightness(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(grid->brightness(0.6f, 0.5f), 1.0 / 3, 1e-12);  // column 2: columns 1 to 3
    EXPECT_DOUBLE_EQ(grid->brightness(0, 0), 0);
    EXPECT_DOUBLE_EQ(grid->brightness(-3, 7), 0);  // held to the first column, last row
}

TEST(LumaGrid, ReadsPremultipliedSrgbBytes) {
    // Half-transparent white is stored premultiplied; middle grey decodes to linear light.
    const auto half = LumaGrid::make(filledPicture(2, 2, QColor(255, 255, 255, 128)));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->rgba[0], 128);
    EXPECT_EQ(half->rgba[3], 128);
    const auto grey = LumaGrid::make(filledPicture(2, 2, QColor(128, 128, 128)));
    EXPECT_NEAR(grey->luminance(0.5f, 0.5f), std::pow((128 / 255.0 + 0.055) / 1.055, 2.4), 1e-12);
    EXPECT_NEAR(grey->brightness(0.5f, 0.5f), 128 / 255.0, 1e-12);
}
