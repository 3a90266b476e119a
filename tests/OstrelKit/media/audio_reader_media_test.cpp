#include "OstrelKit/media/AudioReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

using namespace ostrel;

namespace {

std::vector<float> readAll(const std::filesystem::path& file, const AudioReader::Request& request) {
    auto reader = AudioReader::open(file, request);
    EXPECT_TRUE(reader.ok()) << (reader.ok() ? "" : reader.error().description());
    if (!reader) return {};
    auto all = (*reader)->readAll();
    EXPECT_TRUE(all.ok());
    return all ? *all : std::vector<float>{};
}

// Upward zero crossings per second of a mono signal, away from its ends.
double frequency(const std::vector<float>& s, int rate) {
    const size_t a = s.size() / 10, b = s.size() - s.size() / 10;
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings / (double(b - a) / rate);
}

TEST(AudioReader, OtherSpeedsChangeTheLengthAndKeepThePitch) {
    fixtures::MediaFolder dir;
    const auto file = dir / "tone.wav";
    ASSERT_EQ(fixtures::writeSound(file, {.rate = 16000, .seconds = 2, .level = fixtures::tone(0.5f, 440)}), "");
    for (double speed : {1.0, 2.0, 0.5, 0.25, 4.0}) {
        const auto s = readAll(file, {.rate = 16000, .channels = 1, .speed = speed});
        // The tempo filter may keep back up to one of its windows at the end.
        EXPECT_NEAR(double(s.size()) / 16000, 2 / speed, 0.12) << speed;
        EXPECT_NEAR(frequency(s, 16000), 440, 10) << speed;
    }
}

TEST(AudioReader, ReadsTheRangeAskedFor) {
    fixtures::MediaFolder dir;
    const auto file = dir / "ramp.wav";
    // A level that rises with time tells where a read began.
    ASSERT_EQ(fixtures::writeSound(file, {.rate = 8000, .seconds = 3, .floats = true,
                                          .level = [](double t) { return float(t / 4); }}),
              "");
    const auto s = readAll(file, {.rate = 8000, .channels = 1, .from = 1.5, .length = 0.5});
    ASSERT_EQ(s.size(), 4000u);
    EXPECT_NEAR(s.front(), 1.5f / 4, 0.002f);
    EXPECT_NEAR(s.back(), 2.0f / 4, 0.002f);
    EXPECT_EQ(readAll(file, {.rate = 8000, .channels = 1, .from = 2.5}).size(), 4000u);
}

TEST(AudioReader, MonoIsTheAverageAndPlaysOnEveryChannel) {
    fixtures::MediaFolder dir;
    const auto stereo = dir / "stereo.wav";
    ASSERT_EQ(fixtures::writeSound(stereo, {.rate = 8000, .channels = 2, .seconds = 0.5, .floats = true,
                                            .level = [](double) { return 0.4f; }}),
              "");
    for (float v : readAll(stereo, {.rate = 8000, .channels = 1})) ASSERT_NEAR(v, 0.4f, 1e-4);
    const auto mono = dir / "mono.wav";
    ASSERT_EQ(fixtures::writeSound(mono, {.rate = 8000, .seconds = 0.5, .floats = true,
                                          .level = [](double) { return 0.3f; }}),
              "");
    const auto both = readAll(mono, {.rate = 8000, .channels = 2});
    ASSERT_EQ(both.size(), 8000u);
    for (float v : both) ASSERT_NEAR(v, 0.3f, 1e-4);
}

TEST(AudioReader, RefusesFilesWithoutSound) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "silent.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {}), "");
    auto r = AudioReader::open(movie, {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), ExportError::reader("no sound in silent.mov"));
}

}  // namespace
