// Beat tracking of generated click tracks: tempo, beat times, bars, levels,
// silence or noise giving no grid, and the grid's look-ups and JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "OstrelKit/analysis/BeatDetection.h"

namespace ostrel {
namespace {

constexpr int kRate = BeatDetection::kRate;

// The same short decaying noise burst at every beat; every fourth one louder.
std::vector<float> clicks(double bpm, double seconds, double first = 0.25) {
    std::vector<float> out(size_t(seconds * kRate), 0.0f);
    std::uniform_real_distribution<float> u(-1, 1);
    const double period = 60 / bpm;
    int n = 0;
    for (double t = first; t < seconds; t = first + period * ++n) {
        // Identical bursts keep every bar equally loud, bass included.
        std::mt19937 noise(7);
        const auto at = size_t(std::lround(t * kRate));
        const float gain = n % 4 == 0 ? 0.9f : 0.5f;
        for (size_t i = 0; i < 400 && at + i < out.size(); ++i)
            out[at + i] = gain * u(noise) * float(std::exp(-double(i) / 80));
    }
    return out;
}

TEST(BeatDetection, FindsTheTempoAndBeatsOfClickTracks) {
    for (double bpm : {97.3, 145.9, 160.0}) {
        const double first = 0.25;
        const auto grid = BeatDetection::analyzeSamples(clicks(bpm, 30, first));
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

TEST(BeatDetection, ATenSecondClickTrackAt120) {
    const auto grid = BeatDetection::analyzeSamples(clicks(120, 10));
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->bpm, 120, 1);
    ASSERT_GE(grid->beats.size(), 18u);
    for (size_t i = 1; i < grid->beats.size(); ++i) EXPECT_NEAR(grid->beats[i] - grid->beats[i - 1], 0.5, 0.03) << i;
    ASSERT_GE(grid->bars.size(), 4u);
    for (size_t i = 0; i < grid->bars.size(); ++i) {
        const auto at = std::find(grid->beats.begin(), grid->beats.end(), grid->bars[i]);
        ASSERT_NE(at, grid->beats.end());
        EXPECT_EQ((at - grid->beats.begin()) % 4, (std::find(grid->beats.begin(), grid->beats.end(), grid->bars[0]) -
                                                   grid->beats.begin()) % 4);
    }
    EXPECT_EQ(grid->energy, std::vector<int>(grid->bars.size(), 9));
    EXPECT_TRUE(grid->drops.empty());
    EXPECT_TRUE(grid->quiet.empty());
    EXPECT_FALSE(BeatDetection::analyzeSamples(clicks(120, 3)));  // too short to tell
}

TEST(BeatDetection, LevelsDropsAndQuietStretches) {
    // A level is 2 dB of averaged loudness below the loudest bar: dB offsets per level.
    const auto db = [](std::vector<int> levels) {
        std::vector<double> out;
        for (int l : levels) out.push_back(-2.0 * (9 - l));
        return out;
    };
    const std::vector<double> bars{0, 2, 4, 6, 8};
    const auto d = BeatDetection::levels(db({9, 4, 8, 7, 9}), db({9, 4, 8, 7, 9}), bars, 2);
    EXPECT_EQ(d.energy, (std::vector<int>{9, 4, 8, 7, 9}));
    EXPECT_EQ(d.drops, std::vector<double>{4});  // 4 to 8 rises; 7 to 9 only by 2
    EXPECT_TRUE(d.quiet.empty());                // one quiet bar is no stretch
    // Levels count down from the loudest bar, so each set holds a 9.
    const auto q = BeatDetection::levels(db({4, 4, 6, 9, 3}), db({4, 4, 6, 9, 3}), bars, 2);
    EXPECT_EQ(q.energy, (std::vector<int>{4, 4, 6, 9, 3}));
    EXPECT_EQ(q.quiet, (std::vector<std::pair<double, double>>{{0, 4}}));  // a lone quiet bar is none
    EXPECT_EQ(q.drops, std::vector<double>{6});                            // 4 to 6 rises by 2 only
    const auto end = BeatDetection::levels(db({9, 8, 2, 1, 4}), db({9, 8, 2, 1, 4}), bars, 2);
    EXPECT_EQ(end.quiet, (std::vector<std::pair<double, double>>{{4, 10}}));  // runs on to the last bar's end
    // A last bar cut short takes the level of the one before.
    std::vector<float> loud(size_t(kRate * 4.5), 0.5f);
    std::fill(loud.begin() + kRate * 4, loud.end(), 0.0f);
    EXPECT_EQ(BeatDetection::dynamics(loud, {0, 2, 4}, 2).energy, (std::vector<int>{9, 9, 9}));
}

TEST(BeatDetection, TheTempoLeansTowards120) {
    // Pulses every 43 frames correlate as well at 86 (60 bpm) as at 43 (120).
    std::vector<double> flux(2000, 0.0);
    for (size_t i = 5; i < flux.size(); i += 43) flux[i] = 1;
    const auto period = BeatDetection::tempo(flux);
    ASSERT_TRUE(period);
    EXPECT_NEAR(*period, 43, 0.5);
    EXPECT_FALSE(BeatDetection::tempo(std::vector<double>(172, 1.0)));  // too short
    EXPECT_FALSE(BeatDetection::tempo(std::vector<double>(500, 0.0)));  // no energy
}

TEST(BeatDetection, NearestAndShifted) {
    const BeatGrid grid{120, {1, 1.5, 2, 2.5}, {1, 3}, {9, 9}, {3}, {{1, 3}}};
    EXPECT_EQ(grid.nearest(0), 1.0);
    EXPECT_EQ(grid.nearest(1.25), 1.0);  // halfway: the earlier
    EXPECT_EQ(grid.nearest(1.3), 1.5);
    EXPECT_EQ(grid.nearest(9), 2.5);
    EXPECT_EQ(grid.nearest(2.1, true), 3.0);
    EXPECT_FALSE(BeatGrid{}.nearest(1));
    const BeatGrid later = grid.shifted(2);
    EXPECT_EQ(later, (BeatGrid{120, {3, 3.5, 4, 4.5}, {3, 5}, {9, 9}, {5}, {{3, 5}}}));
    EXPECT_DOUBLE_EQ(grid.beat(), 0.5);
}

TEST(BeatDetection, GridJson) {
    const BeatGrid grid{120, {1, 1.5}, {1}, {7}, {1}, {{1, 3}}};
    EXPECT_EQ(BeatGrid::fromJson(grid.toJson()), grid);
    EXPECT_EQ(BeatGrid::fromJson(nlohmann::json::parse(R"({"bpm": 90, "beats": [0.5], "bars": [0.5]})")),
              (BeatGrid{90, {0.5}, {0.5}, {}, {}, {}}));
    EXPECT_FALSE(BeatGrid::fromJson(nlohmann::json::parse(R"({"bpm": 90, "beats": [0.5]})")));
    EXPECT_FALSE(BeatGrid::fromJson(nlohmann::json::parse(R"({"bpm": "fast", "beats": [], "bars": []})")));
}

TEST(BeatDetection, SilenceAndSteadyNoiseHaveNoBeat) {
    EXPECT_FALSE(BeatDetection::analyzeSamples(std::vector<float>(kRate * 10, 0.0f)));
    std::vector<float> hiss(kRate * 10);
    std::mt19937 gen(3);
    std::normal_distribution<float> n(0, 0.1f);
    for (auto& s : hiss) s = n(gen);
    EXPECT_FALSE(BeatDetection::analyzeSamples(hiss));
    EXPECT_FALSE(BeatDetection::analyze("/nonexistent/music.wav", 600).ok());  // unreadable: an error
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
    ASSERT_TRUE(grid.ok()) << grid.error().description();
    ASSERT_TRUE(*grid);
    EXPECT_NEAR((*grid)->bpm, 120, 0.1);
}

}  // namespace
}  // namespace ostrel
