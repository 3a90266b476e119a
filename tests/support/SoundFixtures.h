#pragma once
// Small WAV files made by the tests: tones, silence and samples given one by
// one, in 16-bit or 32-bit float (which can hold levels past full scale).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fixtures {

struct SoundSpec {
    int rate = 8000;
    int channels = 1;
    double seconds = 1;
    bool floats = false;
    // The level of every channel at time t; a 440 Hz tone at half scale by default.
    std::function<float(double t)> level = {};
};

// Writes a WAV file; returns an error text, empty on success.
std::string writeSound(const std::filesystem::path& file, const SoundSpec& spec);

// A sine tone of `amplitude` (1 = full scale) at `hz`.
std::function<float(double)> tone(float amplitude, double hz = 440);

// Peak and RMS of interleaved samples between two times.
struct Level {
    float peak = 0;
    float rms = 0;
};
Level levelOf(const std::vector<float>& samples, int rate, int channels, double from, double to);

}  // namespace fixtures
