// Thumbnails kept for later runs: found only by the very drawing they are,
// read back to the bit, and never from a damaged file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "OstrelKit/export/KeptPictures.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

QImage poster(QRgb corner) {
    QImage image(8, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(0, 0, corner);
    return image;
}

KeptPictures::Drawing drawing() {
    KeptPictures::Drawing d;
    d.palette = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}};
    d.style = defaultStyle();
    d.width = 240;
    d.height = 160;
    d.seconds = 1;
    return d;
}

}  // namespace

TEST(KeptPictures, EveryInputOfTheDrawingIsInItsKey) {
    fixtures::MediaFolder folder;
    const KeptPictures kept(folder / "pictures", "b1d");
    const QImage shown = poster(qRgba(1, 2, 3, 255));
    const std::string print = KeptPictures::posterPrint(&shown);
    const auto base = kept.key(drawing(), print);
    ASSERT_TRUE(base);
    EXPECT_EQ(kept.key(drawing(), print), base);
    const QImage same = poster(qRgba(1, 2, 3, 255));
    EXPECT_EQ(KeptPictures::posterPrint(&same), print);

    const QImage other = poster(qRgba(1, 2, 4, 255));
    EXPECT_NE(KeptPictures::posterPrint(&other), print);
    EXPECT_NE(KeptPictures::posterPrint(nullptr), print);
    const std::vector<std::pair<const char*, std::function<void(KeptPictures::Drawing&)>>> changes{
        {"palette", [](auto& d) { d.palette[1].g = 0.51f; }},
        {"no palette", [](auto& d) { d.palette.clear(); }},
        {"a style field", [](auto& d) { d.style.bloom += 0.01f; }},
        {"the last style field", [](auto& d) { d.style.stageMood = StageMood::night; }},
        {"a built-in frame", [](auto& d) { d.style.deviceModel = "frame:tablet"; }},
        {"width", [](auto& d) { d.width = 241; }},
        {"height", [](auto& d) { d.height = 161; }},
        {"preset", [](auto& d) { d.preset = MotionPreset::orbitGlide; }},
        {"time", [](auto& d) { d.seconds = 1.001; }},
    };
    for (const auto& [what, change] : changes) {
        KeptPictures::Drawing d = drawing();
        change(d);
        const auto changed = kept.key(d, print);
        ASSERT_TRUE(changed) << what;
        EXPECT_NE(*changed, *base) << what;
    }
    EXPECT_NE(KeptPictures(folder / "pictures", "other").key(drawing(), print), base);

    // Devices that come from files or registered pictures may change between runs.
    for (const char* model : {"bezel:phone", "studio-phone"}) {
        KeptPictures::Drawing d = drawing();
        d.style.deviceModel = model;
        EXPECT_FALSE(kept.key(d, print)) << model;
    }
    EXPECT_FALSE(KeptPictures(folder / "pictures", "").key(drawing(), print));
    EXPECT_FALSE(KeptPictures({}, "b1d").key(drawing(), print));
}

TEST(KeptPictures, APictureComesBackToTheBitAndADamagedOneNot) {
    fixtures::MediaFolder folder;
    const KeptPictures kept(folder / "pictures", "b1d");
    QImage picture(24, 16, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) picture.setPixel(x, y, qRgba(x * 10, y * 15, x + y, x % 3 ? 255 : 128 - x));
    EXPECT_FALSE(kept.find("abc"));
    kept.keep("abc", picture);
    const auto back = kept.find("abc");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(*back, picture);

    const fs::path file = folder / "pictures" / "abc.tkp";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 40u);
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"cut short", bytes.substr(0, bytes.size() - 9)},
        {"a byte changed", [&] {
             std::string b = bytes;
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20);
             return b;
         }()},
        {"another magic", "TKP2" + bytes.substr(4)},
        {"empty", ""},
    };
    for (const auto& [what, content] : damaged) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        EXPECT_FALSE(kept.find("abc")) << what;
    }
}

TEST(KeptPictures, TheOldestGoBeyondTheNewestFew) {
    fixtures::MediaFolder folder;
    const KeptPictures kept(folder / "pictures", "b1d", 2);
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    kept.keep("a", picture);
    kept.keep("b", picture);
    fs::last_write_time(folder / "pictures" / "a.tkp", old - std::chrono::minutes(1));
    fs::last_write_time(folder / "pictures" / "b.tkp", old);
    EXPECT_TRUE(kept.find("a"));  // found again: now the newest
    kept.keep("c", picture);
    EXPECT_TRUE(fs::exists(folder / "pictures" / "a.tkp"));
    EXPECT_FALSE(fs::exists(folder / "pictures" / "b.tkp"));
    EXPECT_TRUE(fs::exists(folder / "pictures" / "c.tkp"));
}
