#pragma once
// An export writes into a hidden folder beside its output
// (".<name>.export-XXXXXX") and removes it on every way out; a process
// killed mid-export cannot, and leaves it behind. The folder is locked for as
// long as its export runs, so a leftover is told from a running export's
// folder at once: the next export into the same folder sweeps such
// leftovers, and so does the next start, in every folder exports were made
// in, as a project save does with its own.
#include <chrono>
#include <filesystem>
#include <string>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel {

// Where the file system keeps no locks, an export folder is taken for a
// leftover only when nothing in it changed for this long.
inline constexpr std::chrono::seconds kStaleExportAge{3600};

// True for a name an export's temporary folder takes.
bool isExportTempName(const std::string& name);

// The hidden folder an export writes in beside `output`, made after the
// leftovers of killed exports there are swept, locked while the object
// lives and removed with what it holds when it goes. The output's folder is
// remembered for the sweep at the next start.
class ExportStaging {
public:
    static Result<ExportStaging, SafeFs::Error> beside(const std::filesystem::path& output);
    ExportStaging(ExportStaging&& other) noexcept;
    ExportStaging& operator=(ExportStaging&& other) noexcept;
    ExportStaging(const ExportStaging&) = delete;
    ExportStaging& operator=(const ExportStaging&) = delete;
    ~ExportStaging();
    const std::filesystem::path& path() const { return path_; }

private:
    ExportStaging(std::filesystem::path path, int lock) : path_(std::move(path)), lock_(lock) {}
    void release();
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes the export folders in `folder` that are this user's and that no
// running export holds, however young; where the file system cannot tell,
// only those whose newest entry (the folder itself included) is older than
// `age`. Links are never followed. Returns how many were removed.
int sweepStaleExports(const std::filesystem::path& folder, std::chrono::seconds age = kStaleExportAge);

// The start's sweep: the leftovers in every folder exports were made in
// (remembered in the caches folder) are removed, and folders left with none
// are forgotten. Returns how many were removed.
int sweepRememberedExports();

}  // namespace ostrel
