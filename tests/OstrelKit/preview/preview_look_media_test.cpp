#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/ScenePackFixture.h"

using namespace ostrel;

namespace {

class PreviewLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        services = std::make_shared<fakes::FakeServices>();
        preview = std::make_unique<PreviewController>(1280, 720, services);
    }
    void loadMovie() {
        ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");  // 2 s, frame i spells i
        preview->setReduceMotion(true);
        ASSERT_TRUE(fakes::finishedNow(preview->load(folder / "clip.mov")));
        services->clock_.settle();
    }
    size_t count(const std::string& call) const {
        return size_t(std::count(services->log.begin(), services->log.end(), call));
    }
    fakes::RecordingRenderer& renderer() { return *services->current; }

    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services;
    std::unique_ptr<PreviewController> preview;
};

CameraKey keyAt(double t, CameraEase ease) {
    CameraKey k;
    k.t = t;
    k.yawDeg = float(t * 10);
    k.zoom = 1.2f;
    k.lensMm = 35;
    k.ease = ease;
    k.x1 = 0.1f;
    k.y1 = 0.2f;
    k.x2 = 0.3f;
    k.y2 = 0.4f;
    return k;
}

}  // namespace

TEST_F(PreviewLookTest, BakedMotionBecomesAnEditableKeyframeShot) {
    EXPECT_FALSE(preview->pushes().bakeMotion(3).has_value());  // no renderer yet
    loadMovie();
    CardSettings cards;
    cards.name = "Trevanta";
    cards.intro = true;
    cards.duration = 2;
    preview->pushes().setTitles({}, cards);
    ASSERT_GT(cards.motionDelay(), 0);
    renderer().bakeAnswer = [](double) {
        CameraMove m;
        m.keys = {keyAt(1, CameraEase::easeInOut), keyAt(2, CameraEase::custom), keyAt(3, CameraEase::linear)};
        return m;
    };
    const auto shot = preview->pushes().bakeMotion(3);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(renderer().bakedStyles.back().motionDelay, 0);  // baked without the card delay
    EXPECT_EQ(renderer().style.motionDelay, cards.motionDelay());  // the rendered look again afterwards
    EXPECT_EQ(shot->kind, CameraMoveKind::keyframes);
    EXPECT_EQ(shot->target, ShotTarget::device);
    EXPECT_EQ(shot->start, 1);
    EXPECT_EQ(shot->duration, 2);
    EXPECT_TRUE(shot->hold);
    EXPECT_EQ(shot->blend, 0);
    ASSERT_EQ(shot->keys.size(), 3u);
    EXPECT_EQ(shot->keys[0].easing, CameraEasing::smooth);
    EXPECT_EQ(shot->keys[0].curve, (std::vector<float>{0.42f, 0, 0.58f, 1}));
    EXPECT_EQ(shot->keys[1].easing, CameraEasing::custom);
    EXPECT_EQ(shot->keys[1].curve, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_DOUBLE_EQ(shot->keys[1].at, 0.5);
    EXPECT_EQ(shot->keys[2].yaw, 30);
    EXPECT_EQ(shot->keys[2].lens, 35);
    EXPECT_EQ(shot->keys[2].keyed, 511);

    renderer().bakeAnswer = [](double) {
        CameraMove m;
        m.keys = {keyAt(2, CameraEase::linear), keyAt(2, CameraEase::linear)};
        return m;
    };
    const auto still = preview->pushes().bakeMotion(3);
    ASSERT_TRUE(still.has_value());
    EXPECT_DOUBLE_EQ(still->duration, 0.1);
    EXPECT_EQ(still->keys[1].at, 0);
    renderer().bakeAnswer = nullptr;
    EXPECT_FALSE(preview->pushes().bakeMotion(3).has_value());
}

TEST_F(PreviewLookTest, GeometryQueriesAskTheRendererAtTheRightTime) {
    EXPECT_FALSE(preview->probes().framePoint(0.5f, 0.5f).has_value());
    EXPECT_TRUE(preview->probes().deviceSamples({1}, OutputAspect::landscape).empty());
    loadMovie();
    preview->playback().seek(1);
    ASSERT_TRUE(preview->probes().framePoint(-3.0, 0.2f, 0.3f).has_value());
    EXPECT_EQ(renderer().pointAsks.back(), 0);  // before the start: output time 0
    const auto p = preview->probes().framePoint(0.2f, 0.3f);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 0.2, 1e-6);
    EXPECT_EQ(renderer().pointAsks.back(), preview->timeline().outputTime(1));
    EXPECT_FALSE(preview->probes().framePoint(-1.0f, 0.3f).has_value());  // off the screen: no pair
    EXPECT_TRUE(preview->probes().screenPoint(0.5, 0.5).has_value());
    EXPECT_EQ(preview->probes().focusAt(0.5f, 0.5f), 0.5f);

    // Five times; the third has an open corner and is left out.
    float asked = 0;
    renderer().outlines = [&](const std::vector<double>& times, float aspect) {
        asked = aspect;
        std::vector<float> v;
        for (size_t i = 0; i < times.size(); ++i)
            for (int k = 0; k < 16; ++k) v.push_back(i == 2 && k == 9 ? NAN : float(times[i]));
        return v;
    };
    const auto samples = preview->probes().deviceSamples({0, 0.5, 1, 1.5, 2}, OutputAspect::portrait);
    EXPECT_NEAR(asked, 1080.0 / 1920, 1e-4);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[2].time, 1.5);
    EXPECT_EQ(samples[2].screen.size(), 4u);
    EXPECT_EQ(samples[2].body[3].y, 1.5);
    // The body box encloses the body's corners, not the screen's.
    renderer().outlines = [](const std::vector<double>&, float) {
        return std::vector<float>{0.3f, 0.2f, 0.5f, 0.2f, 0.5f, 0.6f, 0.3f, 0.6f,
                                  0.25f, 0.1f, 0.6f, 0.15f, 0.55f, 0.9f, 0.2f, 0.8f};
    };
    const auto tilted = preview->probes().deviceSamples({1}, OutputAspect::portrait);
    ASSERT_EQ(tilted.size(), 1u);
    EXPECT_NEAR(tilted[0].bodyBox.x, 0.2, 1e-6);
    EXPECT_NEAR(tilted[0].bodyBox.y, 0.1, 1e-6);
    EXPECT_NEAR(tilted[0].bodyBox.width, 0.4, 1e-6);
    EXPECT_NEAR(tilted[0].bodyBox.height, 0.8, 1e-6);
    renderer().outlines = [](const std::vector<double>&, float) { return std::vector<float>(3, 0); };
    EXPECT_TRUE(preview->probes().deviceSamples({0, 1}, OutputAspect::portrait).empty());
}

TEST_F(PreviewLookTest, VideoFramesAreClampedIntoTheRecording) {
    EXPECT_EQ(preview->probes().videoFrames({0, 1}, 64), (std::vector<PreviewController::Picture>{nullptr, nullptr}));
    loadMovie();
    const auto frames = preview->probes().videoFrames({-1, 0, 0.95, 9, 9.0001}, 32);
    ASSERT_EQ(frames.size(), 5u);
    for (const auto& f : frames) ASSERT_NE(f, nullptr);
    EXPECT_EQ(frames[0], frames[1]);  // before the start: the first picture
    EXPECT_EQ(frames[3], frames[4]);  // the same millisecond after clamping
    EXPECT_LE(std::max(frames[2]->width(), frames[2]->height()), 32);
    EXPECT_NE(frames[2], frames[3]);

    ASSERT_EQ(fixtures::writePicture(folder / "shot.png", 64, 128, 5), "");
    preview->stillDuration = 2;
    ASSERT_TRUE(fakes::finishedNow(preview->load(folder / "shot.png")));
    const auto still = preview->probes().videoFrames({0, 50}, 32);
    ASSERT_NE(still[1], nullptr);
    EXPECT_EQ(still[0], still[1]);
}

TEST_F(PreviewLookTest, EnvironmentPictureIsAppliedCachedAndRemoved) {
    ASSERT_EQ(fixtures::writePicture(folder / "room.png", 40, 20, 9), "");
    preview->pushes().setEnvironment(folder / "room.png");  // stored before any renderer
    loadMovie();
    EXPECT_EQ(renderer().environment, (std::vector<uint32_t>{40, 20, 40 * 20 * 4}));
    const size_t renders = renderer().renders.size();
    preview->pushes().setEnvironment(folder / "room.png");
    EXPECT_EQ(renderer().renders.size(), renders);  // the same picture: nothing happens
    preview->pushes().setEnvironment(std::nullopt);
    EXPECT_EQ(renderer().environment, (std::vector<uint32_t>{0, 0, 0}));

    // The same file changed on disk is read again.
    const auto first = EnvironmentPicture::decode(folder / "room.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EnvironmentPicture::decode(folder / "room.png"), first);
    ASSERT_EQ(fixtures::writePicture(folder / "room.png", 30, 30, 9), "");
    std::filesystem::last_write_time(folder / "room.png",
                                     std::filesystem::last_write_time(folder / "room.png") + std::chrono::seconds(2));
    const auto second = EnvironmentPicture::decode(folder / "room.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width, 30u);
    EXPECT_EQ(second->rgba[3], 255);

    // A capitalised HDR extension goes to the engine's reader; when that fails the file is read as a picture.
    std::filesystem::copy_file(folder / "room.png", folder / "sky.HDR");
    preview->pushes().setEnvironment(folder / "sky.HDR");
    EXPECT_EQ(count("setEnvironmentHdr"), 1u);
    renderer().hdrFails = true;
    renderer().environment.clear();
    preview->pushes().setEnvironment(std::nullopt);
    preview->pushes().setEnvironment(folder / "sky.HDR");
    EXPECT_EQ(renderer().environment, (std::vector<uint32_t>{30, 30, 30 * 30 * 4}));

    // An unreadable picture leaves the environment as it was.
    std::ofstream(folder / "junk.jpg") << "no picture";
    preview->pushes().setEnvironment(folder / "junk.jpg");
    EXPECT_EQ(renderer().environment, (std::vector<uint32_t>{30, 30, 30 * 30 * 4}));
    for (int i = 0; i < 12; ++i) {
        const auto f = folder / ("p" + std::to_string(i) + ".png");
        ASSERT_EQ(fixtures::writePicture(f, 8, 8, i), "");
        EnvironmentPicture::decode(f);
    }
    EXPECT_EQ(EnvironmentPicture::cachedCount(), EnvironmentPicture::kCacheEntries);
}

TEST_F(PreviewLookTest, StyleAndMotionReachTheRenderer) {
    loadMovie();
    DeviceTrack t = DeviceTrack::make(Uuid::random(), std::nullopt, folder / "clip.mov", 1, 0);
    Style style = defaultStyle();
    style.rippleColor = {1, 0, 0};
    preview->pushes().setStyle(style);
    EXPECT_EQ(count("setExtraDevices"), 1u);  // no extra tracks: not pushed again
    preview->extras().setTracks({t});
    const size_t pushes = count("setExtraDevices");
    style.rippleColor = {0, 1, 0};
    preview->pushes().setStyle(style);
    EXPECT_EQ(count("setExtraDevices"), pushes + 1);
    EXPECT_EQ(renderer().style.rippleColor, (Rgb{0, 1, 0}));

    preview->pushes().setMotion(MotionPreset::orbitLow);
    EXPECT_EQ(preview->pushes().motion(), MotionPreset::orbitLow);
    EXPECT_EQ(count("setPreset"), 1u);
}

TEST_F(PreviewLookTest, SceneThatCannotBeReadIsReportedAndKept) {
    loadMovie();
    SceneOptions options{folder / "missing-pack", 0.8f, std::nullopt};
    preview->pushes().setScene(options);
    EXPECT_EQ(preview->pushes().scene(), options);
    EXPECT_FALSE(preview->error().has_value());  // the pack opens in a task of its own
    services->clock_.settle();
    EXPECT_FALSE(preview->pushes().hasScenePlayback());
    ASSERT_TRUE(preview->error().has_value());
    const size_t styles = count("setStyle");
    preview->pushes().setScene(options);  // the same options: nothing happens
    EXPECT_EQ(count("setStyle"), styles);
    EXPECT_EQ(services->clock_.pending(), 0u);
    preview->pushes().setScene(std::nullopt);
    EXPECT_EQ(preview->pushes().scene(), std::nullopt);
    EXPECT_EQ(count("setStyle"), styles + 1);
}

TEST_F(PreviewLookTest, ScenePlaysWithoutLensEffectsAndKeepsItsPlaybackForNewBrightness) {
    loadMovie();
    Style style = defaultStyle();
    style.lensBlur = 0.5f;
    style.bloom = 0.3f;
    style.vignette = 0.4f;
    preview->pushes().setStyle(style);
    ASSERT_EQ(fixtures::writeScenePack(folder / "pack"), "");
    SceneOptions options{folder / "pack", 0.8f, std::nullopt};
    preview->pushes().setScene(options);
    EXPECT_FALSE(preview->pushes().hasScenePlayback());
    EXPECT_EQ(renderer().style.lensBlur, 0.5f);
    services->clock_.settle();
    ASSERT_TRUE(preview->pushes().hasScenePlayback()) << preview->error().value_or("");
    EXPECT_EQ(preview->error(), std::nullopt);
    EXPECT_EQ(renderer().style.lensBlur, 0);
    EXPECT_EQ(renderer().style.bloom, 0);
    EXPECT_EQ(renderer().style.vignette, 0);
    EXPECT_EQ(preview->pushes().style().lensBlur, 0.5f);  // stored unchanged
    ASSERT_GE(renderer().sceneRenders, 1);
    ASSERT_EQ(renderer().sceneScreens.size(), 1u);
    EXPECT_NE(renderer().sceneScreens[0].surface, 0u);  // the recording is on the scene's screen
    EXPECT_FLOAT_EQ(renderer().sceneBrightness, 0.8f);

    // A new brightness keeps the open playback: it draws on the next turn, nothing reopens.
    options.brightness = 0.5f;
    preview->pushes().setScene(options);
    EXPECT_TRUE(preview->pushes().hasScenePlayback());
    services->clock_.turn();
    EXPECT_EQ(services->clock_.pending(), 0u);
    EXPECT_FLOAT_EQ(renderer().sceneBrightness, 0.5f);

    // A rebuilt renderer starts without the lens effects too.
    preview->pushes().setCrop(CropSettings{0, 0, 0.1f, 0.1f});
    EXPECT_EQ(renderer().style.bloom, 0);

    // Clearing the scene brings the lens effects back and the device scene draws again.
    const int sceneRenders = renderer().sceneRenders;
    preview->pushes().setScene(std::nullopt);
    EXPECT_FALSE(preview->pushes().hasScenePlayback());
    EXPECT_EQ(renderer().style.lensBlur, 0.5f);
    EXPECT_EQ(renderer().style.vignette, 0.4f);
    preview->playback().seek(0.5);
    EXPECT_EQ(renderer().sceneRenders, sceneRenders);
}

TEST_F(PreviewLookTest, ALaterSceneOutdatesAnOpenStillRunning) {
    loadMovie();
    ASSERT_EQ(fixtures::writeScenePack(folder / "pack"), "");
    const SceneOptions good{folder / "pack", 0.9f, std::nullopt};
    const SceneOptions missing{folder / "missing-pack", 0.9f, std::nullopt};

    // A good pack overtaken by a missing one: only the later one's outcome shows.
    preview->pushes().setScene(good);
    preview->pushes().setScene(missing);
    services->clock_.settle();
    EXPECT_FALSE(preview->pushes().hasScenePlayback());
    EXPECT_TRUE(preview->error().has_value());

    // A missing pack overtaken by a good one reports nothing.
    preview->pushes().setScene(std::nullopt);
    ASSERT_TRUE(fakes::finishedNow(preview->load(folder / "clip.mov")));  // clears the error
    services->clock_.settle();
    preview->pushes().setScene(missing);
    preview->pushes().setScene(good);
    services->clock_.settle();
    EXPECT_TRUE(preview->pushes().hasScenePlayback());
    EXPECT_EQ(preview->error(), std::nullopt);

    // Cleared before its open ran: the pack never opens.
    preview->pushes().setScene(std::nullopt);
    preview->pushes().setScene(good);
    preview->pushes().setScene(std::nullopt);
    services->clock_.settle();
    EXPECT_FALSE(preview->pushes().hasScenePlayback());
    EXPECT_EQ(preview->pushes().scene(), std::nullopt);
}
