#include "OstrelKit/platform/AppFolders.h"

#include <cstdlib>
#include <system_error>

namespace ostrel::AppFolders {

namespace fs = std::filesystem;

std::optional<fs::path> applicationSupport() {
    // XDG asks for an absolute path; a relative one is ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "Kestrune";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".local" / "share" / "Kestrune";
    return std::nullopt;
}

std::optional<fs::path> caches() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') return fs::path(cache) / "Kestrune";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".cache" / "Kestrune";
    return std::nullopt;
}

std::optional<fs::path> resources() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    for (fs::path dir = exe.parent_path();; dir = dir.parent_path()) {
        const fs::path candidate = dir / "share" / "trevanta";
        if (fs::is_directory(candidate, ec)) return candidate;
        if (!dir.has_parent_path() || dir.parent_path() == dir) return std::nullopt;
    }
}

}  // namespace ostrel::AppFolders
