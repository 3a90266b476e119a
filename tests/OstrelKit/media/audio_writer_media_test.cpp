#include "OstrelKit/media/AudioWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "OstrelKit/media/AudioReader.h"
#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

using namespace ostrel;
using namespace std::chrono_literals;

namespace {

struct Probe {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int rate = 0;
    int channels = 0;
    int64_t bitRate = 0;
    double seconds = 0;
};

Probe probe(const std::filesystem::path& file) {
    auto in = av::openInput(file);
    if (!in) return {};
    const int s = av::firstStream(**in, AVMEDIA_TYPE_AUDIO);
    if (s < 0) return {};
    const AVCodecParameters& p = *(*in)->streams[s]->codecpar;
    return {p.codec_id, p.sample_rate, p.ch_layout.nb_channels, p.bit_rate, double((*in)->duration) / AV_TIME_BASE};
}

std::vector<float> decoded(const std::filesystem::path& file) {
    auto r = AudioReader::open(file, {});
    if (!r) return {};
    auto all = (*r)->readAll();
    return all ? *all : std::vector<float>{};
}

AudioTrack trackOf(const std::filesystem::path& file, double at, double length, float volume) {
    MixInput in;
    in.volume = volume;
    return {{{file, 0, at, length, 1}}, in};
}

class AudioWriting : public ::testing::Test {
protected:
    std::filesystem::path tone(const std::string& name, float amplitude, double seconds, int rate = 22050,
                               int channels = 1) {
        const auto file = dir / name;
        EXPECT_EQ(fixtures::writeSound(file, {.rate = rate, .channels = channels, .seconds = seconds,
                                              .level = fixtures::tone(amplitude)}),
                  "");
        return file;
    }
    fixtures::MediaFolder dir;
};

TEST_F(AudioWriting, WritesStereoAacAt48kWithTheMixedLevels) {
    // A quiet voice at 0.2 s, a louder music clip at 1.5 s, in other formats.
    AudioMix mix;
    mix.tracks.push_back(trackOf(tone("voice.wav", 0.8f, 2, 16000), 0.2, 1, 0.5f));
    mix.tracks.push_back(trackOf(tone("music.wav", 0.6f, 2, 44100, 2), 1.5, 1, 1.0f));
    const auto out = dir / "mix.m4a";
    ASSERT_TRUE(AudioWriter::writeFile(mix, out).ok());

    const Probe p = probe(out);
    EXPECT_EQ(p.codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(p.rate, 48000);
    EXPECT_EQ(p.channels, 2);
    EXPECT_NEAR(p.seconds, 2.5, 0.05);

    const auto samples = decoded(out);
    const auto level = [&](double a, double b) { return fixtures::levelOf(samples, 48000, 2, a, b); };
    EXPECT_LT(level(0.0, 0.15).peak, 0.01f);
    EXPECT_NEAR(level(0.3, 1.1).rms, 0.4f / std::sqrt(2.0f), 0.02f);
    EXPECT_LT(level(1.25, 1.45).peak, 0.01f);
    EXPECT_NEAR(level(1.6, 2.4).rms, 0.6f / std::sqrt(2.0f), 0.03f);
}

TEST_F(AudioWriting, EncodesAt192kbits) {
    // Noise leaves the encoder no room to save bits, so it runs at its rate.
    const auto noise = dir / "noise.wav";
    ASSERT_EQ(fixtures::writeSound(noise, {.rate = 48000, .channels = 2, .seconds = 2, .level = [](double t) {
                                               const auto i = uint32_t(std::lround(t * 48000));
                                               return float((i * 2654435761u) >> 8) / float(1 << 24) * 0.6f - 0.3f;
                                           }}),
              "");
    AudioMix mix;
    mix.tracks.push_back(trackOf(noise, 0, 2, 1));
    const auto out = dir / "noise.m4a";
    ASSERT_TRUE(AudioWriter::writeFile(mix, out).ok());
    EXPECT_NEAR(double(probe(out).bitRate), 192000, 192000 * 0.1);
}

TEST_F(AudioWriting, SumsPastFullScaleSaturate) {
    AudioMix mix;
    const auto loud = tone("loud.wav", 0.9f, 0.5);
    mix.tracks.push_back(trackOf(loud, 0, 0.5, 1));
    mix.tracks.push_back(trackOf(loud, 0, 0.5, 1));
    AudioMixReader reader(mix, 48000, 2);
    std::vector<int16_t> pcm;
    while (*reader.read(pcm, 4096) > 0) {
    }
    ASSERT_EQ(pcm.size(), size_t(48000));  // half a second of stereo
    std::vector<float> reference;
    ASSERT_TRUE(AudioReader::open(loud, {})->get()->read(reference, 24000).ok());
    int held = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        const float sum = 2 * reference[i];
        // Never wrapped: a sample has the sign of the sum, and the crests are held.
        if (std::fabs(sum) > 0.05f) {
            EXPECT_EQ(pcm[i] > 0, sum > 0) << i;
        }
        if (std::fabs(sum) > 1.01f) {
            EXPECT_EQ(std::abs(int(pcm[i])), sum > 0 ? 32767 : 32768) << i;
            ++held;
        }
    }
    EXPECT_GT(held, 1000);
}

TEST_F(AudioWriting, AnEmptyMixFinishesAtOnce) {
    AudioMix mix;
    mix.tracks.resize(2);  // tracks with nothing laid
    const auto out = dir / "empty.m4a";
    ASSERT_TRUE(AudioWriter::writeFile(mix, out).ok());
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(AudioWriting, EveryFailureIsReportedAndLeavesNoFile) {
    const auto good = tone("good.wav", 0.5f, 1);
    const auto text = dir / "notes.wav";
    std::ofstream(text) << "not a sound";

    // Unreadable from the start: the reader error of the start.
    AudioMix broken;
    broken.tracks.push_back(trackOf(text, 0, 1, 1));
    const auto out = dir / "broken.m4a";
    auto started = AudioWriter::writeFile(broken, out);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error(), ExportError::reader("cannot open notes.wav"));
    EXPECT_FALSE(std::filesystem::exists(out));

    // Unreadable later on: a writer error, never a shorter track.
    AudioMix later;
    later.tracks.push_back(trackOf(good, 0, 1, 1));
    later.tracks.push_back(trackOf(dir / "gone.wav", 1, 1, 1));
    auto shorter = AudioWriter::writeFile(later, out);
    ASSERT_FALSE(shorter.ok());
    EXPECT_EQ(shorter.error(), ExportError::writer("reader: cannot open gone.wav"));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(AudioWriting, HandOverErrorsAndStalledMuxersEndTheWait) {
    AudioMix mix;
    mix.tracks.push_back(trackOf(tone("long.wav", 0.5f, 3), 0, 3, 1));
    AVFormatContext* raw = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&raw, nullptr, "mp4", nullptr), 0);
    av::OutputPtr out(raw);

    auto refused = AudioWriter::make(mix);
    ASSERT_TRUE(refused.ok());
    ASSERT_TRUE((*refused)->addTo(*out).ok());
    ASSERT_TRUE((*refused)->start([](AVPacket&) -> Result<Ok, ExportError> {
        return fail(ExportError::writer("disk full"));
    }).ok());
    auto failed = (*refused)->wait(10s);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), ExportError::writer("disk full"));

    auto stalled = AudioWriter::make(mix);
    ASSERT_TRUE(stalled.ok());
    ASSERT_TRUE((*stalled)->addTo(*out).ok());
    ASSERT_TRUE((*stalled)->start([](AVPacket&) -> Result<Ok, ExportError> {
        std::this_thread::sleep_for(20ms);
        return Ok{};
    }).ok());
    auto late = (*stalled)->wait(50ms);
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.error(), ExportError::writer("the sound track did not finish in time"));
}

}  // namespace
