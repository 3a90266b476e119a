#pragma once
// An export writes into a hidden folder beside its output
// (".<name>.export-XXXXXX") and removes it on every way out; a process
// killed mid-export cannot, and leaves it behind. The next export into the
// same folder sweeps such leftovers, as a project save does.
#include <chrono>
#include <filesystem>
#include <string>

namespace ostrel {

// An export still running keeps writing into its folder: only folders in
// which nothing changed for this long are taken for leftovers.
inline constexpr std::chrono::seconds kStaleExportAge{3600};

// True for a name an export's temporary folder takes.
bool isExportTempName(const std::string& name);

// Removes the export folders in `folder` whose newest entry (the folder
// itself included) is older than `age`; links are never followed. Returns
// how many were removed.
int sweepStaleExports(const std::filesystem::path& folder, std::chrono::seconds age = kStaleExportAge);

}  // namespace ostrel
