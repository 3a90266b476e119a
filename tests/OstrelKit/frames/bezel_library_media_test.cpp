#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "../project/TempFolder.h"
#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/PictureDecoder.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/rendering/DeviceLayers.h"

using namespace ostrel;
using namespace ostrel::Bezels;
namespace fs = std::filesystem;

namespace {

using Clear = std::function<bool(int x, int y)>;

// An opaque dark frame picture whose pixels are transparent where `clear` says.
void writeFrame(const fs::path& file, int w, int h, const Clear& clear) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, clear && clear(x, y) ? qRgba(0, 0, 0, 0) : qRgba(20, 30, 40, 255));
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
}

Clear rectangle(int x0, int y0, int x1, int y1) {
    return [=](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// A rectangle from (x0, y0) to (x1, y1) inclusive with corners rounded to r.
Clear rounded(int x0, int y0, int x1, int y1, double r) {
    return [=](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const double cx = std::clamp(x + 0.5, x0 + r, x1 + 1 - r);
        const double cy = std::clamp(y + 0.5, y0 + r, y1 + 1 - r);
        return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r;
    };
}

std::optional<ScreenHole> holeOf(const fs::path& file) {
    auto picture = PictureDecoder::decode(file);
    EXPECT_TRUE(picture.ok()) << file;
    return picture.ok() ? screenHole(**picture) : std::nullopt;
}

std::vector<std::string> ids(const std::vector<Bezel>& list) {
    std::vector<std::string> out;
    for (const auto& b : list) out.push_back(b.id);
    return out;
}

}  // namespace

TEST(ScreenHole, FoundOnlyForEnclosedMiddleScreens) {
    TempFolder dir;
    struct Case {
        const char* name;
        int w, h;
        Clear clear;
        std::optional<std::vector<int64_t>> rect;
    };
    const Case cases[] = {
        {"square corners", 100, 200, rectangle(10, 20, 89, 179), std::vector<int64_t>{10, 20, 80, 160}},
        {"open at the bottom", 100, 200, rectangle(10, 20, 89, 199), std::nullopt},
        {"no hole", 100, 200, nullptr, std::nullopt},
        {"too small a picture", 8, 100, rectangle(2, 10, 5, 90), std::nullopt},
        {"hole of exactly an eighth", 160, 160, rectangle(70, 40, 89, 119), std::nullopt},
        {"hole one pixel wider", 160, 160, rectangle(70, 40, 90, 119), std::vector<int64_t>{70, 40, 21, 80}},
        // A clear pixel touching the hole only at a corner stays outside it.
        {"diagonal neighbour", 100, 200,
         [](int x, int y) { return rectangle(10, 20, 89, 179)(x, y) || (x == 9 && y == 19); },
         std::vector<int64_t>{10, 20, 80, 160}},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / (std::string(c.name) + ".png");
        writeFrame(file, c.w, c.h, c.clear);
        const auto hole = holeOf(file);
        ASSERT_EQ(hole.has_value(), c.rect.has_value()) << c.name;
        if (hole) {
            EXPECT_EQ(hole->rect, *c.rect) << c.name;
            EXPECT_EQ(hole->corner, 0) << c.name;
        }
    }
}

TEST(ScreenHole, RoundedCornersGiveTheirRadius) {
    TempFolder dir;
    writeFrame(dir / "round.png", 100, 200, rounded(10, 20, 89, 179, 20));
    const auto hole = holeOf(dir / "round.png");
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->rect, (std::vector<int64_t>{10, 20, 80, 160}));
    EXPECT_NEAR(hole->corner, 20, 3.5);
}

class BezelLibrary : public ::testing::Test {
protected:
    fs::path frames() const { return dir / "Bezels"; }
    fs::path drop(const std::string& name, Clear clear = rectangle(10, 20, 89, 179)) const {
        const fs::path file = dir / "drop" / name;
        writeFrame(file, 100, 200, clear);
        return file;
    }
    TempFolder dir;
};

TEST_F(BezelLibrary, InstallsListsAndReportsSkippedFiles) {
    const fs::path good = drop("Phone X - Blue - Portrait.png");
    const fs::path capital = drop("Phone Y - Gold.PNG");
    const fs::path unnamed = drop("Frame.png");
    const fs::path opaque = drop("Phone Z - Red.png", nullptr);
    dir.file("drop/Phone Q - Blue.png", "not a picture");
    dir.file("drop/Phone J - Blue.jpg", "ignored");
    drop("folder/.Phone H - Blue.png");  // hidden inside a dropped folder
    const fs::path inner = drop("folder/Phone W - Green.png");

    auto result = install({good, capital, unnamed, opaque, dir / "drop" / "Phone Q - Blue.png",
                           dir / "drop" / "Phone J - Blue.jpg", dir / "drop" / "folder"},
                          frames());
    ASSERT_TRUE(result.ok()) << result.error().description;
    EXPECT_EQ(result->added,
              (std::vector<std::string>{"Phone X - Blue - Portrait", "Phone Y - Gold", "Phone W - Green"}));
    EXPECT_EQ(result->skipped, (std::vector<std::pair<std::string, std::string>>{
                                   {"Frame.png", "not named like a device frame"},
                                   {"Phone Z - Red.png", "no screen cut out in the middle"},
                                   {"Phone Q - Blue.png", "can't be read"}}));

    const auto list = installed(frames());
    ASSERT_EQ(list.size(), 3u);
    const Bezel& x = list[0];
    EXPECT_EQ(x.device, "Phone X");
    EXPECT_EQ(x.color, "Blue");
    EXPECT_EQ(x.orientation, Orientation::portrait);
    EXPECT_EQ(x.width, 100);
    EXPECT_EQ(x.screen, (std::vector<int64_t>{10, 20, 80, 160}));
    EXPECT_TRUE(fs::exists(imageURL(x, frames())));
    EXPECT_EQ(bezel("Phone Y - Gold", frames())->color, "Gold");

    // Pretty printed with sorted keys; "orientation" only where known.
    const std::string text = TempFolder::contents(frames() / "index.json");
    EXPECT_NE(text.find("\n  {\n"), std::string::npos) << text;
    EXPECT_LT(text.find("\"category\""), text.find("\"color\""));
    EXPECT_LT(text.find("\"height\""), text.find("\"id\""));
    EXPECT_LT(text.find("\"screen\""), text.find("\"screenCorner\""));
    EXPECT_EQ(json::parse(text)->at(1).count("orientation"), 0u);

    // Installing again moves the entry to the end; a picture already in the
    // folder is recorded without a copy.
    ASSERT_TRUE(install({good}, frames()).ok());
    ASSERT_TRUE(install({frames() / "Phone Y - Gold.png"}, frames()).ok());
    EXPECT_EQ(ids(installed(frames())),
              (std::vector<std::string>{"Phone W - Green", "Phone X - Blue - Portrait", "Phone Y - Gold"}));

    // Devices: the user's frames grouped before the built-in ones.
    const auto devs = devices(frames());
    ASSERT_GE(devs.size(), 3u);
    EXPECT_EQ(devs[0].category, Category::iPhone);
    bool listedPhoneX = false;
    for (const auto& d : devs) listedPhoneX = listedPhoneX || d.name == "Phone X";
    EXPECT_TRUE(listedPhoneX);
}

TEST_F(BezelLibrary, EntriesShowTodaysNamingRules) {
    fs::create_directories(frames());
    dir.file("Bezels/index.json", R"([{"id": "AW Series 9 - Midnight - Band Portrait", "device": "old",
        "color": "old", "category": "other", "width": 10, "height": 20, "screen": [1, 2, 3, 4], "screenCorner": 1.5},
        {"id": "Custom", "device": "Kept", "color": "Red", "orientation": "landscape", "category": "mac",
        "width": 10, "height": 20, "screen": [1, 2, 3, 4], "screenCorner": 0}])");
    const auto list = installed(frames());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].device, "Apple Watch Series 9 (Band)");
    EXPECT_EQ(list[0].category, Category::watch);
    EXPECT_EQ(list[0].screenCorner, 1.5);
    EXPECT_EQ(list[1].device, "Kept");
    EXPECT_EQ(list[1].orientation, Orientation::landscape);

    // A wrong category text makes the whole index unreadable.
    dir.file("Bezels/index.json", R"([{"id": "a", "device": "d", "color": "c", "category": "phone",
        "width": 1, "height": 1, "screen": [0, 0, 1, 1], "screenCorner": 0}])");
    EXPECT_TRUE(installed(frames()).empty());
}

// The fuzzer's index whose first id has about 26 000 characters, read as the
// index and as its backup: that entry is left out, the others stay.
TEST_F(BezelLibrary, EntriesWithOverlongIdsAreLeftOut) {
    const char* fixtures = std::getenv("KESTRUNE_TEST_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    const std::string seed = TempFolder::contents(fs::path(fixtures) / "bezels/long-id-index.json");
    ASSERT_GT(seed.size(), 26'000u);
    // The same entry with an id long enough to overflow any thread's stack.
    auto list = json::parse(seed);
    ASSERT_TRUE(list.ok());
    (*list)[0]["id"] = "Pad " + std::string(300'000, '9') + "-inch";
    const std::string longer = list->dump();

    for (const std::string& index : {seed, longer}) {
        for (const char* file : {"Bezels/index.json", "Bezels/index.json.bak"}) {
            fs::remove_all(frames());
            dir.file(file, index);
            EXPECT_EQ(ids(installed(frames())), (std::vector<std::string>{"Phone X - Blue"})) << file;
            bool listed = false;
            for (const Device& d : devices(frames())) listed = listed || d.name == "Phone X";
            EXPECT_TRUE(listed) << file;
        }
    }
    // Installing rewrites the index without it.
    ASSERT_TRUE(install({drop("Phone Y - Gold.png")}, frames()).ok());
    EXPECT_EQ(ids(installed(frames())), (std::vector<std::string>{"Phone X - Blue", "Phone Y - Gold"}));
    EXPECT_LT(fs::file_size(frames() / "index.json"), 4096u);
}

TEST_F(BezelLibrary, DamagedIndexRecoveredFromItsBackup) {
    ASSERT_TRUE(install({drop("Phone X - Blue.png"), drop("Phone Y - Gold.png")}, frames()).ok());
    dir.file("Bezels/index.json", "[{\"id\": ");
    EXPECT_EQ(ids(installed(frames())), (std::vector<std::string>{"Phone X - Blue", "Phone Y - Gold"}));
    fs::remove(frames() / "index.json");
    EXPECT_EQ(ids(installed(frames())).size(), 2u);

    // The next change starts from the recovered list, not from nothing.
    dir.file("Bezels/index.json", "garbage");
    ASSERT_TRUE(install({drop("Phone Z - Green.png")}, frames()).ok());
    EXPECT_EQ(ids(installed(frames())),
              (std::vector<std::string>{"Phone X - Blue", "Phone Y - Gold", "Phone Z - Green"}));
    EXPECT_TRUE(json::parse(TempFolder::contents(frames() / "index.json")).ok());
}

TEST_F(BezelLibrary, RemoveTouchesOnlyListedFrames) {
    ASSERT_TRUE(install({drop("Phone X - Blue.png"), drop("Phone Y - Gold.png")}, frames()).ok());
    const fs::path outside = dir.file("x.png", "keep me");
    const fs::path unlisted = dir.file("Bezels/Stray - Thing.png", "keep me too");

    ASSERT_TRUE(remove(std::vector<std::string>{"../x", "Stray - Thing", "Phone X - Blue"}, frames()).ok());
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(unlisted));
    EXPECT_FALSE(fs::exists(frames() / "Phone X - Blue.png"));
    EXPECT_EQ(ids(installed(frames())), (std::vector<std::string>{"Phone Y - Gold"}));

    // Even an index edited to list a path outside the folder removes no file there.
    auto list = installed(frames());
    list.push_back(list[0]);
    list.back().id = "../x";
    json::Value edited = json::Value::array();
    for (const auto& b : list) edited.push_back(toJson(b));
    dir.file("Bezels/index.json", edited.dump());
    ASSERT_TRUE(remove(std::vector<std::string>{"../x"}, frames()).ok());
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(ids(installed(frames())), (std::vector<std::string>{"Phone Y - Gold"}));

    ASSERT_TRUE(remove(std::nullopt, frames()).ok());
    EXPECT_FALSE(fs::exists(frames() / "Phone Y - Gold.png"));
    EXPECT_EQ(*json::parse(TempFolder::contents(frames() / "index.json")), json::Value::array());
}

TEST_F(BezelLibrary, PrepareRegistersUserFramesAndRetriesOnlyWhenFilesChange) {
    ::testing::internal::CaptureStdout();
    prepare("frame:iphone-17-pro/silver", frames());
    prepare("pro", frames());
    prepare("bezel:Phone P - Blue", frames());
    prepare("bezel:Phone P - Blue", frames());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[bezel] Phone P - Blue isn't installed\n");
    EXPECT_FALSE(bezelRegistered("Phone P - Blue"));

    // Installed later: the next render registers it.
    ASSERT_TRUE(install({drop("Phone P - Blue.png")}, frames()).ok());
    ::testing::internal::CaptureStdout();
    prepare("bezel:Phone P - Blue", frames());
    prepare("bezel:Phone P - Blue", frames());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(bezelRegistered("Phone P - Blue"));

    // A picture that cannot be read is reported once.
    dir.file("Bezels/Phone P - Blue.png", "broken now");
    ::testing::internal::CaptureStdout();
    prepare("bezel:Phone P - Blue", frames());
    prepare("bezel:Phone P - Blue", frames());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[bezel] can't read Phone P - Blue\n");
}

TEST_F(BezelLibrary, ExtraDeviceLayersRegisterTheirFrame) {
    ASSERT_TRUE(install({drop("Phone E - Blue.png")}, frames()).ok());
    ::setenv("KESTRUNE_BEZELS_FOLDER", frames().c_str(), 1);
    DeviceTrack track;
    track.deviceModel = "bezel:Phone E - Blue";
    const auto layer = deviceLayerConfig(track, VideoInfo{0.5f, 0, 3}, 0, defaultStyle(), 1, {}, std::nullopt);
    ::unsetenv("KESTRUNE_BEZELS_FOLDER");
    EXPECT_EQ(layer.deviceModel, "bezel:Phone E - Blue");
    EXPECT_TRUE(bezelRegistered("Phone E - Blue"));
}

TEST_F(BezelLibrary, LargeFramesRegisterFromAScaledPictureWithTheirHoleScaled) {
    // Unscaled, this hole would run past the right edge of the 3072-pixel picture.
    const fs::path file = dir / "drop" / "Wide Monitor - Black.png";
    writeFrame(file, 3200, 200, rectangle(100, 20, 3099, 179));
    ASSERT_TRUE(install({file}, frames()).ok());
    EXPECT_EQ(installed(frames())[0].screen, (std::vector<int64_t>{100, 20, 3000, 160}));
    ::testing::internal::CaptureStdout();
    prepare("bezel:Wide Monitor - Black", frames());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(bezelRegistered("Wide Monitor - Black"));
}
