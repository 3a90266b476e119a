#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "OstrelKit/overlay/TitlePictures.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
using namespace ostrel::TitlePictures;

namespace {

Title plainTitle(float size) {
    Title t;
    t.size = size;
    t.shadow = false;
    return t;
}

uint8_t alphaAt(const Drawn& d, int x, int y) { return (*d.data)[(size_t(y) * d.width + x) * 4 + 3]; }

class TitlePicturesTest : public ::testing::Test {
protected:
    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(TitlePicturesTest, AspectsAndTypes) {
    ASSERT_EQ(fixtures::writePicture(dir / "wide.png", 60, 40, 1), "");
    EXPECT_EQ(pictureAspect(dir / "wide.png"), 1.5);
    EXPECT_EQ(pictureAspect(dir / "missing.png"), std::nullopt);
    std::ofstream(dir / "notes.png") << "text";
    EXPECT_EQ(pictureAspect(dir / "notes.png"), std::nullopt);
    EXPECT_EQ(pictureTypes(), (std::vector<std::string>{"png", "jpeg", "heic", "heif", "tiff", "gif", "webp", "bmp"}));
    EXPECT_EQ(version(dir / "missing.png"), (dir / "missing.png").string() + "|0.0");
}

TEST_F(TitlePicturesTest, CanvasSizes) {
    ASSERT_EQ(fixtures::writePicture(dir / "wide.png", 60, 40, 1), "");
    // 3:2 at size 0.25 in 1920 x 1080: 270 high, 405 wide, 2 px margins.
    auto plain = picturePixels(plainTitle(0.25f), dir / "wide.png", 1920, 1080);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 409);
    EXPECT_EQ(plain->height, 274);
    EXPECT_FLOAT_EQ(plain->size, float(274.0 / 1080));
    EXPECT_EQ(plain->data->size(), 409u * 274 * 4);
    EXPECT_EQ(alphaAt(*plain, 0, 0), 0);
    EXPECT_EQ(alphaAt(*plain, 204, 137), 255);

    // A shadow enlarges the canvas, not the picture.
    Title shadowed = plainTitle(0.25f);
    shadowed.shadow = true;
    auto withShadow = picturePixels(shadowed, dir / "wide.png", 1920, 1080);
    ASSERT_TRUE(withShadow);
    // br = 9.45, dy = -4.05: margin ceil(18.9 + 4.05) + 2 = 25.
    EXPECT_EQ(withShadow->width, 405 + 50);
    EXPECT_EQ(withShadow->height, 270 + 50);
    EXPECT_EQ(alphaAt(*withShadow, 227, 160), 255);
    EXPECT_GT(alphaAt(*withShadow, 227, 270 + 25 + 5), 0);  // shadow below the picture
    EXPECT_EQ(alphaAt(*withShadow, 227, 2), 0);              // none far above it

    // A huge size caps the drawn height at 6553.6 yet reports the nominal height.
    ASSERT_EQ(fixtures::writePicture(dir / "tall.png", 4, 100, 1), "");
    auto huge = picturePixels(plainTitle(20), dir / "tall.png", 1920, 1080);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->height, 6558);  // ceil(6553.6 + 4)
    EXPECT_EQ(huge->width, 267);    // ceil(6553.6 x 0.04 + 4)
    EXPECT_NEAR(huge->size, 21600.0 * 6558 / 6553.6 / 1080, 1e-3);

    EXPECT_FALSE(picturePixels(plainTitle(0.2f), dir / "wide.png", 0, 1080));
    EXPECT_FALSE(picturePixels(plainTitle(0.2f), dir / "missing.png", 1920, 1080));
}

TEST_F(TitlePicturesTest, SquareOpaquePicturesGetRoundedCorners) {
    ASSERT_EQ(fixtures::writePicture(dir / "square.png", 50, 50, 2), "");
    ASSERT_EQ(fixtures::writePicture(dir / "wide.png", 40, 30, 2), "");
    auto square = picturePixels(plainTitle(0.125f), dir / "square.png", 800, 800);  // 100 px
    auto wide = picturePixels(plainTitle(0.125f), dir / "wide.png", 800, 800);
    ASSERT_TRUE(square && wide);
    EXPECT_EQ(alphaAt(*square, 3, 3), 0);        // the corner is cut off
    EXPECT_EQ(alphaAt(*square, 52, 3), 255);     // the top edge's middle is not
    EXPECT_EQ(alphaAt(*wide, 2, 2), 255);        // 4:3 is never rounded
}

TEST_F(TitlePicturesTest, CachedPerFileVersion) {
    ASSERT_EQ(fixtures::writePicture(dir / "logo.png", 60, 40, 1), "");
    auto a = picturePixels(plainTitle(0.25f), dir / "logo.png", 1920, 1080);
    auto b = picturePixels(plainTitle(0.25f), dir / "logo.png", 1920, 1080);
    auto c = picturePixels(plainTitle(0.25f), dir / "logo.png", 1080, 1900);  // same canvas, taller frame
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->data, b->data);
    EXPECT_EQ(a->data, c->data);
    EXPECT_NE(a->size, c->size);
    // Another picture under the same name is read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(fixtures::writePicture(dir / "logo.png", 40, 40, 3), "");
    std::filesystem::last_write_time(dir / "logo.png", std::filesystem::file_time_type::clock::now());
    EXPECT_EQ(pictureAspect(dir / "logo.png"), 1.0);
    auto d = picturePixels(plainTitle(0.25f), dir / "logo.png", 1920, 1080);
    ASSERT_TRUE(d);
    EXPECT_NE(d->data, a->data);
    EXPECT_EQ(d->width, 274);
}
