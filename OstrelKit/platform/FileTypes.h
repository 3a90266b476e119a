#pragma once
// What kind of content a file name's extension names, the one table the
// framework asks (pictures, and movies or sounds).
#include <filesystem>

namespace ostrel::FileTypes {

// The extension names a picture type.
bool isPicture(const std::filesystem::path& file);

// The extension names a movie type (which may carry sound too).
bool isMovie(const std::filesystem::path& file);

// The extension names a sound-only type.
bool isSound(const std::filesystem::path& file);

// The extension names a movie or sound type.
bool isAudiovisual(const std::filesystem::path& file);

}  // namespace ostrel::FileTypes
