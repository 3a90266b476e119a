// Playing a generated clip with a tone: the sound reaches the audio output
// as playback reaches it, in step with the pictures rendered.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/preview/MediaPlayer.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/SoundFixtures.h"

using namespace ostrel;

namespace {

// Keeps every sample written since the last start.
class RecordingOutput : public AudioOutput {
public:
    struct Shared {
        std::vector<float> samples;
        int rate = 0, channels = 0, starts = 0, stops = 0;
    };
    explicit RecordingOutput(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void start(int rate, int channels) override {
        shared_->rate = rate;
        shared_->channels = channels;
        shared_->samples.clear();
        shared_->starts++;
    }
    void write(std::span<const int16_t> samples) override {
        for (int16_t s : samples) shared_->samples.push_back(float(s) / 32768.0f);
    }
    void stop() override { shared_->stops++; }
    void setVolume(float) override {}

private:
    std::shared_ptr<Shared> shared_;
};

class SoundServices : public SystemPreviewServices {
public:
    explicit SoundServices(std::shared_ptr<RecordingOutput::Shared> sink)
        : SystemPreviewServices([sink] { return std::make_unique<RecordingOutput>(sink); },
                                std::make_shared<fakes::VirtualScheduler>(1000), std::make_shared<InlineWorkers>()) {}
    fakes::VirtualScheduler& stepped() { return static_cast<fakes::VirtualScheduler&>(scheduler()); }
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings&) override {
        auto r = std::make_unique<fakes::RecordingRenderer>(log);
        current = r.get();
        return r;
    }
    std::vector<std::string> log;
    fakes::RecordingRenderer* current = nullptr;
};

}  // namespace

TEST(PreviewSound, TheRecordingsToneIsQueuedInStepWithItsFrames) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "tone.mov";
    fixtures::MovieSpec spec;
    spec.sound = true;  // 2 s of pictures and a 440 Hz tone
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");

    auto sink = std::make_shared<RecordingOutput::Shared>();
    auto services = std::make_shared<SoundServices>(sink);
    PreviewController preview(320, 180, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    EXPECT_TRUE(preview.hasRecordingAudio());
    ASSERT_TRUE(preview.isPlaying());
    EXPECT_EQ(sink->rate, MediaPlayer::kRate);
    EXPECT_EQ(sink->channels, MediaPlayer::kChannels);

    for (int i = 0; i < 63; ++i) {  // 1.05 s of display refreshes
        services->stepped().advance(1.0 / 60);
        preview.tick();
    }
    const double t = preview.time();
    ASSERT_NEAR(t, 1.05, 1e-6);
    // The picture on the screen is the recording's frame at the playhead ...
    ASSERT_NE(services->current->lastInput, 0u);
    EXPECT_EQ(fixtures::frameNumber(*Surface::fromHandle(services->current->lastInput)), 10);
    // ... and the sound queued reaches the playhead plus the output's lead, no further.
    const double queued = double(sink->samples.size()) / sink->channels / sink->rate;
    EXPECT_NEAR(queued, t + MediaPlayer::kAhead, 1.0 / 60);
    const auto level = fixtures::levelOf(sink->samples, sink->rate, sink->channels, 0.1, t);
    EXPECT_GT(level.rms, 0.1f);  // the tone, not silence

    // A seek while playing starts the sound again from the new place.
    const int starts = sink->starts;
    preview.seek(0.5);
    EXPECT_EQ(sink->starts, starts + 1);
    services->stepped().advance(0.1);
    preview.tick();
    const double fromSeek = double(sink->samples.size()) / sink->channels / sink->rate;
    EXPECT_NEAR(fromSeek, 0.1 + MediaPlayer::kAhead, 1.0 / 60);

    preview.pause();
    EXPECT_GE(sink->stops, 1);
}

TEST(PreviewSound, AtAnotherRateTheRecordingIsHeardStretched) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "tone.mov";
    fixtures::MovieSpec spec;
    spec.sound = true;
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");

    auto sink = std::make_shared<RecordingOutput::Shared>();
    auto services = std::make_shared<SoundServices>(sink);
    PreviewController preview(320, 180, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file)));
    preview.setPlaybackRate(2);
    ASSERT_TRUE(preview.isPlaying());
    for (int i = 0; i < 30; ++i) {  // half a second of refreshes: a second of the recording
        services->stepped().advance(1.0 / 60);
        preview.tick();
    }
    ASSERT_NEAR(preview.time(), 1.0, 1e-6);
    const double queued = double(sink->samples.size()) / sink->channels / sink->rate;
    EXPECT_NEAR(queued, 0.5 + MediaPlayer::kAhead, 1.0 / 60);
    EXPECT_GT(fixtures::levelOf(sink->samples, sink->rate, sink->channels, 0.1, 0.5).rms, 0.1f);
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
