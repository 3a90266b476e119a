#pragma once
// Which build of the engine draws, and where it keeps what it worked out:
// what one run keeps of its drawing is for later runs of the same build only.
#include <filesystem>
#include <optional>
#include <string>

namespace ostrel {

// The engine's build ID in hex; empty when the linker gave it none.
std::string engineBuildId();

// The folder the engine keeps such files in ($KESTRUNE_CACHE_DIR, else the
// user's cache folder's Kestrune); none without one.
std::optional<std::filesystem::path> engineCacheFolder();

}  // namespace ostrel
