#pragma once
// A small picture of an app screen, made on first start so that the editor
// has something to show before the user opens a recording.
#include <filesystem>
#include <optional>

namespace nimbalo {

// The sample in the application's data folder, written when it is missing;
// none when it cannot be written.
std::optional<std::filesystem::path> sampleRecording();

}  // namespace nimbalo
