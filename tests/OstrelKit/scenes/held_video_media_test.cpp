#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/scenes/HeldVideo.h"
#include "OstrelKit/scenes/ScenePack.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

class HeldVideoTest : public ::testing::Test {
protected:
    // A 10 frames a second plate of `frames` frames, each spelling its number.
    fs::path plate(int frames = 40) {
        fixtures::MovieSpec spec;
        spec.width = 32;
        spec.height = 32;
        spec.fps = 10;
        spec.frames = frames;
        const fs::path file = dir / "loft" / "wide" / "plate.mov";
        fs::create_directories(file.parent_path());
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        return file;
    }
    std::unique_ptr<HeldVideo> open(int64_t frames, int videoFrames = 40) {
        auto video = HeldVideo::open(plate(videoFrames), frames, 10);
        EXPECT_TRUE(video.ok()) << video.error().description();
        return video.ok() ? std::move(*video) : nullptr;
    }
    static int number(HeldVideo& video, int64_t index) {
        auto surface = video.frame(index);
        if (!surface.ok()) {
            ADD_FAILURE() << surface.error().description();
            return -2;
        }
        return fixtures::frameNumber(**surface);
    }

    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(HeldVideoTest, ReadsForwardInOnePass) {
    auto video = open(40);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->passes(), 0);  // nothing read before the first request
    for (int i = 0; i < 40; ++i) EXPECT_EQ(number(*video, i), i);
    EXPECT_EQ(video->passes(), 1);
    // The same frame again reads nothing and hands back the same picture.
    auto a = video->frame(39);
    auto b = video->frame(39);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a->get(), b->get());
    EXPECT_EQ(video->passes(), 1);
}

TEST_F(HeldVideoTest, RestartsOnlyOnAStepBackOrALongJump) {
    auto video = open(60);
    ASSERT_TRUE(video);
    EXPECT_EQ(number(*video, 12), 12);  // the first request starts a pass there
    EXPECT_EQ(video->passes(), 1);
    EXPECT_EQ(number(*video, 5), 5);    // back: a new pass
    EXPECT_EQ(video->passes(), 2);
    EXPECT_EQ(number(*video, 25), 25);  // exactly two seconds ahead: read on
    EXPECT_EQ(video->passes(), 2);
    EXPECT_EQ(number(*video, 26), 26);
    EXPECT_EQ(number(*video, 26), 26);
    EXPECT_EQ(video->passes(), 2);
    EXPECT_EQ(number(*video, 5), 5);
    EXPECT_EQ(number(*video, 26), 26);  // 21 ahead: a new pass
    EXPECT_EQ(video->passes(), 4);
}

TEST_F(HeldVideoTest, IndicesClampAndShortVideosHoldTheirLastPicture) {
    auto video = open(60, 40);  // the pack says 60 frames, the video has 40
    ASSERT_TRUE(video);
    EXPECT_EQ(number(*video, -5), 0);
    EXPECT_EQ(number(*video, 38), 38);
    EXPECT_EQ(number(*video, 45), 39);
    EXPECT_EQ(number(*video, 58), 39);
    EXPECT_EQ(number(*video, 1000), 39);
}

TEST_F(HeldVideoTest, AVideoWithoutPicturesIsRefused) {
    fixtures::MovieSpec spec;
    spec.frames = 0;
    spec.sound = true;
    spec.soundSeconds = 0.5;
    const fs::path file = dir / "loft" / "wide" / "matte.mov";
    fs::create_directories(file.parent_path());
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");
    auto video = HeldVideo::open(file, 10, 10);
    ASSERT_FALSE(video.ok());
    EXPECT_EQ(video.error().message,
              "matte.mov has no video (in the scene at " + (dir / "loft" / "wide").string() + ")");
    EXPECT_FALSE(HeldVideo::open(dir / "missing.mov", 10, 10).ok());
}

TEST_F(HeldVideoTest, APackPlaysItsFramesAtTheRequestedTimes) {
    plate(40);
    json::Value corners = json::Value::array();
    for (int i = 0; i < 40; ++i)
        corners.push_back(json::Value::array({json::Value::array({0.1, 0.1}), json::Value::array({0.3, 0.1}),
                                              json::Value::array({0.3, 0.5}), json::Value::array({0.1, 0.5})}));
    const json::Value shot = {{"version", 1},  {"shot", "wide"},       {"width", 32},          {"height", 32},
                              {"fps", 10},     {"frames", 40},         {"plate", "plate.mov"}, {"matte", {{"file", "plate.mov"}}},
                              {"screens", json::Value::array({json::Value{{"id", "phone"}, {"aspect", 0.5}, {"corners", corners}}})}};
    std::ofstream(dir / "loft" / "wide" / "shot.json") << shot.dump();
    auto pack = ScenePack::load(dir / "loft" / "wide");
    ASSERT_TRUE(pack.ok()) << pack.error().message;
    auto video = HeldVideo::open(pack->plate, pack->frames, pack->fps);
    ASSERT_TRUE(video.ok());
    // Played at 30 output frames a second, then a step back.
    for (int k = 0; k < 120; ++k) {
        const double t = k / 30.0;
        EXPECT_EQ(number(**video, pack->frameIndex(t)), std::min(int(std::floor(t * 10 + 0.001)), 39)) << t;
    }
    EXPECT_EQ((*video)->passes(), 1);
    EXPECT_EQ(number(**video, pack->frameIndex(0.5)), 5);
    EXPECT_EQ((*video)->passes(), 2);
}
