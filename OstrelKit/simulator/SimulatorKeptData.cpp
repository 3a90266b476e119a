#include <sys/stat.h>

#include <charconv>
#include <system_error>

#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/ToolPaths.h"
#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorOutside.h"

namespace ostrel::SimulatorApps {

namespace fs = std::filesystem;
using namespace SimulatorOutside;

namespace {

// The first piece of `line` between white space.
std::string_view firstPiece(std::string_view line) {
    const size_t from = line.find_first_not_of(" \t\r\v\f");
    if (from == std::string_view::npos) return {};
    const size_t to = line.find_first_of(" \t\r\v\f", from);
    return line.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
}

template <class N>
std::optional<N> wholeNumber(std::string_view text) {
    N n = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

struct Identity {
    uint64_t device = 0;
    uint64_t inode = 0;
};

std::optional<Identity> folderIdentity(const fs::path& folder) {
    struct stat about {};
    if (::lstat(folder.c_str(), &about) != 0 || !S_ISDIR(about.st_mode)) return std::nullopt;
    return Identity{uint64_t(about.st_dev), uint64_t(about.st_ino)};
}

// A waiting step cut short by cancellation lets the operation go on.
Task<> keptPause(Scheduler& scheduler, CancelToken token, double seconds) {
    try {
        co_await sleep(scheduler, token, seconds);
    } catch (const Cancelled&) {
    }
}

Task<> endApp(Scheduler& scheduler, std::string bundleID, SimulatorDevice device) {
    std::vector<std::string> command = simctl(device, "terminate", {bundleID});
    co_await run(scheduler, ToolPaths::xcrun(), std::move(command), kQueryLimit);
}

// Moves every entry of the checked container into a folder of ours, then
// removes that: nothing outside our own folders is removed recursively.
void emptyContainer(const fs::path& container) {
    fs::path trash;
    try {
        trash = newTempFolder("kestrune-kept-");
    } catch (const fs::filesystem_error&) {
        return;
    }
    std::error_code ec;
    for (fs::directory_iterator it(container, ec), end; !ec && it != end; it.increment(ec))
        (void)SafeFs::moveInto(it->path(), trash / it->path().filename());
    removeOurFolder(trash);
}

}  // namespace

Task<std::vector<fs::path>> dataFolders(Scheduler& scheduler, std::string bundleID, SimulatorDevice device) {
    std::vector<fs::path> out;
    if (!isBundleID(bundleID) || !isDeviceID(device.id)) co_return out;
    std::vector<std::string> dataQuery = simctl(device, "get_app_container", {bundleID, "data"});
    const Ran data = co_await run(scheduler, ToolPaths::xcrun(), std::move(dataQuery), kQueryLimit);
    if (data.readable())
        if (auto folder = safeFolder(trimmed(data.out))) out.push_back(*folder);
    std::vector<std::string> groupsQuery = simctl(device, "get_app_container", {bundleID, "groups"});
    const Ran groups = co_await run(scheduler, ToolPaths::xcrun(), std::move(groupsQuery), kQueryLimit);
    if (!groups.readable()) co_return out;
    for (const std::string_view line : lines(groups.out)) {
        std::string_view last;
        for (size_t from = 0; from <= line.size();) {
            size_t tab = line.find('\t', from);
            if (tab == std::string_view::npos) tab = line.size();
            if (tab > from) last = line.substr(from, tab - from);
            from = tab + 1;
        }
        const size_t first = last.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        last = last.substr(first, last.find_last_not_of(" \t") - first + 1);
        if (auto folder = safeFolder(last)) out.push_back(*folder);
    }
    co_return out;
}

Task<std::optional<KeptData>> keepData(Scheduler& scheduler, CancelToken token, std::string bundleID,
                                       SimulatorDevice device, int64_t atMost) {
    const std::vector<fs::path> folders = co_await dataFolders(scheduler, bundleID, device);
    if (folders.empty() || atMost < 0) co_return std::nullopt;
    co_await endApp(scheduler, bundleID, device);
    co_await keptPause(scheduler, token, kSettle);
    std::vector<std::string> args{"-sk"};
    for (const fs::path& folder : folders) args.push_back(folder.string());
    const Ran measured = co_await run(scheduler, ToolPaths::du(), args, kQueryLimit);
    if (!measured.readable()) co_return std::nullopt;
    uint64_t kilobytes = 0;
    for (const std::string_view line : lines(measured.out))
        if (auto n = wholeNumber<uint64_t>(firstPiece(line))) kilobytes += *n;
    if (uint64_t(atMost) < kilobytes / 1024) co_return std::nullopt;
    KeptData kept;
    fs::path keep;
    try {
        keep = newTempFolder("kestrune-kept-");
    } catch (const fs::filesystem_error&) {
        co_return std::nullopt;
    }
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::optional<Identity> identity = folderIdentity(folders[i]);
        const fs::path copy = keep / std::to_string(i);
        std::error_code ec;
        fs::create_directory(copy, ec);
        const std::vector<std::string> command = ToolPaths::ditto(folders[i], copy);
        std::vector<std::string> rest(command.begin() + 1, command.end());
        const Ran copied = co_await run(scheduler, command.front(), std::move(rest), kCopyLimit);
        if (!identity || ec || !copied.ok()) {
            removeOurFolder(keep);
            co_return std::nullopt;
        }
        kept.folders.push_back({folders[i], copy, identity->device, identity->inode});
    }
    co_return kept;
}

Task<bool> restore(Scheduler& scheduler, CancelToken token, KeptData kept, std::string bundleID,
                   SimulatorDevice device, ProcessKiller& killer) {
    if (!isDeviceID(device.id)) co_return kept.folders.empty();
    if (isBundleID(bundleID)) co_await endApp(scheduler, bundleID, device);
    bool allBack = true;
    for (const KeptData::Folder& pair : kept.folders) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(pair.copy, ec))) {
            allBack = false;
            continue;
        }
        // Only the very folder that was kept, still where it was.
        const std::optional<Identity> now = folderIdentity(pair.container);
        if (!safeFolder(pair.container.string()) || !now || now->device != pair.device || now->inode != pair.inode) {
            allBack = false;
            continue;
        }
        emptyContainer(pair.container);
        const std::vector<std::string> command = ToolPaths::ditto(pair.copy, pair.container);
        std::vector<std::string> rest(command.begin() + 1, command.end());
        const Ran copied = co_await run(scheduler, command.front(), std::move(rest), kCopyLimit);
        if (!copied.ok()) allBack = false;
    }
    if (const std::optional<std::string> list = co_await services(scheduler, device))
        for (const std::string_view line : lines(*list))
            if (line.find("com.apple.cfprefsd") != std::string_view::npos)
                if (auto pid = wholeNumber<int32_t>(firstPiece(line)); pid && *pid > 1) killer.kill(*pid);
    co_await keptPause(scheduler, token, kPrefsSettle);
    co_return allBack;
}

void discard(const KeptData& kept) {
    if (!kept.folders.empty()) removeOurFolder(kept.folders.front().copy.parent_path());
}

}  // namespace ostrel::SimulatorApps
