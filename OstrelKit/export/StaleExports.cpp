#include "OstrelKit/export/StaleExports.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "OstrelKit/platform/AppFolders.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExportMark = ".export-";
constexpr size_t kExportSuffix = 6;  // mkdtemp's XXXXXX
// The folders exports were made in, newest last, one a line; a cache.
constexpr const char* kRememberedFile = "Export Folders";
constexpr size_t kMostRemembered = 64;

// An open folder, closed (and so unlocked) when it goes.
class OpenStagingFolder {
public:
    explicit OpenStagingFolder(const fs::path& dir)
        : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenStagingFolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenStagingFolder(const OpenStagingFolder&) = delete;
    OpenStagingFolder& operator=(const OpenStagingFolder&) = delete;
    int get() const { return fd_; }
    int take() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// The latest modification time of the folder and what it holds (one level:
// an export writes only its output there); -1 when the folder cannot be read.
time_t newestChange(const fs::path& folder, time_t own) {
    time_t newest = own;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat entry{};
        if (::lstat(it->path().c_str(), &entry) == 0 && entry.st_mtime > newest) newest = entry.st_mtime;
    }
    return ec ? -1 : newest;
}

// Whether the export folder `p` is a leftover: this user's, and held by no
// running export (or, where locks say nothing, untouched since `cutoff`).
// While the answer is yes, `held` keeps it from an export starting in it.
bool isExportLeftover(const fs::path& p, time_t cutoff, OpenStagingFolder& held) {
    struct stat st{};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if (held.get() < 0) return false;
    if (::flock(held.get(), LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK) return false;  // its export still runs
    const time_t newest = newestChange(p, st.st_mtime);
    return newest >= 0 && newest < cutoff;
}

// Whether `folder` still holds an export folder of any kind.
bool holdsExportFolders(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isExportTempName(it->path().filename().string())) return true;
    return false;
}

std::optional<fs::path> rememberedFile() {
    const auto caches = AppFolders::caches();
    if (!caches) return std::nullopt;
    return *caches / kRememberedFile;
}

std::vector<fs::path> rememberedFolders(const fs::path& file) {
    std::vector<fs::path> out;
    const auto text = SafeFs::readAll(file, uint64_t{1} << 20);
    if (!text) return out;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        if (end > 0 && rest[0] == '/') out.emplace_back(std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return out;
}

void keepRemembered(const fs::path& file, const std::vector<fs::path>& folders) {
    std::string text;
    for (const fs::path& f : folders) text += f.string() + "\n";
    (void)SafeFs::writeAtomic(file, text);
}

// Adds `folder` (absolute) to the folders the start sweeps, as the newest.
// A cache: when it cannot be kept, only that sweep is missed.
void rememberExportFolder(const fs::path& folder) {
    const std::string name = folder.string();
    if (name.empty() || name[0] != '/' || name.find('\n') != std::string::npos) return;
    const auto file = rememberedFile();
    if (!file) return;
    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);
    const auto lock = SafeFs::FileLock::acquire(file->string() + ".lock");
    if (!lock) return;
    std::vector<fs::path> folders = rememberedFolders(*file);
    if (!folders.empty() && folders.back() == folder) return;
    std::erase(folders, folder);
    folders.push_back(folder);
    if (folders.size() > kMostRemembered)
        folders.erase(folders.begin(), folders.begin() + ptrdiff_t(folders.size() - kMostRemembered));
    keepRemembered(*file, folders);
}

}  // namespace

bool isExportTempName(const std::string& name) {
    // "." + a file name of at least one character + ".export-" + 6 characters.
    if (name.size() < 1 + 1 + kExportMark.size() + kExportSuffix || name[0] != '.') return false;
    const size_t mark = name.size() - kExportSuffix - kExportMark.size();
    if (name.compare(mark, kExportMark.size(), kExportMark) != 0) return false;
    for (size_t i = name.size() - kExportSuffix; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

Result<ExportStaging, SafeFs::Error> ExportStaging::beside(const fs::path& output) {
    fs::path parent = output.parent_path();
    if (parent.empty()) parent = ".";
    sweepStaleExports(parent);
    std::error_code ec;
    const fs::path absolute = fs::absolute(parent, ec);
    if (!ec) rememberExportFolder(absolute.lexically_normal());
    const std::string pattern = (parent / ("." + output.filename().string() + ".export-XXXXXX")).string();
    // A sweep may take the folder between its making and its lock: then another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) return fail(SafeFs::error(errno, "make a folder beside", output));
        const fs::path made = buf.data();
        OpenStagingFolder held(made);
        struct stat open{}, there{};
        if (held.get() >= 0 && (::flock(held.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) &&
            ::fstat(held.get(), &open) == 0 && ::lstat(made.c_str(), &there) == 0 && open.st_dev == there.st_dev &&
            open.st_ino == there.st_ino)
            return ExportStaging(made, held.take());
    }
    return fail(SafeFs::error(EBUSY, "make a folder beside", output));
}

ExportStaging::ExportStaging(ExportStaging&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::exchange(other.lock_, -1)) {
    other.path_.clear();
}

ExportStaging& ExportStaging::operator=(ExportStaging&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        other.path_.clear();
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

ExportStaging::~ExportStaging() { release(); }

void ExportStaging::release() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    if (lock_ >= 0) ::close(lock_);  // only once the folder is gone, so no sweep races the removal
    lock_ = -1;
}

int sweepStaleExports(const fs::path& folder, std::chrono::seconds age) {
    const time_t cutoff = ::time(nullptr) - time_t(age.count());
    int removed = 0;
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isExportTempName(it->path().filename().string())) found.push_back(it->path());
    for (const fs::path& p : found) {
        OpenStagingFolder held(p);
        if (!isExportLeftover(p, cutoff, held)) continue;
        std::error_code removeError;
        if (fs::remove_all(p, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

int sweepRememberedExports() {
    const auto file = rememberedFile();
    if (!file || !fs::exists(*file)) return 0;
    const auto lock = SafeFs::FileLock::acquire(file->string() + ".lock");
    if (!lock) return 0;
    const std::vector<fs::path> folders = rememberedFolders(*file);
    std::vector<fs::path> kept;
    int removed = 0;
    for (const fs::path& folder : folders) {
        removed += sweepStaleExports(folder);
        if (holdsExportFolders(folder)) kept.push_back(folder);
    }
    if (kept != folders) keepRemembered(*file, kept);
    return removed;
}

}  // namespace ostrel
