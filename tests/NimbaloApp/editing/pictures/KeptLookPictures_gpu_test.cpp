// The tray's pictures on the engine, kept for later runs: a window that
// shows a poster drawn before puts up the very pictures it would draw, also
// when only some of them were kept.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <set>

#include "../../model/ModelTestKit.h"
#include "support/MediaFixtures.h"
#include "OstrelBindings/EngineBuild.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

std::set<fs::path> keptFiles() {
    std::set<fs::path> out;
    std::error_code ec;
    if (const auto caches = ostrel::engineCacheFolder())
        for (fs::directory_iterator it(*caches / "pictures", ec), end; !ec && it != end; it.increment(ec))
            out.insert(it->path());
    return out;
}

Pictures::StudioPictures studiosOf(const QImage& poster) {
    test::ModelRig rig;
    rig.preview->posterValue = poster;
    rig.f().pictures.ports.makeThumbnailRenderer = {};  // the engine's own
    rig.f().pictures.refreshStudioImages();
    return rig.f().pictures.studioImages();
}

// The engine's kept files in a folder of this test's own, set before the
// engine's threads start and unset after they end.
struct OwnCacheFolder {
    fixtures::MediaFolder folder;
    OwnCacheFolder() { setenv("KESTRUNE_CACHE_DIR", folder.path().c_str(), 1); }
    ~OwnCacheFolder() { unsetenv("KESTRUNE_CACHE_DIR"); }
};

TEST(KeptLookPictures, PicturesFromTheKeptOnesEqualThoseDrawn) {
    OwnCacheFolder cache;
    QImage poster(8, 16, QImage::Format_RGB32);
    poster.fill(Qt::darkCyan);
    poster.setPixel(3, 5, qRgb(0, 0, 200));

    const auto drawn = studiosOf(poster);
    ASSERT_EQ(drawn.size(), 6u);
    const std::set<fs::path> kept = keptFiles();
    const std::vector<fs::path> ours(kept.begin(), kept.end());
    ASSERT_EQ(ours.size(), 6u);

    // Half of them go: those are drawn again by a renderer that drew
    // nothing before them, the rest come from the kept files.
    for (size_t i = 0; i < ours.size(); i += 2) fs::remove(ours[i]);
    const auto again = studiosOf(poster);
    ASSERT_EQ(again.size(), 6u);
    for (const auto& [studio, picture] : drawn) {
        ASSERT_TRUE(again.count(studio));
        EXPECT_EQ(again.at(studio), picture) << int(studio);
    }
    for (const fs::path& f : ours) EXPECT_TRUE(fs::exists(f)) << f;
}

}  // namespace
}  // namespace nimbalo
