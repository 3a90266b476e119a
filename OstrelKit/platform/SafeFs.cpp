#include "OstrelKit/platform/SafeFs.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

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

fs::path tempSibling(const fs::path& target) {
    return target.parent_path() / (std::string(tempPrefix) + Uuid::random().string());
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
    if (dir) ::fsync(dir.get());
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

Error error(int code, std::string_view verb, const fs::path& file) {
    return {code, "Couldn't " + std::string(verb) + " " + quoted(file) + " (" + std::strerror(code) + ")." +
                      advice(code)};
}

Result<std::string, Error> readAll(const fs::path& file, size_t maxBytes) {
    auto failed = [&](int code) {
        std::string because;
        switch (code) {
        case ENOENT: because = " because there is no such file."; break;
        case EACCES:
        case EPERM: because = " because you don't have permission to view it."; break;
        case EISDIR: because = " because it is a folder."; break;
        case EFBIG: because = " because it is too large."; break;
        default: because = " (" + std::string(std::strerror(code)) + ")."; break;
        }
        return fail(Error{code, "The file " + quoted(file) + " couldn't be opened" + because});
    };
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return failed(errno);
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR);
    std::string out;
    if (S_ISREG(st.st_mode)) {
        if (uint64_t(st.st_size) > maxBytes) return failed(EFBIG);
        out.reserve(size_t(st.st_size));
    }
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(errno);
        }
        if (size_t(n) > maxBytes - out.size()) return failed(EFBIG);
        out.append(buf, size_t(n));
    }
    return out;
}

Status<Error> writeAtomic(const fs::path& file, std::string_view bytes) {
    mode_t mode = 0644;
    struct stat st{};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;

    fs::path temp = tempSibling(file);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd) return fail(error(errno, "write", file));
    auto undo = [&](int code) {
        fd.reset();
        ::unlink(temp.c_str());
        return fail(error(code, "write", file));
    };
    // The umask may have narrowed the mode of a replaced file.
    if (mode != 0644) ::fchmod(fd.get(), mode);
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) return undo(errno);
    if (::fsync(fd.get()) != 0) return undo(errno);
    if (!fd.reset()) return undo(errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return undo(errno);
    syncFolder(file.parent_path());
    return Ok{};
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
    auto undo = [&](int code) {
        out.reset();
        ::unlink(temp.c_str());
        return failed(CopyStage::write, code);
    };
    if (!copyData(in.get(), out.get())) return undo(errno);
    if (::fsync(out.get()) != 0) return undo(errno);
    if (!out.reset()) return undo(errno);
    if (::rename(temp.c_str(), to.c_str()) != 0) return undo(errno);
    syncFolder(to.parent_path());
    return Ok{};
}

Status<Error> replaceDir(const fs::path& dir,
                         const std::function<Status<Error>(const fs::path&)>& build) {
    fs::path staging = tempSibling(dir);
    if (::mkdir(staging.c_str(), 0755) != 0) return fail(error(errno, "create a folder beside", dir));
    std::error_code ec;
    auto discard = [&](const fs::path& p) { fs::remove_all(p, ec); };

    if (auto built = build(staging); !built) {
        discard(staging);
        return built;
    }
    struct stat st{};
    if (::lstat(dir.c_str(), &st) != 0) {
        if (::rename(staging.c_str(), dir.c_str()) != 0) {
            int code = errno;
            discard(staging);
            return fail(error(code, "replace", dir));
        }
        syncFolder(dir.parent_path());
        return Ok{};
    }
    if (!S_ISDIR(st.st_mode)) {
        discard(staging);
        return fail(error(ENOTDIR, "replace", dir));
    }
    // Swap both folders in one step; the old one ends up at `staging`.
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) == 0) {
        syncFolder(dir.parent_path());
        discard(staging);
        return Ok{};
    }
    // No exchange on this file system: move the old folder aside first.
    fs::path aside = tempSibling(dir);
    if (::rename(dir.c_str(), aside.c_str()) != 0) {
        int code = errno;
        discard(staging);
        return fail(error(code, "replace", dir));
    }
    if (::rename(staging.c_str(), dir.c_str()) != 0) {
        int code = errno;
        ::rename(aside.c_str(), dir.c_str());
        discard(staging);
        return fail(error(code, "replace", dir));
    }
    syncFolder(dir.parent_path());
    discard(aside);
    return Ok{};
}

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
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!p.filename().string().starts_with(tempPrefix)) continue;
        struct stat st{};
        if (::lstat(p.c_str(), &st) != 0 || st.st_mtime >= cutoff) continue;
        std::error_code removeError;
        if (fs::remove_all(p, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

}  // namespace ostrel::SafeFs
