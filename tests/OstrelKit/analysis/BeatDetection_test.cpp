// Beat tracking of generated click tracks: tempo, beat times, bars, and
// silence or noise giving no grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>

#include "OstrelKit/analysis/BeatDetection.h"

namespace ostrel {
namespace {

constexpr int kRate = 22050;

// Short decaying noise bursts at every beat; every fourth one louder.
std::vector<float> clicks(double bpm, double seconds, double first = 0.25) {
    std::vector<float> out(size_t(seconds * kRate), 0.0f);
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> u(-1, 1);
    const double period = 60 / bpm;
    int n = 0;
    for (double t = first; t < seconds; t = first + period * ++n) {
        const auto at = size_t(std::lround(t * kRate));
        const float gain = n % 4 == 0 ? 0.9f : 0.5f;
        for (size_t i = 0; i < 400 && at + i < out.size(); ++i)
            out[at + i] = gain * u(noise) * float(std::exp(-double(i) / 80));
    }
    return out;
}

TEST(BeatDetection, FindsTheTempoAndBeatsOfClickTracks) {
    for (double bpm : {97.3, 145.9, 389.0}) {
        const double first = 0.25;
        const auto grid = BeatDetection::analyzeSamples(clicks(bpm, 30, first), kRate);
        ASSERT_TRUE(grid) << bpm;
        // Within 0.05 bpm, so the tempo shown to a tenth is the right one.
        EXPECT_NEAR(grid->bpm, bpm, 0.05) << bpm;
        ASSERT_GT(grid->beats.size(), size_t(30 * bpm / 60) - 3) << bpm;
        const double period = 60 / bpm;
        for (double b : grid->beats) {
            const double n = std::round((b - first) / period);
            EXPECT_NEAR(b, first + n * period, 0.015) << bpm;
        }
        ASSERT_FALSE(grid->bars.empty());
        EXPECT_NEAR(grid->bars[0], first, 0.015) << bpm;  // the accented click
        EXPECT_NEAR(grid->bars[1] - grid->bars[0], 4 * period, 0.03) << bpm;
        ASSERT_EQ(grid->energy.size(), grid->bars.size());
    }
}

TEST(BeatDetection, SilenceAndSteadyNoiseHaveNoBeat) {
    EXPECT_FALSE(BeatDetection::analyzeSamples(std::vector<float>(kRate * 10, 0.0f), kRate));
    std::vector<float> hiss(kRate * 10);
    std::mt19937 gen(3);
    std::normal_distribution<float> n(0, 0.1f);
    for (auto& s : hiss) s = n(gen);
    EXPECT_FALSE(BeatDetection::analyzeSamples(hiss, kRate));
    EXPECT_FALSE(BeatDetection::analyze("/nonexistent/music.wav", 600));
}

TEST(BeatDetection, ReadsAFile) {
    const auto samples = clicks(120, 12);
    const auto path = std::filesystem::temp_directory_path() / "beat_detection_clicks.wav";
    {
        std::ofstream f(path, std::ios::binary);
        auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = uint32_t(samples.size() * 2);
        f.write("RIFF", 4), put32(36 + bytes), f.write("WAVEfmt ", 8), put32(16), put16(1), put16(1);
        put32(kRate), put32(kRate * 2), put16(2), put16(16), f.write("data", 4), put32(bytes);
        for (float s : samples) put16(uint16_t(int16_t(std::lround(s * 32767))));
    }
    const auto grid = BeatDetection::analyze(path, 600);
    std::filesystem::remove(path);
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->bpm, 120, 0.1);
}

}  // namespace
}  // namespace ostrel
