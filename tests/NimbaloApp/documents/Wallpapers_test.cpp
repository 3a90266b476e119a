// Wallpapers: what is available, the copy in the data folder, thumbnails and
// the way back from a picture to its name.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "NimbaloApp/documents/Wallpapers.h"
#include "support/TextFiles.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

class WallpaperShelf : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("wallpapers-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        res_ = root_ / "res";
        support_ = root_ / "support";
        fs::create_directories(res_ / "Wallpapers");
        for (const char* n : {"Dusk", "Aurora", "Ocean"}) picture(res_ / "Wallpapers" / (std::string(n) + ".jpg"));
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(support_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    static void picture(const fs::path& p, int w = 640, int h = 480) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(200, 60, 30));
        ASSERT_TRUE(img.save(QString::fromStdString(p.string()), "JPEG"));
    }
    fs::path root_;
    fs::path res_;
    fs::path support_;
};

TEST_F(WallpaperShelf, OnlyListedNamesWithAPictureAreAvailableInPickerOrder) {
    Wallpapers w(res_, support_);
    EXPECT_EQ(w.available(), (std::vector<std::string>{"Aurora", "Dusk"}));
    EXPECT_TRUE(w.bundled("Ocean"));  // not listed, but its file still serves
    EXPECT_FALSE(w.bundled("Sky"));
    EXPECT_FALSE(w.bundled("../res/Wallpapers/Dusk"));
    EXPECT_TRUE(Wallpapers(std::nullopt, support_).available().empty());
}

TEST_F(WallpaperShelf, TheFirstChoiceCopiesOnceAndAnExistingCopyIsLeftAlone) {
    Wallpapers w(res_, support_);
    const auto dusk = w.installed("Dusk");
    ASSERT_EQ(dusk, support_ / "Wallpapers" / "Dusk.jpg");
    EXPECT_EQ(slurp(*dusk), slurp(res_ / "Wallpapers" / "Dusk.jpg"));
    const auto stamp = fs::last_write_time(*dusk);
    EXPECT_EQ(w.installed("Dusk"), dusk);
    EXPECT_EQ(fs::last_write_time(*dusk), stamp);

    std::ofstream(support_ / "Wallpapers" / "Aurora.jpg") << "another picture";
    EXPECT_EQ(w.installed("Aurora"), support_ / "Wallpapers" / "Aurora.jpg");
    EXPECT_EQ(slurp(support_ / "Wallpapers" / "Aurora.jpg"), "another picture");

    EXPECT_FALSE(w.installed("Sky"));
    EXPECT_FALSE(w.installed("../../escape"));
}

TEST_F(WallpaperShelf, AnUnwritableDataFolderFallsBackToTheResource) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directories(support_);
    fs::permissions(support_, fs::perms::owner_read | fs::perms::owner_exec);
    Wallpapers w(res_, support_);
    EXPECT_EQ(w.installed("Dusk"), res_ / "Wallpapers" / "Dusk.jpg");
    fs::permissions(support_, fs::perms::owner_all);
    EXPECT_EQ(w.installed("Dusk"), support_ / "Wallpapers" / "Dusk.jpg");  // tried again
}

TEST_F(WallpaperShelf, ThumbnailsAreAtMost160PixelsAndDecodedOnce) {
    Wallpapers w(res_, support_);
    const auto thumb = w.thumbnail("Dusk");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->size(), QSize(160, 120));
    EXPECT_EQ(w.thumbnail("Dusk")->size(), QSize(160, 120));
    EXPECT_EQ(w.decodes(), 1);
    EXPECT_FALSE(w.thumbnail("Sky"));

    std::ofstream(res_ / "Wallpapers" / "Bloom.jpg") << "not a picture";
    EXPECT_FALSE(w.thumbnail("Bloom"));
    picture(res_ / "Wallpapers" / "Bloom.jpg", 100, 300);
    const auto tall = w.thumbnail("Bloom");  // nothing was cached for the bad one
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->height(), 160);
}

TEST_F(WallpaperShelf, APictureIsNamedOnlyInsideTheTwoFolders) {
    Wallpapers w(res_, support_);
    const std::vector<std::pair<std::optional<fs::path>, std::optional<std::string>>> cases = {
        {support_ / "Wallpapers" / "Dusk.jpg", "Dusk"},
        {res_ / "Wallpapers" / "Dusk.jpg", "Dusk"},
        {support_ / "Wallpapers" / "Dusk.JPG", std::nullopt},
        {support_ / "Wallpapers" / "Dusk.png", std::nullopt},
        {root_ / "Pictures" / "Dusk.jpg", std::nullopt},
        {support_ / "Wallpapers" / "Ocean.jpg", std::nullopt},
        {fs::path(support_.string() + "/Wallpapers2/Dusk.jpg"), std::nullopt},
        {fs::path(res_.string() + "-other/Dusk.jpg"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file ? file->string() : "none");
        EXPECT_EQ(w.name(file), expected);
    }
}

}  // namespace
}  // namespace nimbalo
