// The player's sound at other rates: stretched in time with the pitch kept,
// and at rate 1 exactly the mix as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/preview/MediaPlayer.h"
#include "support/MediaFixtures.h"
#include "support/PullingSink.h"
#include "support/SoundFixtures.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;

namespace {

using TempoHeard = fakes::PullingSink::Heard;

// A device that pulls twice a display refresh, so its pulls meet the refreshes.
std::unique_ptr<AudioOutput> tempoSink(fakes::VirtualScheduler& clock, std::shared_ptr<TempoHeard> heard) {
    return std::make_unique<fakes::PullingSink>(clock, std::move(heard), 1.0 / 120);
}

// A mix of a second of 440 Hz tone, written by FFmpeg's encoders, then
// half a second of silence: where the tone stops shows how far the sound got.
struct TempoTone {
    static constexpr double kTone = 1, kItem = 1.5;
    fixtures::MediaFolder folder;
    AudioMix mix;
    TempoTone() {
        const auto file = folder / "tone.mov";
        fixtures::MovieSpec spec;
        spec.frames = 0;
        spec.sound = true;
        spec.soundSeconds = kTone;
        const std::string written = fixtures::writeMovie(file, spec);
        EXPECT_EQ(written, "");
        AudioTrack track;
        track.pieces = {{file, 0, 0, kTone, 1}, {std::nullopt, 0, kTone, kItem - kTone, 1}};
        mix.tracks = {track};
    }
};

// The frequency of the first channel between two output times, from the
// rising zero crossings.
double tempoPitch(const std::vector<int16_t>& samples, double from, double to) {
    const size_t ch = MediaPlayer::kChannels;
    const size_t a = size_t(from * MediaPlayer::kRate), b = std::min(size_t(to * MediaPlayer::kRate), samples.size() / ch);
    size_t first = 0, last = 0, rises = 0;
    for (size_t i = std::max<size_t>(a, 1); i < b; ++i) {
        if (samples[(i - 1) * ch] < 0 && samples[i * ch] >= 0) {
            if (rises++ == 0) first = i;
            last = i;
        }
    }
    if (rises < 2) return 0;
    return double(rises - 1) * MediaPlayer::kRate / double(last - first);
}

float tempoRms(const std::vector<int16_t>& samples, double from, double to) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.0f;
    return fixtures::levelOf(f, MediaPlayer::kRate, MediaPlayer::kChannels, from, to).rms;
}

// Plays on, a display refresh at a time, until the player reaches its end.
void tempoPlayToEnd(fakes::VirtualScheduler& clock, MediaPlayer& player) {
    bool ended = false;
    player.onEnd = [&] { ended = true; };
    for (int i = 0; i < 60 * 20 && !ended; ++i) {
        clock.advance(1.0 / 60);
        player.pump();
    }
    EXPECT_TRUE(ended);
}

// What the sink heard: the tone at its own pitch for `tone` seconds, then
// silence to `total`.
void expectToneThenSilence(const TempoHeard& heard, double tone, double total) {
    EXPECT_NEAR(heard.seconds(), total, 1.0 / MediaPlayer::kRate);
    EXPECT_NEAR(tempoPitch(heard.samples, 0.05, tone - 0.05), 440, 5);
    EXPECT_GT(tempoRms(heard.samples, 0.05, tone - 0.05), 0.1f);
    EXPECT_LT(tempoRms(heard.samples, tone + 0.05, total - 0.05), 0.01f);
}

}  // namespace

TEST(PreviewTempo, TheToneKeepsItsPitchAndLastsAsLongAsTheRateSays) {
    const TempoTone tone;
    struct Case {
        float rate;
        double toneSeconds;  // heard
    };
    for (const Case c : {Case{0.25f, 4.0}, Case{0.5f, 2.0}, Case{1.0f, 1.0}, Case{1.5f, 1.0 / 1.5}, Case{2.0f, 0.5}}) {
        SCOPED_TRACE(c.rate);
        fakes::VirtualScheduler clock;
        auto heard = std::make_shared<TempoHeard>();
        MediaPlayer player(clock, std::nullopt, tone.mix, TempoTone::kItem, tempoSink(clock, heard));
        player.setDefaultRate(c.rate);
        player.play();

        // The device takes the sound at its own pace, whatever the rate, and the clock follows it.
        for (int i = 0; i < 15; ++i) {
            clock.advance(1.0 / 60);
            player.pump();
        }
        EXPECT_NEAR(heard->seconds(), 0.25, 1e-9);
        EXPECT_NEAR(player.currentTime(), 0.25 * c.rate, 1e-6);

        tempoPlayToEnd(clock, player);
        expectToneThenSilence(*heard, c.toneSeconds, TempoTone::kItem / c.rate);
        EXPECT_EQ(heard->starts, 1);

        if (c.rate == 1) {  // no filter in the way: exactly what the mix reads
            AudioMixReader reader(tone.mix, MediaPlayer::kRate, MediaPlayer::kChannels);
            std::vector<int16_t> mixed;
            ASSERT_TRUE(reader.read(mixed, size_t(2 * MediaPlayer::kRate)).ok());
            EXPECT_EQ(heard->samples, mixed);
        }
    }
}

TEST(PreviewTempo, ANewRateWhilePlayingStretchesTheRestFromThePlayhead) {
    const TempoTone tone;
    fakes::VirtualScheduler clock;
    auto heard = std::make_shared<TempoHeard>();
    MediaPlayer player(clock, std::nullopt, tone.mix, TempoTone::kItem, tempoSink(clock, heard));
    player.play();
    for (int i = 0; i < 15; ++i) {
        clock.advance(1.0 / 60);
        player.pump();
    }
    ASSERT_NEAR(player.currentTime(), 0.25, 1e-9);

    player.setDefaultRate(2);
    EXPECT_EQ(heard->starts, 2);  // the sound starts again at the playhead
    tempoPlayToEnd(clock, player);
    // What was left of the tone and the silence, heard in half the time.
    expectToneThenSilence(*heard, 0.375, 0.625);

    // A seek at that rate goes on stretched from the new place.
    player.seek(0.5);
    player.play();
    EXPECT_EQ(heard->starts, 3);
    tempoPlayToEnd(clock, player);
    expectToneThenSilence(*heard, 0.25, 0.5);
}
