#pragma once
// The movie of a window recording: libx264 (High, BT.709, a key frame every
// 120 frames) in a QuickTime file written in fragments, so a crash leaves
// what was written playable. Frames are converted and encoded on a thread of
// the writer's own, with room for one waiting frame.
#include <filesystem>
#include <memory>

#include "OstrelKit/recording/MacWindow.h"

namespace ostrel {

// Throws std::runtime_error when the file's container cannot be made.
std::shared_ptr<WindowMovieWriter> makeWindowMovieWriter(const std::filesystem::path& url);

}  // namespace ostrel
