#pragma once
// The engine's folder in the user's cache folder ($XDG_CACHE_HOME/Kestrune,
// else ~/.cache/Kestrune): what a run worked out that the next run of the
// same build may read back instead of working it out again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine::util {

// $KESTRUNE_CACHE_DIR when it is absolute (a run that keeps its other
// caches apart may still share this one), else as above; none without an
// absolute cache or home folder (relative values are ignored, as the base
// directory rules say).
std::optional<std::filesystem::path> cache_folder();

// Writes `bytes` beside `file` and renames it over it, making the folder
// first: a reader sees the old file or the new, never part of one. False
// when it could not; nothing is left behind then.
bool replace_file(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// The build ID the linker gave the program or library this code is part
// of, in hex; empty when it has none. Files kept for the same build hold
// what that build's own code would work out.
const std::string& build_id();

// Bytes as lower-case hex, for the files' names.
std::string hex(const uint8_t* bytes, size_t n);

}  // namespace engine::util
