#pragma once
// Waveform peaks and length of an audio file, for drawing clips on the
// timeline. Neither call fails: what cannot be read gives an empty row or 0.
// Both block; call them off the interface thread.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::AudioWaveform {

// The peak level (0 to 1) of each bucket of the first sound track mixed to
// mono at 8 kHz, buckets of 8000 / perSecond samples (whole-number division;
// below 1 counts as 1, above 8000 as 8000), a last partial bucket included.
std::vector<float> peaks(const std::filesystem::path& file, int perSecond);

// The file's duration in seconds; 0 when it cannot be read.
double length(const std::filesystem::path& file);

// Why the file's sound cannot be played, in words that follow "can't be used
// as a sound: "; none when its first sound track opens and decodes. Reads the
// head of the file and its first stretch of sound only.
std::optional<std::string> problem(const std::filesystem::path& file);

}  // namespace ostrel::AudioWaveform
