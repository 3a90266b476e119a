#include "OstrelKit/export/StaleExports.h"

#include <sys/stat.h>

#include <ctime>
#include <string_view>

namespace ostrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExportMark = ".export-";
constexpr size_t kExportSuffix = 6;  // mkdtemp's XXXXXX

// The latest modification time of the folder and what it holds (one level:
// an export writes only its output there); -1 when the folder cannot be read.
time_t newestChange(const fs::path& folder) {
    struct stat st{};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    time_t newest = st.st_mtime;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat entry{};
        if (::lstat(it->path().c_str(), &entry) == 0 && entry.st_mtime > newest) newest = entry.st_mtime;
    }
    return ec ? -1 : newest;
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

int sweepStaleExports(const fs::path& folder, std::chrono::seconds age) {
    const time_t cutoff = ::time(nullptr) - time_t(age.count());
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!isExportTempName(p.filename().string())) continue;
        const time_t newest = newestChange(p);
        if (newest < 0 || newest >= cutoff) continue;
        std::error_code removeError;
        if (fs::remove_all(p, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

}  // namespace ostrel
