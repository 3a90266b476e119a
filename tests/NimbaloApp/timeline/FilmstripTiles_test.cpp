// The thumbnail band's tiles: their width from the thumbnails' aspect and
// the band's height, their count, and the thumbnail each shows.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/FilmstripTiles.h"

namespace nimbalo {
namespace filmstrip_tiles_test {

TEST(FilmstripTiles, TileWidthFollowsTheAspectWithAHeightBasedFloor) {
    struct Case {
        int frames;
        double pw, ph, height, width;
    };
    for (const Case c : {Case{3, 1170, 2532, 44, 48.4}, Case{3, 1920, 1080, 44, 78.222},
                         Case{3, 1920, 1080, 80, 142.222}, Case{0, 0, 0, 44, 48.4}, Case{3, 10, 100, 8, 12}}) {
        const double a = filmstrip::aspect(c.frames, c.pw, c.ph);
        EXPECT_NEAR(filmstrip::tileWidth(c.height, a), c.width, 0.001) << c.pw << "x" << c.ph << " at " << c.height;
    }
}

TEST(FilmstripTiles, TilesFillTheBandAndShowTheThumbnailAtTheirCentre) {
    const double a = filmstrip::aspect(10, 1170, 2532);
    const auto tiles = filmstrip::tiles(300, 44, a, 10);
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_NEAR(tiles[1].x, 49.4, 1e-9);
    // Tile centres at 24.2, 73.6, … over 300 points of 10 thumbnails.
    std::vector<int> frames;
    for (const auto& t : tiles) frames.push_back(t.frame);
    EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 5, 7, 9, 9}));
    // No thumbnails: empty tiles of the 0.46 aspect.
    const auto empty = filmstrip::tiles(300, 44, filmstrip::aspect(0, 0, 0), 0);
    ASSERT_EQ(empty.size(), 7u);
    EXPECT_EQ(empty[0].frame, -1);
    EXPECT_TRUE(filmstrip::tiles(0, 44, a, 3).empty());
}

}  // namespace filmstrip_tiles_test
}  // namespace nimbalo
