// The presets file: stable bytes, strict reading, the unreadable file kept
// aside, and a file that cannot be read never written over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "NimbaloApp/model/PresetLibrary.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/TextFiles.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

class PresetFile : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("presets-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        file_ = root_ / "deep" / "Presets.json";
        setenv("NIMBALO_PRESETS_FILE", file_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("NIMBALO_PRESETS_FILE");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
    fs::path file_;
};

PresetLibrary sample() {
    PresetLibrary lib;
    SavedLook look;
    look.name = "Warm";
    look.style = ostrel::defaultStyle();  // as a project holds it
    look.style.shadowOpacity = 0.4f;
    look.background = ostrel::BackgroundMode::image;
    look.color1 = {0.5f, 0.25f, 1};
    look.backgroundImage = fs::path("/tmp/pictures/my wall%.jpg");
    lib.looks.push_back(look);
    SavedMotion motion;
    motion.name = "Swoop";
    motion.speed = 1.5f;
    motion.shots = std::vector<ostrel::CameraShot>{};  // kept, not absent
    lib.motions.push_back(motion);
    SavedMotion bare;
    bare.name = "Bare";
    lib.motions.push_back(bare);
    return lib;
}

TEST_F(PresetFile, SavingTwiceGivesIdenticalBytesThatReadBackEqual) {
    EXPECT_EQ(PresetLibrary::load(), PresetLibrary{});
    EXPECT_FALSE(fs::exists(root_));  // reading makes nothing
    const PresetLibrary lib = sample();
    ASSERT_FALSE(lib.save());  // makes the missing folders
    const std::string first = slurp(file_);
    ASSERT_FALSE(lib.save());
    EXPECT_EQ(slurp(file_), first);
    EXPECT_EQ(PresetLibrary::load(), lib);

    const auto v = ostrel::json::Value::parse(first);
    EXPECT_FALSE(v.contains("brand"));
    EXPECT_EQ(v["looks"][0]["id"], lib.looks[0].id.string());
    EXPECT_EQ(v["looks"][0]["id"].get<std::string>().find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(v["looks"][0]["backgroundImage"], "file:///tmp/pictures/my%20wall%25.jpg");
    EXPECT_EQ(v["motions"][0]["shots"], ostrel::json::Value::array());
    EXPECT_FALSE(v["motions"][1].contains("shots"));
    EXPECT_LT(first.find("\"looks\""), first.find("\"motions\""));
    EXPECT_NE(first.find('\n'), std::string::npos);
}

TEST_F(PresetFile, ABrandKitIsWrittenOnlyWhenPresent) {
    PresetLibrary lib;
    lib.brand = ostrel::BrandKit{};
    ASSERT_FALSE(lib.save());
    EXPECT_TRUE(ostrel::json::Value::parse(slurp(file_)).contains("brand"));
    EXPECT_EQ(PresetLibrary::load(), lib);
}

TEST_F(PresetFile, AnUndecodableFileIsKeptAsideByteForByteAndGivesAnEmptyLibrary) {
    const PresetLibrary good = sample();
    const std::string goodLook = good.looks[0].id.string();
    const std::vector<std::string> bad = {
        "{ not json",
        R"({"looks": []})",                                      // motions missing
        R"([1, 2])",                                              // not an object
        R"({"looks": [{"name": "No id"}], "motions": []})",       // a required key missing
        R"({"looks": [], "motions": [{"id": "nope", "name": "x", "motion": "tilt-slide", "speed": 1,
            "bounce": 1, "blur": 0, "autoZoom": 0, "zoomHold": 1}]})",  // malformed id
        R"({"looks": [], "motions": [{"id": "6C2E1F7A-1111-4222-8333-944455556666", "name": "x",
            "motion": "no-such-motion", "speed": 1, "bounce": 1, "blur": 0, "autoZoom": 0, "zoomHold": 1}]})",
    };
    for (const auto& bytes : bad) {
        SCOPED_TRACE(bytes);
        fs::create_directories(file_.parent_path());
        std::ofstream(root_ / "deep" / "Presets.unreadable.json") << "an older kept copy";
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(PresetLibrary::load(), PresetLibrary{});
        EXPECT_EQ(slurp(root_ / "deep" / "Presets.unreadable.json"), bytes);
        EXPECT_EQ(slurp(file_), bytes);  // left in place until the next save
    }
}

TEST_F(PresetFile, IdsReadInEitherCaseAndUnknownKeysAreIgnored) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_) << R"({"extra": 1, "looks": [], "motions": [{"id": "6c2e1f7a-1111-4222-8333-944455556666",
        "name": "x", "motion": "tilt-slide", "speed": 1, "bounce": 1, "blur": 0, "autoZoom": 0, "zoomHold": 1,
        "later": true}]})";
    const auto lib = PresetLibrary::load();
    ASSERT_EQ(lib.motions.size(), 1u);
    EXPECT_EQ(lib.motions[0].id.string(), "6C2E1F7A-1111-4222-8333-944455556666");
    EXPECT_FALSE(lib.motions[0].shots);
}

TEST_F(PresetFile, AFileThatCannotBeReadIsNeitherKeptAsideNorWrittenOver) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directories(file_.parent_path());
    std::ofstream(file_) << "precious";
    fs::permissions(file_, fs::perms::none);
    EXPECT_EQ(PresetLibrary::load(), PresetLibrary{});
    EXPECT_FALSE(fs::exists(root_ / "deep" / "Presets.unreadable.json"));
    const auto fault = sample().save();
    ASSERT_TRUE(fault);
    EXPECT_FALSE(fault->empty());
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(slurp(file_), "precious");
}

TEST_F(PresetFile, AFolderThatCannotBeMadeFailsTheSaveWithASentence) {
    fs::create_directories(root_);
    std::ofstream(root_ / "deep") << "a file where the folder should be";
    const auto fault = sample().save();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->back(), '.');
}

TEST(SavedMotionSummary, NamesThePresetAndCountsTheMoves) {
    SavedMotion m;
    m.motion = ostrel::motionPresets().front().preset;
    const std::string title = ostrel::motionPresets().front().title;
    EXPECT_EQ(m.summary(), title);
    m.shots = std::vector<ostrel::CameraShot>{};
    EXPECT_EQ(m.summary(), title);
    m.shots->resize(1);
    EXPECT_EQ(m.summary(), title + " with 1 move");
    m.shots->resize(2);
    EXPECT_EQ(m.summary(), title + " with 2 moves");
}

}  // namespace
}  // namespace nimbalo
