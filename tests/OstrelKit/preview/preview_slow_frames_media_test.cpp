// Frames that take 600 ms each, as on a busy machine's software GPU. The
// device still gets the sound whole, in order and on time (it pulls from a
// feed decoding on its own thread, whatever the frame loop does), and the
// playhead follows what it pulled. A load's first frame is its start, and
// the clocks run only once that frame is drawn (and shown, with a view).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/preview/MediaPlayer.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/PullingSink.h"

using namespace ostrel;

namespace {

constexpr double kSlowFrame = 0.6;

// Every frame takes 600 ms of the stepped scheduler, during which whatever
// else is due runs: the device's pulls.
class SlowRenderer : public fakes::RecordingRenderer {
public:
    SlowRenderer(std::vector<std::string>& log, fakes::VirtualScheduler& clock)
        : RecordingRenderer(log), clock_(clock) {}
    void renderFrameWithBackground(double t, double length, uint32_t samples, uint64_t input, uint64_t background,
                                   uint64_t output) override {
        clock_.advance(kSlowFrame);
        RecordingRenderer::renderFrameWithBackground(t, length, samples, input, background, output);
        drawnAt.push_back(clock_.now());
    }
    std::vector<double> drawnAt;  // the scheduler's time as each frame was done

private:
    fakes::VirtualScheduler& clock_;
};

// The real player and sound feed, a device pulling a hundredth of a second at a time.
class SlowSoundServices : public SystemPreviewServices {
public:
    SlowSoundServices(std::shared_ptr<fakes::VirtualScheduler> clock, std::shared_ptr<fakes::PullingSink::Heard> heard)
        : SystemPreviewServices([clock, heard] { return std::make_unique<fakes::PullingSink>(*clock, heard); }, clock,
                                std::make_shared<InlineWorkers>()),
          clock_(std::move(clock)) {}
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings&) override {
        auto r = std::make_unique<SlowRenderer>(log, *clock_);
        current = r.get();
        return r;
    }
    // None lighter: every frame is the slow one's, however far playing steps down.
    std::unique_ptr<FrameRendererProtocol> lighterRenderer(const RenderSettings&) override { return nullptr; }
    std::shared_ptr<fakes::VirtualScheduler> clock_;
    std::vector<std::string> log;
    SlowRenderer* current = nullptr;
};

// Scripted players, the slow renderer.
class SlowFakeServices : public fakes::FakeServices {
public:
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& s) override {
        settings.push_back(s);
        log.push_back("makeRenderer");
        auto r = std::make_unique<SlowRenderer>(log, clock_);
        slow = r.get();
        current = r.get();
        return r;
    }
    SlowRenderer* slow = nullptr;
};

}  // namespace

TEST(PreviewSlowFrames, TheDeviceGetsEverySampleInOrderWithoutGapsAndThePicturesFollowIt) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "tone.mov";
    fixtures::MovieSpec spec;
    spec.fps = 30;
    spec.frames = 120;  // 4 s of pictures and a 440 Hz tone
    spec.sound = true;
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");

    auto heard = std::make_shared<fakes::PullingSink::Heard>();
    auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
    auto services = std::make_shared<SlowSoundServices>(clock, heard);
    PreviewController preview(640, 360, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    ASSERT_TRUE(preview.isPlaying());

    std::vector<std::pair<double, double>> shown;  // playhead against sound heard, at each refresh
    while (preview.time() < 2.2) {
        clock->advance(1.0 / 60);
        const double soFar = heard->seconds();
        preview.playback().tick();  // reads the playhead, then takes 600 ms to draw
        shown.push_back({preview.time(), soFar});
    }
    ASSERT_GE(services->current->renders.size(), 4u);

    // Every sample the recording has, in order, from its start ...
    const MediaInput* media = preview.loadedMedia();
    ASSERT_NE(media, nullptr);
    AudioMixReader reader(recordingSound(*media), MediaPlayer::kRate, MediaPlayer::kChannels);
    std::vector<int16_t> expected;
    ASSERT_TRUE(reader.read(expected, heard->samples.size() / MediaPlayer::kChannels).ok());
    ASSERT_GT(heard->seconds(), 2.0);
    EXPECT_TRUE(heard->samples == expected);
    // ... taken at the device's pace while the frames were drawn: no pull
    // came up short, none waited more than 20 ms after the one before (nor
    // the first after the start), and none took more than half a second.
    ASSERT_FALSE(heard->pulls.empty());
    EXPECT_LE(heard->pulls.front().at - services->current->drawnAt.front(), 0.02);
    double longestGap = 0;
    size_t largest = 0;
    for (size_t i = 0; i < heard->pulls.size(); ++i) {
        const auto& pull = heard->pulls[i];
        EXPECT_EQ(pull.got, pull.asked) << "pull " << i;
        largest = std::max(largest, pull.got);
        if (i > 0) longestGap = std::max(longestGap, pull.at - heard->pulls[i - 1].at);
    }
    EXPECT_LE(longestGap, 0.02 + 1e-9);
    EXPECT_LE(double(largest) / MediaPlayer::kRate, 0.5);
    // The playhead at each refresh is where the sound had got to.
    for (const auto& [t, s] : shown) EXPECT_NEAR(t, s, MediaPlayer::kLead);
}

TEST(PreviewSlowFrames, TheFirstFrameIsTheStartAndTheClocksRunOnlyOnceItIsDrawn) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "short.mov";
    fixtures::MovieSpec spec;
    spec.frames = 5;  // half a second: a first frame slower than the movie
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");

    auto services = std::make_shared<SlowFakeServices>();
    PreviewController preview(1280, 720, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    ASSERT_TRUE(preview.isPlaying());
    const SlowRenderer& renderer = *services->slow;
    EXPECT_TRUE(renderer.renders.empty());  // the load draws nothing: the frame loop does

    services->clock_.advance(1.0 / 60);
    preview.playback().tick();
    ASSERT_EQ(renderer.renders.size(), 1u);
    EXPECT_EQ(renderer.renders[0], 0);  // the start
    // The player started after the frame was drawn, not 600 ms before it.
    const auto drawn = std::find(services->log.begin(), services->log.end(), "render");
    EXPECT_NE(std::find(drawn, services->log.end(), "player.play"), services->log.end());
    EXPECT_EQ(preview.time(), 0);
    EXPECT_EQ(services->player->currentTime(), 0);

    // The next refresh is a refresh later, well inside the movie.
    services->clock_.advance(1.0 / 60);
    preview.playback().tick();
    ASSERT_EQ(renderer.renders.size(), 2u);
    EXPECT_NEAR(renderer.renders[1], 1.0 / 60, 1e-9);
}

TEST(PreviewSlowFrames, WithAViewTheClocksWaitUntilItShowsTheFirstFrame) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");

    auto services = std::make_shared<SlowFakeServices>();
    PreviewController preview(1280, 720, services);
    int handed = 0;
    preview.frameShown = [&](const std::shared_ptr<Surface>&) { ++handed; };
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    EXPECT_TRUE(preview.isPlaying());
    EXPECT_TRUE(preview.playback().waitsForFirstFrame());
    services->clock_.advance(1.0 / 60);
    preview.playback().tick();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(services->slow->renders, std::vector<double>{0});

    // The view has not shown it yet (its window is still opening, say): time stands.
    for (int i = 0; i < 30; ++i) {
        services->clock_.advance(1.0 / 60);
        preview.playback().tick();
    }
    EXPECT_EQ(preview.time(), 0);
    EXPECT_EQ(handed, 1);  // drawn once, not again
    EXPECT_FALSE(services->player->playing());

    preview.playback().framePresented();
    EXPECT_FALSE(preview.playback().waitsForFirstFrame());
    EXPECT_TRUE(services->player->playing());
    services->clock_.advance(1.0 / 60);
    preview.playback().tick();
    EXPECT_NEAR(preview.time(), 1.0 / 60, 1e-9);
}

// Playing, every frame is of a moment the playhead has run past by the time
// it is in. Held, the playhead stands, the frame of it is drawn (and only
// that one counts as current), and let go, playing goes on from there.
TEST(PreviewSlowFrames, HeldWhilePlayingItDrawsTheFrameOfThePlayheadAndPlaysOnFromIt) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {.fps = 10, .frames = 40}), "");
    auto services = std::make_shared<SlowFakeServices>();
    PreviewController preview(1280, 720, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    const SlowRenderer& renderer = *services->slow;
    for (int i = 0; i < 3; ++i) {
        services->clock_.advance(1.0 / 60);
        preview.playback().tick();
    }
    ASSERT_TRUE(preview.isPlaying());

    // The playhead stands where the clocks stop, past the last frame begun.
    preview.playback().hold(true);
    const double held = preview.time();
    ASSERT_GT(held, renderer.renders.back() + 0.5);
    EXPECT_FALSE(preview.frames().showsCurrent());
    EXPECT_FALSE(services->player->playing());
    const size_t before = renderer.renders.size();
    for (int i = 0; i < 10; ++i) {
        services->clock_.advance(1.0 / 60);
        preview.playback().tick();
    }
    ASSERT_EQ(renderer.renders.size(), before + 1);  // the held frame alone
    EXPECT_DOUBLE_EQ(renderer.renders.back(), held);
    EXPECT_TRUE(preview.frames().showsCurrent());
    EXPECT_EQ(preview.time(), held);
    EXPECT_TRUE(preview.isPlaying());

    preview.playback().hold(false);
    EXPECT_TRUE(services->player->playing());
    services->clock_.advance(1.0 / 60);
    preview.playback().tick();
    EXPECT_GT(preview.time(), held);
    EXPECT_LT(preview.time(), held + 0.1);
}

TEST(PreviewSlowFrames, FramesAreCountedAndTheirTimeAveragedATenthAFrame) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "short.mov";
    fixtures::MovieSpec spec;
    spec.frames = 5;
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");
    auto services = std::make_shared<SlowFakeServices>();
    PreviewController preview(1280, 720, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    EXPECT_EQ(preview.frames().framesRendered(), 0u);
    EXPECT_EQ(preview.frames().renderMs(), 0);
    for (const double ms : {60.0, 114.0}) {  // 0.1 x 600, then 0.9 x 60 + 0.1 x 600
        services->clock_.advance(1.0 / 60);
        preview.playback().tick();
        EXPECT_NEAR(preview.frames().renderMs(), ms, 1e-6);
    }
    EXPECT_EQ(preview.frames().framesRendered(), 2u);
    EXPECT_FALSE(preview.frames().isDrawing());
}
