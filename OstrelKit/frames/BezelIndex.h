#pragma once
// The frames folder's "index.json" as stored: read with a fall-back to the
// copy kept beside it, written to both, and locked while changed.
#include <filesystem>
#include <vector>

#include "OstrelKit/frames/Bezels.h"

namespace ostrel::Bezels::BezelIndex {

inline constexpr const char* kFile = "index.json";
inline constexpr const char* kBackup = "index.json.bak";
inline constexpr const char* kLock = "index.json.lock";

// The entries as stored (not relabelled). When "index.json" is missing or
// cannot be decoded, the backup's entries, with a line on the standard
// error; none when neither reads.
std::vector<Bezel> read(const std::filesystem::path& folder);

// Writes the entries (pretty printed, keys sorted) to the backup and then to
// the index, each replaced atomically.
Status<SafeFs::Error> write(const std::vector<Bezel>& bezels, const std::filesystem::path& folder);

// Holds the folder's index lock for a read-modify-write.
Result<SafeFs::FileLock, SafeFs::Error> lock(const std::filesystem::path& folder);

}  // namespace ostrel::Bezels::BezelIndex
