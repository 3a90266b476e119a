#pragma once
// The one place for file operations that must not lose or leak data: names
// taken from outside are checked before they become paths, files are
// replaced by writing a sibling and renaming it over the old one (so a crash
// or a full disk leaves the old file whole), a copy never starts by deleting
// its destination, and nothing outside a given folder is removed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "OstrelKit/platform/Result.h"

namespace ostrel::SafeFs {

// A failed file operation: the system error number and one sentence for the user.
struct Error {
    int code = 0;
    std::string description;
    bool operator==(const Error&) const = default;
};

// Prefix of every temporary entry this module makes beside a target; stale
// ones (left by a crash) are removed, or put back, by sweepStale().
inline constexpr std::string_view tempPrefix = ".kestrune-tmp-";

// One path component that is safe to join to a folder: not empty, not "." or
// "..", no "/", ":" or control characters, and not starting with ".".
bool validName(std::string_view name);

// `name`, taken from outside, made one UTF-8 name that validName accepts:
// "/", ":", control characters and bytes that are not UTF-8 become "_",
// leading dots and spaces go, and a long name is cut (between characters)
// well below the file system's limit. The extension after the last dot is
// kept; a name left empty is `fallback` (a valid name) with that extension.
std::string cleanName(std::string_view name, std::string_view fallback);

// The sentence for a failed operation on `file`, e.g. "Couldn't write
// “Project.json” (No space left on device). Free some space on the disk and try again."
Error error(int code, std::string_view verb, const std::filesystem::path& file);

// Files from outside are read only when they are regular files within a size
// cap: a FIFO would block a reader for ever and /dev/zero never ends.
inline constexpr uint64_t maxReadBytes = uint64_t{64} << 20;

// Whether `file` may be read: a regular file (links followed) of at most
// `maxBytes`, opened without blocking. Errors read as readAll's do.
Status<Error> checkReadable(const std::filesystem::path& file, uint64_t maxBytes);

// Whole contents of a regular file of at most `maxBytes`. Errors read like
// "The file “a.json” couldn't be opened because there is no such file."
Result<std::string, Error> readAll(const std::filesystem::path& file, uint64_t maxBytes = maxReadBytes);

// Replaces `file` with `bytes`: written to a temporary file in the same
// folder, flushed to disk, then renamed over `file`. On any failure `file` is
// as it was and the temporary file is gone. An existing file keeps its mode.
Status<Error> writeAtomic(const std::filesystem::path& file, std::string_view bytes);

// A file written as it comes (a download, an encoder's output) and seen at
// its place only whole. The data goes to a new temporary file beside
// `file`, locked while it is written, so sweepStale never takes it from a
// writer at work and takes it at once when the writer is gone. `commit`
// flushes it to disk and renames it to `file`; dropped before that, it is
// removed.
class PartFile {
public:
    // Fails when the folder can't take a new file.
    static Result<PartFile, Error> create(const std::filesystem::path& file);
    PartFile(PartFile&& other) noexcept;
    PartFile& operator=(PartFile&& other) noexcept;
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    ~PartFile();

    // Where a writer that opens the file itself (an encoder's own output) writes.
    const std::filesystem::path& path() const { return temp_; }
    // Appends `size` bytes; false, with errno set, when they were not all written.
    bool write(const char* data, size_t size);
    // What `commit` may find at `file`: replaced in one step, or left alone
    // and the commit refused (EEXIST).
    enum class Place : uint8_t { replacing, onlyNew };
    // On disk, then at `file`. Errors name `file`: "Couldn't write “a.mov” (…)".
    Status<Error> commit(Place place = Place::replacing);

private:
    PartFile(std::filesystem::path file, std::filesystem::path temp, int fd)
        : file_(std::move(file)), temp_(std::move(temp)), fd_(fd) {}
    void drop();
    std::filesystem::path file_;
    std::filesystem::path temp_;  // empty once committed or dropped
    int fd_ = -1;                 // written through, and holding the lock
};

// Moves `from` to `to` in one step, replacing what is there, and flushes
// the folder entry: a finished file put in its place, or an entry moved
// aside. Errors name `from`: "Couldn't move “a.mov” (…)".
Status<Error> moveInto(const std::filesystem::path& from, const std::filesystem::path& to);

// A new file at `file` for a writer that takes its descriptor over (an
// encoder that writes through it), with the umask's mode; refused (EEXIST)
// when anything, a link too, is there. For a folder of the caller's own,
// such as an export's staging folder, whose files go in place with moveInto.
Result<int, Error> createNew(const std::filesystem::path& file);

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

// What replaceDir may find at its path besides a folder: nothing else, or
// also a plain file (a project file that becomes a package).
enum class Replaces : uint8_t { folder, folderOrFile };

// Replaces the folder `dir` with one that `build` fills: `build` gets a new
// sibling folder; when it succeeds the sibling takes the place of `dir` in one
// step and the old folder is removed. Where the system cannot swap two
// entries, the old one is first moved, under its own name, into a folder of
// its own beside `dir` (tempPrefix + "aside-"), so that a crash before the new
// one is in place leaves it for recoverAside() (or sweepStale()) to put back.
// When `build` fails, `dir` is untouched and the sibling removed.
Status<Error> replaceDir(const std::filesystem::path& dir,
                         const std::function<Status<Error>(const std::filesystem::path&)>& build,
                         Replaces replaces = Replaces::folder);

// When nothing is at `path` and a replacement cut short left the old entry
// aside beside it, moves that entry back. Whether one was put back.
bool recoverAside(const std::filesystem::path& path);

// The renames and flushes this module makes, replaceable by a test: a file
// system that cannot swap two entries in one step, or a process that ends
// between any two steps (whose writes the system keeps without flushes). Each
// answers as the system call does: 0, or -1 with errno set; an empty one is
// the system's own.
struct FileCalls {
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
    std::function<int(const std::filesystem::path& a, const std::filesystem::path& b)> exchange;
    std::function<int(int fd)> flush;
};

// Routes this module's renames and flushes through `calls` while it is set
// (none: the system's own). For tests; not for use while other threads save.
void setFileCallsForTests(const FileCalls* calls);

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
// with tempPrefix) that are older than `age`; an entry set aside by a
// replacement cut short goes back to its place instead when nothing took it.
// Returns how many were removed.
int sweepStale(const std::filesystem::path& folder, std::chrono::seconds age);

}  // namespace ostrel::SafeFs
