#include "OstrelKit/platform/AppFolders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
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

std::optional<fs::path> duplicates() {
    if (auto cache = caches()) return *cache / "Duplicates";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return fs::path(runtime) / "Kestrune" / "Duplicates";
    return std::nullopt;
}

std::optional<fs::path> duplicateFolderOf(const fs::path& path) {
    const auto root = duplicates();
    if (!root) return std::nullopt;
    const fs::path inside = path.lexically_normal().lexically_relative(root->lexically_normal());
    if (inside.empty() || inside.begin() == inside.end()) return std::nullopt;
    const fs::path first = *inside.begin();
    if (first == "." || first == ".." || first.empty()) return std::nullopt;
    return *root / first;
}

namespace {
const char* const kDuplicateWorksInFile = "Original Folder";
}  // namespace

std::optional<fs::path> duplicateWorksIn(const fs::path& copyFolder) {
    std::ifstream in(copyFolder / kDuplicateWorksInFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty() || text.front() != '/') return std::nullopt;
    return fs::path(text);
}

bool keepDuplicateWorksIn(const fs::path& copyFolder, const fs::path& worksIn) {
    std::ofstream out(copyFolder / kDuplicateWorksInFile, std::ios::binary | std::ios::trunc);
    out << worksIn.string() << "\n";
    return bool(out.flush());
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
