#pragma once
// Where the application keeps its own files on this system.
#include <filesystem>
#include <optional>

namespace ostrel::AppFolders {

// $XDG_DATA_HOME/Kestrune, else ~/.local/share/Kestrune; none without a
// home folder. Not created here.
std::optional<std::filesystem::path> applicationSupport();

// $XDG_CACHE_HOME/Kestrune, else ~/.cache/Kestrune; none without a home
// folder. Not created here. Whatever is in it can be made again.
std::optional<std::filesystem::path> caches();

// The application's own resources: share/trevanta beside the running
// program or in a folder above it (the build tree and an installed prefix
// both have one); none when there is none.
std::optional<std::filesystem::path> resources();

}  // namespace ostrel::AppFolders
