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

// Where copies of projects made with File > Duplicate live until they are
// saved: "Duplicates" in the caches folder, else in $XDG_RUNTIME_DIR/Kestrune;
// none without either. Not created here; its user's alone once made (0700).
std::optional<std::filesystem::path> duplicates();
// The folder of the one duplicate that `path` lies in (a folder right inside
// duplicates()); none for a path anywhere else.
std::optional<std::filesystem::path> duplicateFolderOf(const std::filesystem::path& path);
// Where a duplicate's videos and panels go (where its original's went), kept
// in its folder; none when it was not kept or can't be read.
std::optional<std::filesystem::path> duplicateWorksIn(const std::filesystem::path& copyFolder);
// Keeps `worksIn` in the duplicate's folder; false when it can't be written.
bool keepDuplicateWorksIn(const std::filesystem::path& copyFolder, const std::filesystem::path& worksIn);

// The application's own resources: share/trevanta beside the running
// program or in a folder above it (the build tree and an installed prefix
// both have one); none when there is none.
std::optional<std::filesystem::path> resources();

}  // namespace ostrel::AppFolders
