#pragma once
// The beat of a music file: tempo, beat and bar times, a loudness level per
// bar, where the music drops in and where it goes quiet. Works on mono sound
// at 22,050 Hz: a spectral-flux onset curve, a tempo from its
// autocorrelation weighed towards 120 bpm, beats tracked by dynamic
// programming and the downbeat chosen from the bass.
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

struct BeatGrid {
    double bpm = 0;                               // beats per minute at normal speed
    std::vector<double> beats;                    // file seconds, ascending
    std::vector<double> bars;                     // downbeats, ascending
    std::vector<int> energy;                      // one level 0...9 per bar
    std::vector<double> drops;                    // where the music drops in
    std::vector<std::pair<double, double>> quiet;  // quiet stretches, ascending
    bool operator==(const BeatGrid&) const = default;

    double beat() const { return 60 / bpm; }  // seconds per beat
    // The beat (or bar) closest to t, the earlier on ties; none without any.
    std::optional<double> nearest(double t, bool bars = false) const;
    // Every time moved by `seconds`; tempo and levels stay.
    BeatGrid shifted(double seconds) const;

    nlohmann::json toJson() const;
    // "bpm", "beats" and "bars" are needed; the other lists may be missing.
    static std::optional<BeatGrid> fromJson(const nlohmann::json& json);
};

namespace BeatDetection {

inline constexpr int kRate = 22050;

// The grid of mono samples at 22,050 Hz; none without a clear beat or for
// less than about 4 s.
std::optional<BeatGrid> analyzeSamples(const std::vector<float>& mono);

// Reads at most the first `maxSeconds` of the file's first sound track and
// analyses it: none for a file without sound or without a clear beat, the
// reader's error for a file that cannot be read. Blocks; call it off the
// interface thread.
Result<std::optional<BeatGrid>, ExportError> analyze(const std::filesystem::path& file, double maxSeconds);

// The steps, open for tests.
struct Dynamics {
    std::vector<int> energy;
    std::vector<double> drops;
    std::vector<std::pair<double, double>> quiet;
};
// Each value less the mean of the 33 around it (none below 0), divided by
// the standard deviation of the results when that is above 0.
std::vector<double> normalized(const std::vector<double>& x);
// The beat period in frames of the flux curve, or none without a clear one.
std::optional<double> tempo(const std::vector<double>& flux);
// The frames of the beats along the curve for a period in frames.
std::vector<size_t> track(const std::vector<double>& flux, double period);
// Levels per bar from their loudness and bass (dB), drops and quiet runs.
Dynamics levels(const std::vector<double>& loudness, const std::vector<double>& bass,
                const std::vector<double>& bars, double bar);
Dynamics dynamics(const std::vector<float>& samples, const std::vector<double>& bars, double bar);

}  // namespace BeatDetection
}  // namespace ostrel
