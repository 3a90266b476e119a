// Recent-file thumbnails of a real movie: its first frame, through the
// framework's frame reader, scaled into the thumbnail box.
#include <gtest/gtest.h>

#include "NimbaloApp/canvas/RecentThumbCache.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace {

TEST(RecentThumbCacheMedia, AMovieGivesItsFirstFrameWithinTheBox) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto movie = folder / "take.mov";
    fixtures::MovieSpec spec;
    spec.width = 120;
    spec.height = 260;
    spec.frames = 10;
    ASSERT_EQ(fixtures::writeMovie(movie, spec), "");

    ostrel::InlineWorkers workers;
    RecentThumbCache cache(workers);
    auto task = cache.load(movie, ostrel::CancelToken());
    std::optional<QImage> picture;
    auto run = [&]() -> ostrel::Task<> { picture = co_await task; };
    auto waiter = run();
    ASSERT_TRUE(picture.has_value());
    EXPECT_LE(picture->width(), 192);
    EXPECT_EQ(picture->height(), 128);  // a tall frame fills the height
    EXPECT_NEAR(double(picture->width()) / picture->height(), 120.0 / 260.0, 0.02);
    EXPECT_EQ(cache.requests(), 1);
    EXPECT_TRUE(cache.cached(movie).has_value());
}

}  // namespace
}  // namespace nimbalo
