#pragma once
// A project saved as a package: a folder (named *.kestrune) holding
// "Project.json" and, once media are embedded, a "Media" folder with copies of
// the recordings, pictures and sounds the project uses. Static operations on
// that layout; no state of its own.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel::ProjectPackage {

inline constexpr std::string_view jsonName = "Project.json";
inline constexpr std::string_view mediaFolder = "Media";

// One file to embed: the media file and its name inside "Media".
struct Copy {
    std::filesystem::path from;
    std::string name;
    bool operator==(const Copy&) const = default;
};

// The largest project file a read opens, and so the largest a save writes.
inline constexpr uint64_t maxJsonBytes = SafeFs::maxReadBytes;

// Any folder counts as a package, whatever its extension.
bool isPackage(const std::filesystem::path& location);

// Project.json of a package; a plain project file itself.
std::filesystem::path jsonURL(const std::filesystem::path& location);

// A save cut short by a crash leaves temporary entries (SafeFs::tempPrefix)
// beside Project.json, in "Media" and beside the package; a save that still
// runs keeps touching its own, so only those older than this are taken for leftovers.
inline constexpr std::chrono::seconds staleAge{3600};

// Removes such leftovers of the project at `location` (a package or a plain
// project file): in the package, its "Media" folder and the folder holding it.
// A project such a save set aside goes back to its place instead while
// nothing took it (SafeFs::sweepStale).
void sweepStale(const std::filesystem::path& location);

// The `packaged` map of a project (original path -> path inside the package)
// turned into files of the package. Entries that lead out of the package (by
// ".." or through a symbolic link), name a folder, a link or a missing file
// are dropped.
std::map<std::string, std::filesystem::path> packagedURLs(
    const std::optional<std::map<std::string, std::string>>& packaged, const std::filesystem::path& package);

// Writes Project.json (atomically) and embeds the copies into "Media". A copy
// whose source is not a plain movie, sound or picture file is skipped; a
// copy already in place (the same file) is kept; every copy goes through a
// temporary file, so a failed copy keeps the file it would have replaced.
// Copy names must be single safe file names (SafeFs::validName) and `json`
// at most maxJsonBytes long; otherwise nothing is written. Nothing is written
// outside the package.
Status<SafeFs::Error> write(std::string_view json, const std::vector<Copy>& copies,
                            const std::filesystem::path& package);

// Whether a save may put a project at `target`: nothing is there, or a
// project is (a *.kestrune or *.nimbalo folder holding Project.json or
// nothing, or a plain file holding a project). Otherwise the sentence why not.
Status<SafeFs::Error> replaceable(const std::filesystem::path& target);

// The package `write` makes, built beside `package` and put in its place only
// once complete, so a failure or a crash part-way leaves the old project
// (a package, or a plain project file) as it was. Refuses to replace
// anything `replaceable` refuses, touching nothing.
Status<SafeFs::Error> writeReplacing(std::string_view json, const std::vector<Copy>& copies,
                                     const std::filesystem::path& package);

// What tells one writing of a project from another: its project file's
// identity (every save puts a new file in place), size and modification time.
struct DiskStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds since 1970
    bool operator==(const DiskStamp&) const = default;
};

// The stamp of the project at `location` (a package or a plain project
// file); none when no project file is there.
std::optional<DiskStamp> diskStamp(const std::filesystem::path& location);

// `name`, or "base n.ext" with n = 2, 3, ... until its lower-case form is
// not in `used`; the result's lower-case form is added to `used`.
std::string uniqueName(std::string_view name, std::set<std::string>& used);

// A plain file whose type is a movie, a sound or a picture.
bool isEmbeddable(const std::filesystem::path& file);

// Whether `file` lies below the package folder (links resolved); the
// package itself is not inside itself.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& package);

// Whether the path runs through the "Media" folder of some *.kestrune folder.
bool isInsidePackage(const std::filesystem::path& file);

// Whether the file carries the mark of a download (the origin-URL attribute).
bool isQuarantined(const std::filesystem::path& file);

}  // namespace ostrel::ProjectPackage
