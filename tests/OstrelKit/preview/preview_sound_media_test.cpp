// Playing a generated clip with a tone: the output pulls the sound at the
// device's pace, and the pictures follow what it pulled.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/preview/MediaPlayer.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/PullingSink.h"
#include "support/SoundFixtures.h"

using namespace ostrel;

namespace {

class SoundServices : public SystemPreviewServices {
public:
    SoundServices(std::shared_ptr<fakes::VirtualScheduler> clock, std::shared_ptr<fakes::PullingSink::Heard> heard)
        : SystemPreviewServices([clock, heard] { return std::make_unique<fakes::PullingSink>(*clock, heard); }, clock,
                                std::make_shared<InlineWorkers>()) {}
    fakes::VirtualScheduler& stepped() { return static_cast<fakes::VirtualScheduler&>(scheduler()); }
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings&) override {
        auto r = std::make_unique<fakes::RecordingRenderer>(log);
        current = r.get();
        return r;
    }
    std::vector<std::string> log;
    fakes::RecordingRenderer* current = nullptr;
};

struct SoundPreview {
    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::PullingSink::Heard> heard = std::make_shared<fakes::PullingSink::Heard>();
    std::shared_ptr<SoundServices> services =
        std::make_shared<SoundServices>(std::make_shared<fakes::VirtualScheduler>(1000), heard);
    PreviewController preview{320, 180, services};

    // Loads 2 s of pictures (ten a second) with a 440 Hz tone; it plays
    // once a refresh has drawn its start.
    void load() {
        const auto file = folder / "tone.mov";
        fixtures::MovieSpec spec;
        spec.sound = true;
        ASSERT_EQ(fixtures::writeMovie(file, spec), "");
        ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
        ASSERT_TRUE(preview.isPlaying());
    }
    // Display refreshes, 60 a second.
    void refresh(int count) {
        for (int i = 0; i < count; ++i) {
            services->stepped().advance(1.0 / 60);
            preview.playback().tick();
        }
    }
};

}  // namespace

TEST(PreviewSound, TheDevicePullsTheRecordingsToneAndThePicturesFollowIt) {
    ensureGuiApplication();
    SoundPreview p;
    p.load();
    EXPECT_TRUE(p.preview.hasRecordingAudio());
    EXPECT_EQ(p.heard->starts, 0);
    p.preview.playback().tick();  // the first refresh draws the start; the sound starts after it
    EXPECT_EQ(p.heard->starts, 1);
    EXPECT_EQ(p.heard->rate, MediaPlayer::kRate);
    EXPECT_EQ(p.heard->channels, MediaPlayer::kChannels);

    p.refresh(63);  // 1.05 s
    const double t = p.preview.time();
    // The device took a hundredth of a second at each of its turns, never
    // more, and the playhead is where its pulls reached.
    EXPECT_NEAR(p.heard->seconds(), 1.05, 0.011);
    EXPECT_NEAR(t, p.heard->seconds(), MediaPlayer::kLead);
    for (const auto& pull : p.heard->pulls) ASSERT_EQ(pull.got, pull.asked);
    // The picture on the screen is the recording's frame at the playhead ...
    ASSERT_NE(p.services->current->lastInput, 0u);
    EXPECT_EQ(fixtures::frameNumber(*Surface::fromHandle(p.services->current->lastInput)), int(t * 10));
    // ... and what was heard is the tone, not silence.
    EXPECT_GT(fixtures::levelOf(p.heard->levels(), p.heard->rate, p.heard->channels, 0.1, 1.0).rms, 0.1f);

    // A seek while playing starts the sound again from the new place.
    const int starts = p.heard->starts;
    p.preview.playback().seek(0.5);
    EXPECT_EQ(p.heard->starts, starts + 1);
    p.refresh(6);
    EXPECT_NEAR(p.heard->seconds(), 0.1, 0.011);
    EXPECT_NEAR(p.preview.time(), 0.5 + p.heard->seconds(), MediaPlayer::kLead);

    const int stops = p.heard->stops;
    p.preview.playback().pause();
    EXPECT_GT(p.heard->stops, stops);
}

TEST(PreviewSound, AtAnotherRateTheRecordingIsHeardStretched) {
    ensureGuiApplication();
    SoundPreview p;
    p.load();
    p.preview.playback().tick();
    p.preview.playback().setPlaybackRate(2);
    ASSERT_TRUE(p.preview.isPlaying());
    p.refresh(30);  // half a second of the device: a second of the recording
    EXPECT_NEAR(p.heard->seconds(), 0.5, 0.011);
    EXPECT_NEAR(p.preview.time(), 2 * p.heard->seconds(), 2 * MediaPlayer::kLead);
    EXPECT_GT(fixtures::levelOf(p.heard->levels(), p.heard->rate, p.heard->channels, 0.1, 0.5).rms, 0.1f);
}

TEST(PreviewSound, WhenTheDeviceStopsTakingSoundThePicturesWaitThenGoOnWithoutIt) {
    ensureGuiApplication();
    SoundPreview p;
    p.load();
    p.preview.playback().tick();
    p.refresh(30);
    const double heard = p.heard->seconds();
    p.heard->holding = true;
    p.refresh(30);  // half a second of a device taking nothing: the playhead waits just past the sound
    EXPECT_NEAR(p.preview.time(), heard + MediaPlayer::kLead, 1e-6);
    // A device silent for a second while sound was ready has stopped: the scheduler keeps time.
    p.refresh(60);
    const double waited = p.preview.time();
    p.refresh(30);
    EXPECT_NEAR(p.preview.time(), waited + 0.5, 1e-6);
}

TEST(PreviewSound, AMutedRecordingPlaysOnTheSchedulersClock) {
    ensureGuiApplication();
    SoundPreview p;
    AudioSettings quiet;
    quiet.recordingVolume = 0;
    p.preview.playback().setAudio(quiet);
    p.load();
    p.preview.playback().tick();
    p.refresh(30);
    EXPECT_EQ(p.heard->starts, 0);  // nothing decoded for no one
    EXPECT_NEAR(p.preview.time(), 0.5, 1e-6);
}

TEST(PreviewSound, AMixHeardFromLaterStartsPartWay) {
    AudioMix mix;
    AudioTrack track;
    track.pieces = {{std::filesystem::path("a.wav"), 1.0, 0.5, 2.0, 2.0}, {std::nullopt, 0, 3.0, 1.0, 1}};
    track.input = MixInput{0.5f, 2.0, {{3.0, 4.0, 0.5f, 1.0f}}, false};
    mix.tracks = {track};
    const AudioMix later = mixFrom(mix, 1.5);
    ASSERT_EQ(later.tracks[0].pieces.size(), 2u);
    const AudioPiece& first = later.tracks[0].pieces[0];
    EXPECT_DOUBLE_EQ(first.at, 0);
    EXPECT_DOUBLE_EQ(first.length, 1.0);
    EXPECT_DOUBLE_EQ(first.sourceIn, 3.0);  // one second in, at twice the speed
    EXPECT_DOUBLE_EQ(later.tracks[0].pieces[1].at, 1.5);
    // The volume over time moves with the pieces.
    for (double at : {0.0, 1.0, 2.0, 2.5})
        EXPECT_FLOAT_EQ(later.tracks[0].input->gainAt(at), mix.tracks[0].input->gainAt(at + 1.5)) << at;
    EXPECT_TRUE(mixFrom(mix, 10).tracks[0].pieces.empty());
}
