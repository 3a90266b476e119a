#pragma once
// The one place for file operations that must not lose or leak data: names
// taken from outside are checked before they become paths, files are
// replaced by writing a sibling and renaming it over the old one (so a crash
// or a full disk leaves the old file whole), a copy never starts by deleting
// its destination, and nothing outside a given folder is removed.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "OstrelKit/platform/Result.h"

namespace ostrel::SafeFs {

// A failed file operation: the system error number and one sentence for the user.
struct Error {
    int code = 0;
    std::string description;
    bool operator==(const Error&) const = default;
};

// Prefix of every temporary entry this module makes beside a target; stale
// ones (left by a crash) are removed by sweepStale().
inline constexpr std::string_view tempPrefix = ".kestrune-tmp-";

// One path component that is safe to join to a folder: not empty, not "." or
// "..", no "/", ":" or control characters, and not starting with ".".
bool validName(std::string_view name);

// The sentence for a failed operation on `file`, e.g. "Couldn't write
// “Project.json” (No space left on device). Free some space on the disk and try again."
Error error(int code, std::string_view verb, const std::filesystem::path& file);

// Whole contents of a file. Errors read like "The file “a.json” couldn't be
// opened because there is no such file." A file longer than `maxBytes` fails
// with EFBIG before more than that is read.
Result<std::string, Error> readAll(const std::filesystem::path& file, size_t maxBytes = SIZE_MAX);

// Replaces `file` with `bytes`: written to a temporary file in the same
// folder, flushed to disk, then renamed over `file`. On any failure `file` is
// as it was and the temporary file is gone. An existing file keeps its mode.
Status<Error> writeAtomic(const std::filesystem::path& file, std::string_view bytes);

// Whether both paths name the same existing file (same device and inode,
// symbolic links followed).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A regular file that is not a symbolic link (the last component is not followed).
bool isPlainFile(const std::filesystem::path& path);

// Where a copy failed: reading the source or writing the destination.
enum class CopyStage : uint8_t { read, write };
struct CopyError {
    CopyStage stage = CopyStage::read;
    int code = 0;
    bool operator==(const CopyError&) const = default;
};

// Copies the data of the plain file `from` to `to`. The source is opened
// without following a symbolic link and must be a regular file. The data goes
// to a temporary file beside `to` (a copy-on-write clone where the file
// system offers one), is flushed, and is renamed over `to`, so a failed copy
// leaves whatever was at `to` untouched. Copying a file onto itself (the
// same inode) does nothing.
Status<CopyError> copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces the folder `dir` with one that `build` fills: `build` gets a new
// sibling folder; when it succeeds the sibling takes the place of `dir` in one
// step (or by moving the old folder aside first where the system cannot swap
// two folders) and the old folder is removed. When `build` fails, `dir` is
// untouched and the sibling removed.
Status<Error> replaceDir(const std::filesystem::path& dir,
                         const std::function<Status<Error>(const std::filesystem::path&)>& build);

// An advisory lock (flock) on a file shared with other processes, held for
// the object's life. The file is created when missing.
class FileLock {
public:
    static Result<FileLock, Error> acquire(const std::filesystem::path& file, bool exclusive = true);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Removes the temporary entries this module left in `folder` (names starting
// with tempPrefix) that are older than `age`. Returns how many were removed.
int sweepStale(const std::filesystem::path& folder, std::chrono::seconds age);

}  // namespace ostrel::SafeFs
