#include "OstrelKit/media/AudioWaveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

using namespace ostrel;

namespace {

struct CountCase {
    double seconds;
    int perSecond;
    size_t values;
};

TEST(AudioWaveform, GivesOneValueForEachBucketAndAPartialLastOne) {
    fixtures::MediaFolder dir;
    // 8 kHz files, so no resampling blurs the bucket edges.
    const CountCase cases[] = {
        {1.01, 40, 41},     // buckets of 200, the last from 80 samples
        {1.0, 3, 4},        // buckets of 2666: three full and one of 2
        {1.01, 0, 2},       // one a second
        {1.01, -5, 2},
        {0.5, 10000, 4000}, // one per sample
    };
    for (const auto& c : cases) {
        const auto file = dir / "tone.wav";
        ASSERT_EQ(fixtures::writeSound(file, {.rate = 8000, .seconds = c.seconds}), "");
        EXPECT_EQ(AudioWaveform::peaks(file, c.perSecond).size(), c.values)
            << c.seconds << " s at " << c.perSecond << "/s";
    }
}

TEST(AudioWaveform, PeaksFollowTheLevelOfEachStretch) {
    fixtures::MediaFolder dir;
    const auto file = dir / "steps.wav";
    // Half scale, then silence, then a quarter, each half a second, in stereo at 44.1 kHz.
    const auto level = [tone = fixtures::tone(1.0f)](double t) {
        const float scale = t < 0.5 ? 0.5f : t < 1.0 ? 0.0f : 0.25f;
        return scale * tone(t);
    };
    ASSERT_EQ(fixtures::writeSound(file, {.rate = 44100, .channels = 2, .seconds = 1.5, .level = level}), "");
    const auto peaks = AudioWaveform::peaks(file, 40);
    ASSERT_EQ(peaks.size(), 60u);
    for (size_t i = 1; i < 19; ++i) EXPECT_NEAR(peaks[i], 0.5f, 0.03f) << i;
    for (size_t i = 21; i < 39; ++i) EXPECT_LT(peaks[i], 0.01f) << i;
    for (size_t i = 41; i < 59; ++i) EXPECT_NEAR(peaks[i], 0.25f, 0.02f) << i;
    EXPECT_NEAR(AudioWaveform::length(file), 1.5, 0.01);
}

TEST(AudioWaveform, LevelsPastFullScaleGiveOne) {
    fixtures::MediaFolder dir;
    const auto file = dir / "loud.wav";
    ASSERT_EQ(fixtures::writeSound(file, {.seconds = 0.5, .floats = true, .level = fixtures::tone(1.8f)}), "");
    const auto peaks = AudioWaveform::peaks(file, 10);
    ASSERT_EQ(peaks.size(), 5u);
    for (float p : peaks) EXPECT_EQ(p, 1.0f);
}

TEST(AudioWaveform, UnreadableFilesGiveNothing) {
    fixtures::MediaFolder dir;
    const auto silentMovie = dir / "video.mov";
    ASSERT_EQ(fixtures::writeMovie(silentMovie, {}), "");
    const auto text = dir / "notes.wav";
    std::ofstream(text) << "not a sound";
    for (const auto& file : {dir / "missing.wav", silentMovie, text})
        EXPECT_TRUE(AudioWaveform::peaks(file, 40).empty()) << file;
    EXPECT_EQ(AudioWaveform::length(dir / "missing.wav"), 0);
    EXPECT_EQ(AudioWaveform::length(text), 0);
}

// What the editor refuses as music or a sound, and why; a real sound passes.
TEST(AudioWaveform, NamesWhyAFileIsNoPlayableSound) {
    fixtures::MediaFolder dir;
    const auto sound = dir / "tone.wav";
    ASSERT_EQ(fixtures::writeSound(sound, {.seconds = 0.5}), "");
    const auto silentMovie = dir / "video.mov";
    ASSERT_EQ(fixtures::writeMovie(silentMovie, {}), "");
    const auto noise = dir / "random50";
    {
        std::ofstream out(noise, std::ios::binary);
        uint32_t x = 12345;
        for (int i = 0; i < (1 << 20); ++i) {
            x = x * 1664525u + 1013904223u;
            out.put(char(x >> 24));
        }
    }
    const auto text = dir / "notes.mp3";
    std::ofstream(text) << "not a sound";
    EXPECT_EQ(AudioWaveform::problem(sound), std::nullopt);
    struct Case {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {noise, "it is in no sound or video format this system reads"},
        {text, "it is in no sound or video format this system reads"},
        {dir / "missing.wav", "it is in no sound or video format this system reads"},
        {silentMovie, "it holds no sound that can be decoded"},
    };
    for (const Case& c : cases) EXPECT_EQ(AudioWaveform::problem(c.file), c.reason) << c.file;
}

}  // namespace
