#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <map>

#include "NimbaloApp/canvas/RecentThumbCache.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

// A thumbnailer that answers the pictures the test sets and counts its calls.
struct CountedThumbnails {
    std::map<std::string, QImage> pictures;
    std::vector<std::string> asked;
    RecentThumbCache::Thumbnailer thumbnailer() {
        return [this](const std::filesystem::path& file) -> std::optional<QImage> {
            asked.push_back(file.string());
            const auto it = pictures.find(file.string());
            if (it == pictures.end()) return std::nullopt;
            return it->second;
        };
    }
};

// Runs a load to its end (the workers run inline) and answers its picture.
std::optional<QImage> loadThumbNow(RecentThumbCache& cache, const std::filesystem::path& file) {
    auto task = cache.load(file, ostrel::CancelToken());
    EXPECT_TRUE(task.isReady());
    std::optional<QImage> out;
    bool done = false;
    auto run = [&]() -> ostrel::Task<> {
        out = co_await task;
        done = true;
    };
    auto waiter = run();
    EXPECT_TRUE(done);
    return out;
}

QImage flatPicture(QColor colour) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class RecentThumbCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    ostrel::InlineWorkers workers;
    CountedThumbnails made;
};

TEST_F(RecentThumbCacheTest, ProjectFilesGetNoneWithoutAsking) {
    RecentThumbCache cache(workers, made.thumbnailer());
    for (const char* file : {"/p/Demo.kestrune", "/p/Demo.KESTRUNE", "/p/Old.nimbalo", "/p/Old.Nimbalo"})
        EXPECT_EQ(loadThumbNow(cache, file), std::nullopt) << file;
    EXPECT_TRUE(made.asked.empty());
    EXPECT_EQ(cache.requests(), 0);
}

TEST_F(RecentThumbCacheTest, ASecondCallReturnsTheSamePictureWithoutAsking) {
    made.pictures["/m/Take.mov"] = flatPicture(Qt::red);
    RecentThumbCache cache(workers, made.thumbnailer());
    const auto first = loadThumbNow(cache, "/m/Take.mov");
    ASSERT_TRUE(first.has_value());
    const auto second = loadThumbNow(cache, "/m/Take.mov");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->cacheKey(), first->cacheKey());
    EXPECT_EQ(made.asked, std::vector<std::string>{"/m/Take.mov"});
}

TEST_F(RecentThumbCacheTest, AFailureKeepsNothingSoTheNextCallAsksAgain) {
    RecentThumbCache cache(workers, made.thumbnailer());
    EXPECT_EQ(loadThumbNow(cache, "/m/Gone.mov"), std::nullopt);
    EXPECT_EQ(loadThumbNow(cache, "/m/Gone.mov"), std::nullopt);
    EXPECT_EQ(made.asked.size(), 2u);
    EXPECT_EQ(cache.cached("/m/Gone.mov"), std::nullopt);
}

TEST_F(RecentThumbCacheTest, PathsAreKeysExactlyAsPassed) {
    made.pictures["/m/Take.mov"] = flatPicture(Qt::red);
    made.pictures["/m/./Take.mov"] = flatPicture(Qt::blue);
    RecentThumbCache cache(workers, made.thumbnailer());
    EXPECT_EQ(loadThumbNow(cache, "/m/Take.mov")->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(loadThumbNow(cache, "/m/./Take.mov")->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(made.asked.size(), 2u);
}

TEST_F(RecentThumbCacheTest, ACancelledLoadKeepsNothing) {
    ostrel::WorkerPool pool(1);
    RecentThumbCache cache(pool, made.thumbnailer());
    made.pictures["/m/Take.mov"] = flatPicture(Qt::red);
    ostrel::CancelToken token;
    token.cancel();
    auto task = cache.load("/m/Take.mov", token);
    bool cancelled = false;
    auto run = [&]() -> ostrel::Task<> {
        try {
            co_await task;
        } catch (const ostrel::Cancelled&) {
            cancelled = true;
        }
    };
    auto waiter = run();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(cache.cached("/m/Take.mov"), std::nullopt);
}

TEST_F(RecentThumbCacheTest, PicturesAreScaledIntoTheThumbnailBox) {
    const auto dir = std::filesystem::temp_directory_path() / ("thumbs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    QImage wide(1200, 300, QImage::Format_RGB32);
    wide.fill(Qt::green);
    ASSERT_TRUE(wide.save(QString::fromStdString((dir / "wide.png").string())));
    const auto thumb = RecentThumbCache::thumbnail(dir / "wide.png");
    ASSERT_TRUE(thumb.has_value());
    EXPECT_EQ(thumb->size(), QSize(192, 48));
    EXPECT_EQ(RecentThumbCache::thumbnail(dir / "missing.png"), std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nimbalo
