#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/SafePlacing.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Utf8.h"
#include "OstrelKit/platform/Uuid.h"

namespace fs = std::filesystem;

namespace ostrel::SafeFs {

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false (with errno set) when close reports a failed write.
    bool reset() {
        if (fd_ < 0) return true;
        int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

std::string quoted(const fs::path& file) { return "\u201C" + file.filename().string() + "\u201D"; }

std::string advice(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT: return " Free some space on the disk and try again.";
    case EACCES:
    case EPERM:
    case EROFS: return " Check that you may write to that folder.";
    case ENOENT: return " Check that the folder still exists.";
    default: return {};
    }
}

const FileCalls* testCalls = nullptr;

int renameEntry(const fs::path& from, const fs::path& to) {
    if (testCalls && testCalls->rename) return testCalls->rename(from, to);
    return ::rename(from.c_str(), to.c_str());
}

int exchangeEntries(const fs::path& a, const fs::path& b) {
    if (testCalls && testCalls->exchange) return testCalls->exchange(a, b);
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

int flushFile(int fd) {
    if (testCalls && testCalls->flush) return testCalls->flush(fd);
    return ::fsync(fd);
}

fs::path tempSibling(const fs::path& target) {
    return target.parent_path() / (std::string(tempPrefix) + Uuid::random().string());
}

// A lock on the temporary file just made at `temp`, held until it is renamed
// into place, so that no sweep takes it meanwhile (none where the file
// system has no locks).
Fd lockedTemp(const fs::path& temp) {
    Fd lock(::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (lock && ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) lock.reset();
    return lock;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Flushes the folder entry of a rename; failure here does not undo the rename.
void syncFolder(const fs::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) flushFile(dir.get());
}

// Copies the rest of `in` into `out`: a clone when the file system offers
// one, else copy_file_range, else plain reads and writes.
bool copyData(int in, int out) {
    if (::ioctl(out, FICLONE, in) == 0) return true;
    for (;;) {
        ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
        return false;
    }
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!writeAll(out, buf, size_t(n))) return false;
    }
}

}  // namespace

bool validName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.') return false;
    for (unsigned char c : name)
        if (c == '/' || c == ':' || c < 0x20 || c == 0x7F) return false;
    return true;
}

namespace {

constexpr size_t kLongestCleanName = 200;  // bytes: room for " 2", a time stamp or an extension after it
constexpr size_t kLongestExtension = 16;

bool unsafeByte(unsigned char c) { return c == '/' || c == ':' || c < 0x20 || c == 0x7F; }

// At most `bytes` bytes of UTF-8 text, never ending inside a character.
std::string_view cutText(std::string_view s, size_t bytes) {
    if (s.size() <= bytes) return s;
    while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
    return s.substr(0, bytes);
}

}  // namespace

std::string cleanName(std::string_view given, std::string_view fallback) {
    // A name of bytes that are not UTF-8 gets one that is: each such byte becomes "_".
    std::string whole;
    for (size_t i = 0; i < given.size();) {
        const size_t n = utf8::charLength(given, i);
        whole.append(n ? given.substr(i, n) : std::string_view("_"));
        i += n ? n : 1;
    }
    const std::string_view name = whole;
    std::string_view base = name, ext;
    // A leading dot starts no extension; a "/" after the last dot means there is none.
    if (size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0 &&
                                      name.size() - dot - 1 <= kLongestExtension &&
                                      name.find('/', dot) == std::string_view::npos) {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
    std::string cleanExt;
    for (unsigned char c : ext) cleanExt += unsafeByte(c) ? '_' : char(c);
    std::string cleanBase;
    for (unsigned char c : base) {
        if (cleanBase.empty() && (c == '.' || c == ' ')) continue;
        cleanBase += unsafeByte(c) ? '_' : char(c);
    }
    cleanBase = std::string(cutText(cleanBase, kLongestCleanName - (cleanExt.empty() ? 0 : cleanExt.size() + 1)));
    if (cleanBase.empty()) cleanBase = fallback;
    return cleanExt.empty() ? cleanBase : cleanBase + "." + cleanExt;
}

Error error(int code, std::string_view verb, const fs::path& file) {
    return {code, "Couldn't " + std::string(verb) + " " + quoted(file) + " (" + std::strerror(code) + ")." +
                      advice(code)};
}

namespace {

Error openFailure(const fs::path& file, int code, uint64_t maxBytes) {
    std::string because;
    switch (code) {
    case ENOENT: because = " because there is no such file."; break;
    case EACCES:
    case EPERM: because = " because you don't have permission to view it."; break;
    case EISDIR: because = " because it is a folder."; break;
    case ENODEV: because = " because it is not a regular file."; break;
    case EFBIG:
        because = maxBytes >= (uint64_t{1} << 20) ? " because it is larger than " + std::to_string(maxBytes >> 20) + " MiB."
                                                  : " because it is larger than " + std::to_string(maxBytes) + " bytes.";
        break;
    default: because = " (" + std::string(std::strerror(code)) + ")."; break;
    }
    return Error{code, "The file " + quoted(file) + " couldn't be opened" + because};
}

// The file opened for reading once it is known to be a regular file within
// the cap; its size in `size`.
Result<Fd, int> openRegular(const fs::path& file, uint64_t maxBytes, uint64_t& size) {
    // Non-blocking, so that opening a FIFO cannot hang before it is refused.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) return fail(errno);
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (!S_ISREG(st.st_mode)) return fail(ENODEV);
    if (uint64_t(st.st_size) > maxBytes) return fail(EFBIG);
    size = uint64_t(st.st_size);
    return fd;
}

}  // namespace

Status<Error> checkReadable(const fs::path& file, uint64_t maxBytes) {
    uint64_t size = 0;
    auto fd = openRegular(file, maxBytes, size);
    if (!fd) return fail(openFailure(file, fd.error(), maxBytes));
    return Ok{};
}

Result<std::string, Error> readAll(const fs::path& file, uint64_t maxBytes) {
    uint64_t size = 0;
    auto fd = openRegular(file, maxBytes, size);
    if (!fd) return fail(openFailure(file, fd.error(), maxBytes));
    std::string out;
    try {
        out.reserve(size_t(size));
        char buf[1 << 16];
        for (;;) {
            ssize_t n = ::read(fd->get(), buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(openFailure(file, errno, maxBytes));
            }
            // The file may grow after it was measured.
            if (out.size() + size_t(n) > maxBytes) return fail(openFailure(file, EFBIG, maxBytes));
            out.append(buf, size_t(n));
        }
    } catch (const std::bad_alloc&) {
        return fail(openFailure(file, ENOMEM, maxBytes));
    }
    return out;
}

namespace {

// `bytes` in a flushed temporary file beside `file`, with the mode of the
// file it is to replace; a temporary file is never left behind on failure.
Result<fs::path, Error> writtenBeside(const fs::path& file, std::string_view bytes, Fd& lock) {
    mode_t mode = 0644;
    struct stat st{};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;

    fs::path temp = tempSibling(file);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd) return fail(error(errno, "write", file));
    lock = lockedTemp(temp);
    auto undo = [&](int code) {
        fd.reset();
        ::unlink(temp.c_str());
        return fail(error(code, "write", file));
    };
    // The umask may have narrowed the mode of a replaced file.
    if (mode != 0644) ::fchmod(fd.get(), mode);
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) return undo(errno);
    if (flushFile(fd.get()) != 0) return undo(errno);
    if (!fd.reset()) return undo(errno);
    return temp;
}

}  // namespace

Status<Error> writeAtomic(const fs::path& file, std::string_view bytes) {
    Fd lock;
    auto temp = writtenBeside(file, bytes, lock);
    if (!temp) return fail(temp.error());
    if (renameEntry(*temp, file) != 0) {
        const int code = errno;
        ::unlink(temp->c_str());
        return fail(error(code, "write", file));
    }
    syncFolder(file.parent_path());
    return Ok{};
}

namespace {

// Puts the temporary file `temp` at `file` only when nothing is there: a
// link never replaces; where the file system has none, a rename that
// refuses to replace does the same. 0 or the error number; `temp` is gone
// either way.
int placeNew(const fs::path& temp, const fs::path& file) {
    int code = ::link(temp.c_str(), file.c_str()) == 0 ? 0 : errno;
    if (code == EPERM || code == EOPNOTSUPP || code == ENOSYS) {
        code = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (code == 0) return 0;
    }
    ::unlink(temp.c_str());
    return code;
}

}  // namespace

Status<Error> writeNew(const fs::path& file, std::string_view bytes) {
    Fd lock;
    auto temp = writtenBeside(file, bytes, lock);
    if (!temp) return fail(temp.error());
    if (const int code = placeNew(*temp, file); code != 0) return fail(error(code, "write", file));
    syncFolder(file.parent_path());
    return Ok{};
}

Result<PartFile, Error> PartFile::create(const fs::path& file) {
    fs::path temp = tempSibling(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail(error(errno, "write", file));
    // The lock goes with the descriptor (none where the file system has no locks).
    ::flock(fd, LOCK_EX | LOCK_NB);
    return PartFile(file, std::move(temp), fd);
}

PartFile::PartFile(PartFile&& other) noexcept
    : file_(std::move(other.file_)), temp_(std::exchange(other.temp_, {})), fd_(std::exchange(other.fd_, -1)) {}

PartFile& PartFile::operator=(PartFile&& other) noexcept {
    if (this != &other) {
        drop();
        file_ = std::move(other.file_);
        temp_ = std::exchange(other.temp_, {});
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

PartFile::~PartFile() { drop(); }

void PartFile::drop() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temp_.empty()) ::unlink(std::exchange(temp_, {}).c_str());
}

bool PartFile::write(const char* data, size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return writeAll(fd_, data, size);
}

Status<Error> PartFile::commit(Place place) {
    if (fd_ < 0 || temp_.empty()) return fail(error(EBADF, "write", file_));
    // Flushed while still locked: a sweep can't take it before it is in place.
    if (flushFile(fd_) != 0) {
        const int code = errno;
        drop();
        return fail(error(code, "write", file_));
    }
    int code = 0;
    if (place == Place::onlyNew) {
        code = placeNew(temp_, file_);
    } else if (renameEntry(temp_, file_) != 0) {
        code = errno;
        ::unlink(temp_.c_str());
    }
    temp_.clear();
    drop();
    if (code != 0) return fail(error(code, "write", file_));
    syncFolder(file_.parent_path());
    return Ok{};
}

Status<Error> moveInto(const fs::path& from, const fs::path& to) {
    if (renameEntry(from, to) != 0) return fail(error(errno, "move", from));
    syncFolder(to.parent_path());
    return Ok{};
}

Result<int, Error> createNew(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail(error(errno, "write", file));
    return fd;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat sa{}, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool isPlainFile(const fs::path& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status<CopyError> copyFile(const fs::path& from, const fs::path& to) {
    auto failed = [](CopyStage stage, int code) { return fail(CopyError{stage, code}); };
    Fd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!in) return failed(CopyStage::read, errno);
    struct stat st{};
    if (::fstat(in.get(), &st) != 0) return failed(CopyStage::read, errno);
    if (!S_ISREG(st.st_mode)) return failed(CopyStage::read, EINVAL);

    // Copying a file onto itself would first truncate it.
    struct stat dest{};
    if (::stat(to.c_str(), &dest) == 0 && dest.st_dev == st.st_dev && dest.st_ino == st.st_ino) return Ok{};

    fs::path temp = tempSibling(to);
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out) return failed(CopyStage::write, errno);
    const Fd lock = lockedTemp(temp);
    auto undo = [&](int code) {
        out.reset();
        ::unlink(temp.c_str());
        return failed(CopyStage::write, code);
    };
    if (!copyData(in.get(), out.get())) return undo(errno);
    if (flushFile(out.get()) != 0) return undo(errno);
    if (!out.reset()) return undo(errno);
    if (renameEntry(temp, to) != 0) return undo(errno);
    syncFolder(to.parent_path());
    return Ok{};
}

Status<CopyError> linkOrCopy(const fs::path& from, const fs::path& to) {
    struct stat st{};
    if (::lstat(from.c_str(), &st) != 0) return fail(CopyError{CopyStage::read, errno});
    if (!S_ISREG(st.st_mode)) return fail(CopyError{CopyStage::read, EINVAL});
    struct stat dest{};
    if (::stat(to.c_str(), &dest) == 0 && dest.st_dev == st.st_dev && dest.st_ino == st.st_ino) return Ok{};
    // Linked under a temporary name first, so whatever is at `to` stays
    // until the link takes its place.
    const fs::path temp = tempSibling(to);
    if (::link(from.c_str(), temp.c_str()) == 0) {
        if (renameEntry(temp, to) == 0) {
            syncFolder(to.parent_path());
            return Ok{};
        }
        ::unlink(temp.c_str());
    }
    // Another disk, or a file system without links: the data is copied.
    return copyFile(from, to);
}

namespace {

// Names of the folders that hold an entry a replacement moved aside.
std::string asidePrefix() { return std::string(tempPrefix).append("aside-"); }

bool isAsideFolder(const fs::path& p) { return p.filename().string().starts_with(asidePrefix()); }

// The entry a path names: "P/" names "P".
fs::path entryPath(const fs::path& path) {
    std::string s = path.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

fs::path folderOf(const fs::path& entry) {
    return entry.parent_path().empty() ? fs::path(".") : entry.parent_path();
}

// The folder just made at `dir`, locked for as long as the result is held so
// that no sweep takes it while it is worked in (unlocked where the file
// system has no locks); none when it is not there any more (a sweep took it
// before the lock).
Fd lockedFolder(const fs::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd || (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) return Fd();
    struct stat held{}, there{};
    if (::fstat(fd.get(), &held) != 0 || ::lstat(dir.c_str(), &there) != 0 || held.st_dev != there.st_dev ||
        held.st_ino != there.st_ino)
        return Fd();
    return fd;
}

// A new folder beside `dir` named `prefix` and a random part, locked; an
// empty path and the errno when none could be made.
std::pair<fs::path, Fd> newLockedFolder(const fs::path& dir, const std::string& prefix, mode_t mode, int& code) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const fs::path made = folderOf(dir) / (prefix + Uuid::random().string());
        if (::mkdir(made.c_str(), mode) != 0) {
            code = errno;
            if (code == EEXIST) continue;  // the random part was taken
            return {fs::path(), Fd()};
        }
        if (Fd lock = lockedFolder(made)) return {made, std::move(lock)};
        ::rmdir(made.c_str());
    }
    code = EBUSY;
    return {fs::path(), Fd()};
}

// Whether a save still works in the temporary folder `p` (it holds the
// lock), or no save does, or the file system cannot tell.
enum class TempHold : uint8_t { free, held, unknown };

TempHold heldState(const fs::path& p) {
    Fd fd(::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return TempHold::unknown;
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0) return TempHold::free;
    return errno == EWOULDBLOCK ? TempHold::held : TempHold::unknown;
}

bool heldBySave(const fs::path& p) { return heldState(p) == TempHold::held; }

// What this module names beside a target (a folder to build in or to hold
// an old entry, a file on its way into place, an old entry swapped out):
// the prefix, then a random identifier and nothing else.
bool isTempName(const std::string& name) {
    std::string rest = name.substr(tempPrefix.size());
    if (rest.starts_with("aside-")) rest = rest.substr(6);
    if (rest.size() != 36) return false;
    for (char c : rest)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

}  // namespace

Status<Error> replaceDir(const fs::path& path, const std::function<Status<Error>(const fs::path&)>& build,
                         Replaces replaces) {
    const fs::path dir = entryPath(path);
    struct stat st{};
    const bool exists = ::lstat(dir.c_str(), &st) == 0;
    if (exists && !S_ISDIR(st.st_mode) && !(replaces == Replaces::folderOrFile && S_ISREG(st.st_mode)))
        return fail(error(ENOTDIR, "replace", dir));

    int made = 0;
    auto building = newLockedFolder(dir, std::string(tempPrefix), 0755, made);
    const fs::path staging = building.first;
    if (staging.empty()) return fail(error(made, "create a folder beside", dir));
    std::error_code ec;
    auto discard = [&](const fs::path& p) { fs::remove_all(p, ec); };
    auto failed = [&](int code) {
        discard(staging);
        return fail(error(code, "replace", dir));
    };

    if (auto built = build(staging); !built) {
        discard(staging);
        return built;
    }
    if (!exists) {
        if (renameEntry(staging, dir) != 0) return failed(errno);
        syncFolder(folderOf(dir));
        return Ok{};
    }
    // Swap both in one step; the old one ends up at `staging`.
    if (exchangeEntries(staging, dir) == 0) {
        syncFolder(folderOf(dir));
        discard(staging);
        return Ok{};
    }
    // No swap on this file system: the old entry waits, under its own name,
    // in a folder of its own until the new one is in place, where
    // recoverAside() finds it should the process end in between.
    auto holding = newLockedFolder(dir, asidePrefix(), 0700, made);
    const fs::path holder = holding.first;
    if (holder.empty()) return failed(made);
    const fs::path aside = holder / dir.filename();
    if (renameEntry(dir, aside) != 0) {
        const int code = errno;
        ::rmdir(holder.c_str());
        return failed(code);
    }
    if (renameEntry(staging, dir) != 0) {
        const int code = errno;
        if (renameEntry(aside, dir) == 0) ::rmdir(holder.c_str());
        return failed(code);
    }
    syncFolder(folderOf(dir));
    discard(holder);
    return Ok{};
}

bool recoverAside(const fs::path& path) {
    const fs::path target = entryPath(path);
    struct stat st{};
    if (!target.has_filename() || ::lstat(target.c_str(), &st) == 0 || errno != ENOENT) return false;
    // Should several hold one name, the latest set aside is the newest project.
    std::optional<fs::path> newest;
    time_t newestTime = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        // One a replacement still works with is not left over.
        if (!isAsideFolder(it->path()) || heldBySave(it->path())) continue;
        const fs::path held = it->path() / target.filename();
        struct stat heldStat{};
        if (::lstat(held.c_str(), &heldStat) != 0) continue;
        if (!newest || heldStat.st_ctime > newestTime) {
            newest = held;
            newestTime = heldStat.st_ctime;
        }
    }
    if (!newest || renameEntry(*newest, target) != 0) return false;
    ::rmdir(newest->parent_path().c_str());
    syncFolder(folderOf(target));
    return true;
}

void setFileCallsForTests(const FileCalls* calls) { testCalls = calls; }

Result<FileLock, Error> FileLock::acquire(const fs::path& file, bool exclusive) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error(errno, "lock", file));
    while (::flock(fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
        if (errno == EINTR) continue;
        int code = errno;
        ::close(fd);
        return fail(error(code, "lock", file));
    }
    return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

int sweepStale(const fs::path& folder, std::chrono::seconds age) {
    std::error_code ec;
    int removed = 0;
    const time_t cutoff = ::time(nullptr) - time_t(age.count());
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (!name.starts_with(tempPrefix)) continue;
        struct stat st{};
        if (::lstat(p.c_str(), &st) != 0) continue;
        // What this module made is left over as soon as no save or write
        // holds it, however young; anything else once it is old, unless held.
        const bool ownKind = S_ISDIR(st.st_mode) || S_ISREG(st.st_mode);
        const TempHold held = ownKind ? heldState(p) : TempHold::unknown;
        if (held == TempHold::held) continue;
        const bool leftOver = held == TempHold::free && isTempName(name);
        if (!leftOver && st.st_mtime >= cutoff) continue;
        stale.push_back(p);
    }
    for (const fs::path& p : stale) {
        // What a replacement cut short set aside is the only copy while nothing took its place.
        if (isAsideFolder(p))
            for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
                if (recoverAside(folder / it->path().filename())) break;
        std::error_code removeError;
        if (fs::remove_all(p, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

}  // namespace ostrel::SafeFs
