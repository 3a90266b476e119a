#include "OstrelKit/simulator/SimulatorOutside.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/simulator/SimulatorApps.h"

namespace ostrel::SimulatorOutside {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

std::optional<fs::path> homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) return fs::path(account->pw_dir);
    return std::nullopt;
}

bool sameEntry(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

void checkDevice(const SimulatorDevice& device) {
    if (!SimulatorApps::isDeviceID(device.id))
        throw SimulatorError::failed(device.name + " isn't a simulator Trevanta knows: pick one that is booted.");
}

void checkBundleID(const std::string& bundleID) {
    if (!SimulatorApps::isBundleID(bundleID))
        throw SimulatorError::failed("“" + bundleID +
                                     "” isn't a bundle identifier: it holds only letters, digits, “.”, “-” and “_”, "
                                     "and doesn't start with “-”.");
}

std::vector<std::string> simctl(const SimulatorDevice& device, std::string verb, std::vector<std::string> rest) {
    std::vector<std::string> args{"simctl", std::move(verb), device.id};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) nl = text.size();
        if (nl > from) out.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return out;
}

std::optional<fs::path> safeFolder(std::string_view text) {
    if (text.empty() || text.front() != '/' || text.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path path{std::string(text)};
    for (const fs::path& step : path.relative_path())
        if (step == "." || step == "..") return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec))) return std::nullopt;
    if (sameEntry(path, "/")) return std::nullopt;
    if (const auto home = homeFolder(); home && sameEntry(path, *home)) return std::nullopt;
    return path;
}

fs::path newTempFolder(std::string_view prefix) {
    const fs::path folder = fs::temp_directory_path() / (std::string(prefix) + Uuid::random().string());
    fs::create_directories(folder);
    return folder;
}

void removeOurFolder(const fs::path& folder) {
    const std::string name = folder.filename().string();
    const bool ours = name.starts_with("kestrune-fresh-") || name.starts_with("kestrune-kept-");
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (!ours || ec || name.size() <= std::string_view("kestrune-kept-").size() || !sameEntry(folder.parent_path(), temp))
        return;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) return;
    // remove_all takes links themselves, never what they point at.
    fs::remove_all(folder, ec);
}

}  // namespace ostrel::SimulatorOutside
