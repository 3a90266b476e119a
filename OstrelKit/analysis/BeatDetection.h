#pragma once
// The beat of a music file: tempo, beat and bar times, a loudness level per
// bar, where the music drops in and where it goes quiet. Music without a
// steady beat (or a file that cannot be read) gives no grid.
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

struct BeatGrid {
    double bpm = 0;                               // beats per minute at normal speed
    std::vector<double> beats;                    // file seconds, ascending
    std::vector<double> bars;                     // downbeats, ascending
    std::vector<int> energy;                      // one level 0...9 per bar
    std::vector<double> drops;                    // where the music drops in
    std::vector<std::pair<double, double>> quiet;  // quiet stretches, ascending
    bool operator==(const BeatGrid&) const = default;
};

namespace BeatDetection {

// Tempos outside this range are not looked for.
inline constexpr double kMinBpm = 50;
inline constexpr double kMaxBpm = 420;

// Analyses mono samples at `rate` Hz. Blocks.
std::optional<BeatGrid> analyzeSamples(const std::vector<float>& mono, int rate);

// Reads at most the first `maxSeconds` of the file's first sound track and
// analyses it. Blocks; call it off the interface thread.
std::optional<BeatGrid> analyze(const std::filesystem::path& file, double maxSeconds);

}  // namespace BeatDetection
}  // namespace ostrel
