#include <gtest/gtest.h>

#include "../project/TempFolder.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/scenes/ScenePack.h"

using namespace ostrel;
namespace fs = std::filesystem;
using json::Value;

namespace {

// One screen's corners for every frame: the same quad, moved right by 0.01 a frame.
Value corners(int frames, float x = 0.4f) {
    Value all = Value::array();
    for (int i = 0; i < frames; ++i) {
        const float dx = x + 0.01f * float(i);
        all.push_back(Value::array({Value::array({dx, 0.2}), Value::array({dx + 0.2f, 0.2}),
                                    Value::array({dx + 0.2f, 0.6}), Value::array({dx, 0.6})}));
    }
    return all;
}

Value shot(int frames = 3) {
    return Value{{"version", 1},
                 {"shot", "wide"},
                 {"width", 1920},
                 {"height", 1080},
                 {"fps", 30},
                 {"frames", frames},
                 {"plate", "plate.mp4"},
                 {"matte", {{"file", "matte.mp4"}}},
                 {"spill", {{"file", "spill.mp4"}}},
                 {"screens", Value::array({Value{{"id", "phone"}, {"aspect", 0.46}, {"spill_gain", 0.5},
                                                  {"corners", corners(frames)}}})}};
}

class ScenePackTest : public ::testing::Test {
protected:
    fs::path write(const Value& v) {
        dir.file("loft/wide/shot.json", v.dump());
        return dir / "loft" / "wide";
    }
    std::string error(const Value& v) {
        auto pack = ScenePack::load(write(v));
        EXPECT_FALSE(pack.ok());
        return pack.ok() ? std::string() : pack.error().message;
    }
    TempFolder dir;
};

}  // namespace

TEST_F(ScenePackTest, LoadsAGoodPack) {
    auto pack = ScenePack::load(write(shot()));
    ASSERT_TRUE(pack.ok()) << pack.error().message;
    EXPECT_EQ(pack->shot, "wide");
    EXPECT_EQ(pack->plate, dir / "loft" / "wide" / "plate.mp4");
    EXPECT_EQ(pack->spill, dir / "loft" / "wide" / "spill.mp4");
    ASSERT_EQ(pack->screens.size(), 1u);
    EXPECT_EQ(pack->screens[0].spillGain, 0.5f);
    EXPECT_EQ(pack->screens[0].corners[1],
              (std::vector<float>{0.41f, 0.2f, 0.61f, 0.2f, 0.61f, 0.6f, 0.41f, 0.6f}));
    EXPECT_FALSE(pack->isPortrait());
    EXPECT_DOUBLE_EQ(pack->duration(), 0.1);
    EXPECT_EQ(pack->poster(), dir / "loft" / "wide" / "poster.jpg");

    Value v = shot();
    v.erase("spill");
    v["screens"][0].erase("spill_gain");
    auto plain = ScenePack::load(write(v));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->spill, std::nullopt);
    EXPECT_EQ(plain->screens[0].spillGain, 0);
}

TEST_F(ScenePackTest, RefusesBrokenPacksWithTheirReason) {
    const std::string at = "the scene at " + (dir / "loft" / "wide").string();
    EXPECT_EQ(ScenePack::load(dir / "loft" / "tall").error().message,
              "The scene \u201Cloft/tall\u201D isn't on this Mac yet. Download it under Scene \u203A Rendered Scene, "
              "or turn the scene off.");

    const auto edited = [](const std::function<void(Value&)>& edit) {
        Value v = shot();
        edit(v);
        return v;
    };
    const std::pair<Value, std::string> cases[] = {
        {edited([](Value& v) { v["version"] = 2; }), at + " was made for a newer Trevanta (version 2)"},
        {edited([](Value& v) { v["frames"] = 0; }), at + " is empty"},
        {edited([](Value& v) { v["fps"] = 0; }), at + " is empty"},
        {edited([](Value& v) { v["width"] = 0; }), at + " is empty"},
        {edited([](Value& v) { v["screens"] = Value::array(); }), at + " is empty"},
        {edited([](Value& v) { v["screens"][0]["corners"].erase(2); }), at + " has no corners for some frames of its phone"},
        {edited([](Value& v) { v["screens"][0]["corners"][1].erase(3); }), at + " has no corners for some frames of its phone"},
        {edited([](Value& v) { v["screens"][0]["corners"][0][0].push_back(1); }),
         at + " has no corners for some frames of its phone"},
    };
    for (const auto& [v, message] : cases) EXPECT_EQ(error(v), message) << v.dump();

    // The first broken screen in file order is named.
    Value two = shot();
    two["screens"].push_back(Value{{"id", "laptop"}, {"aspect", 1.6}, {"corners", corners(2)}});
    two["screens"].push_back(Value{{"id", "tablet"}, {"aspect", 1.3}, {"corners", corners(1)}});
    EXPECT_EQ(error(two), at + " has no corners for some frames of its laptop");

    // Unreadable documents say so with the decoder's words.
    const std::string unreadable = at + " can't be read (shot.json: ";
    dir.file("loft/wide/shot.json", "{not json");
    EXPECT_EQ(ScenePack::load(dir / "loft" / "wide").error().message.rfind(unreadable, 0), 0u);
    for (const Value& v : {edited([](Value& v) { v.erase("matte"); }), edited([](Value& v) { v["plate"] = {{"file", "p.mp4"}}; }),
                           edited([](Value& v) { v["plate"] = "../../secret.mp4"; }),
                           edited([](Value& v) { v["matte"]["file"] = ".hidden"; })})
        EXPECT_EQ(error(v).rfind(unreadable, 0), 0u) << v.dump();
}

TEST_F(ScenePackTest, VersionZeroBadAspectAndFrameRateAreNotNewerPacks) {
    const std::string unreadable = "the scene at " + (dir / "loft" / "wide").string() + " can't be read (shot.json: ";
    Value v = shot();
    v["version"] = 0;
    EXPECT_EQ(error(v).rfind(unreadable, 0), 0u) << error(v);
    v = shot();
    v["screens"][0]["aspect"] = 0;
    EXPECT_EQ(error(v).rfind(unreadable, 0), 0u);
    v["screens"][0]["aspect"] = -0.5;
    EXPECT_EQ(error(v).rfind(unreadable, 0), 0u);
    v = shot();
    v["fps"] = 1001;
    EXPECT_EQ(error(v).rfind(unreadable, 0), 0u);
    v["fps"] = 1000;
    EXPECT_TRUE(ScenePack::load(write(v)).ok());
}

TEST(ScenePackGeometry, FrameIndexClampsAndRounds) {
    ScenePack pack;
    pack.fps = 30;
    pack.frames = 90;
    const std::pair<double, int64_t> cases[] = {{-1, 0},     {0.0332, 0}, {0.03331, 1}, {1.0 / 30, 1},
                                                {3, 89},     {100, 89},   {std::nan(""), 0}};
    for (const auto& [t, index] : cases) EXPECT_EQ(pack.frameIndex(t), index) << t;
}

TEST(ScenePackGeometry, ScreensForRecordingShapes) {
    ScenePack pack;
    pack.screens = {{"phone", 0.46f, 0, {}}, {"laptop", 1.6f, 0, {}}};
    using Order = std::vector<int64_t>;
    EXPECT_EQ(pack.screenOrder({0.46f, 1.6f}, std::nullopt), (Order{0, 1}));
    EXPECT_EQ(pack.screenOrder({1.6f, 0.46f}, std::nullopt), (Order{1, 0}));
    EXPECT_EQ(pack.screenOrder({0.46f}, "laptop"), (Order{1}));
    EXPECT_EQ(pack.screenOrder({0.46f}, "tablet"), (Order{0}));
    EXPECT_EQ(pack.screenOrder({0.46f, 0.46f, 0.46f}, std::nullopt), (Order{0, 1}));
    pack.screens = {{"a", 1.0f, 0, {}}, {"b", 1.0f, 0, {}}};
    EXPECT_EQ(pack.screenOrder({1.0f}, std::nullopt), (Order{0}));
}

TEST(ScenePackGeometry, ViewsOfOtherOutputShapes) {
    ScenePack pack;
    pack.width = 1600;
    pack.height = 900;
    pack.fps = 1;
    pack.frames = 2;
    // Screen 0 centred at x 0.5, y 0.4; screen 1 at x 0.05; screen 2 at x 0.95.
    const auto quad = [](float cx, float cy) {
        return std::vector<float>{cx - 0.1f, cy - 0.1f, cx + 0.1f, cy - 0.1f, cx + 0.1f, cy + 0.1f, cx - 0.1f, cy + 0.1f};
    };
    pack.screens = {{"main", 1, 0, {quad(0.5f, 0.4f), quad(0.6f, 0.4f)}},
                    {"left", 1, 0, {quad(0.05f, 0.5f), quad(0.05f, 0.5f)}},
                    {"right", 1, 0, {quad(0.95f, 0.5f), quad(0.95f, 0.5f)}}};
    using View = std::vector<float>;
    EXPECT_EQ(pack.view(16.0 / 9.0, 0, 0), (View{0, 0, 1, 1}));
    EXPECT_EQ(pack.view(16.0 / 9.0 * 1.004, 0, 0), (View{0, 0, 1, 1}));

    const View tall = pack.view(9.0 / 16.0, 0, 0);
    EXPECT_FLOAT_EQ(tall[2], 0.31640625f);
    EXPECT_FLOAT_EQ(tall[0], 0.5f - 0.31640625f / 2);
    EXPECT_EQ(tall[1], 0);
    // The view follows the screen frame by frame.
    EXPECT_FLOAT_EQ(pack.view(9.0 / 16.0, 0, 1)[0], 0.6f - 0.31640625f / 2);

    // A wide output centres on the screen's mean y, kept inside the plate.
    const View wide = pack.view(2.0, 1, 0);
    EXPECT_FLOAT_EQ(wide[3], 0.8888889f);
    EXPECT_FLOAT_EQ(wide[1], 0.5f - 0.8888889f / 2);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(pack.view(2.0, 0, 0)[1], 0);

    const float w = float(0.3);
    const double aspect = 0.3 * 16.0 / 9.0;
    EXPECT_EQ(pack.view(aspect, 1, 0)[0], 0);
    EXPECT_FLOAT_EQ(pack.view(aspect, 2, 0)[0], 1 - w);
    // Outside the screens: the plate's centre.
    EXPECT_FLOAT_EQ(pack.view(aspect, 7, 0)[0], 0.5f - w / 2);
    EXPECT_FLOAT_EQ(pack.view(aspect, std::nullopt, 0)[0], 0.5f - w / 2);
}
