#include <QCollator>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <system_error>

#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/ToolPaths.h"
#include "OstrelKit/simulator/PropertyList.h"
#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorOutside.h"

namespace ostrel::SimulatorApps {

namespace fs = std::filesystem;
using namespace SimulatorOutside;

namespace {

// An app's information list is small; anything larger is not one.
constexpr uint64_t kMostInfo = uint64_t{8} << 20;
constexpr std::string_view kMarker = "UIKitApplication:";

std::optional<std::string> textAt(const PropertyList::Value& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<PropertyList::Value> infoOf(const fs::path& app) {
    std::error_code ec;
    if (!fs::is_directory(app, ec)) return std::nullopt;
    for (const fs::path& file : {app / "Info.plist", app / "Contents" / "Info.plist"}) {
        if (!fs::exists(file, ec)) continue;
        auto bytes = SafeFs::readAll(file, kMostInfo);
        if (!bytes) return std::nullopt;
        auto list = PropertyList::read(*bytes);
        if (!list || !list->is_object()) return std::nullopt;
        return std::move(*list);
    }
    return std::nullopt;
}

// A folder's URL as a path: its trailing slash is no part of the folder's name.
std::string bundlePath(const std::string& url) {
    std::string path = QUrl(QString::fromStdString(url)).path(QUrl::FullyDecoded).toStdString();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string listFailed(const SimulatorDevice& device) {
    return device.name + "'s apps couldn't be listed. Is it still running?";
}

}  // namespace

std::optional<std::vector<SimulatorApp>> appsIn(std::string_view listing) {
    const auto list = PropertyList::read(listing);
    if (!list || !list->is_object()) return std::nullopt;
    std::vector<SimulatorApp> apps;
    for (const auto& [key, info] : list->items()) {
        if (!info.is_object()) return std::nullopt;
        if (key.starts_with("com.apple.") || textAt(info, "ApplicationType") == "System") continue;
        SimulatorApp app;
        app.bundleID = key;
        app.name = textAt(info, "CFBundleDisplayName").value_or(textAt(info, "CFBundleName").value_or(key));
        if (auto path = textAt(info, "Path")) {
            app.path = *path;
        } else if (auto bundle = textAt(info, "Bundle")) {
            app.path = bundlePath(*bundle);
        }
        apps.push_back(std::move(app));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&](const SimulatorApp& a, const SimulatorApp& b) {
        return collator.compare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
    });
    return apps;
}

Task<std::vector<SimulatorApp>> installed(Scheduler& scheduler, SimulatorDevice device) {
    checkDevice(device);
    std::vector<std::string> command = simctl(device, "listapps", {});
    const Ran ran = co_await run(scheduler, ToolPaths::xcrun(), std::move(command), kQueryLimit);
    std::optional<std::vector<SimulatorApp>> apps;
    if (ran.readable()) apps = appsIn(ran.out);
    if (!apps) throw SimulatorError::failed(listFailed(device));
    co_return std::move(*apps);
}

std::optional<std::string> bundleID(const fs::path& app) {
    const auto info = infoOf(app);
    if (!info) return std::nullopt;
    return textAt(*info, "CFBundleIdentifier");
}

bool usesLocation(const SimulatorApp& app) {
    if (!app.path) return false;
    const auto info = infoOf(*app.path);
    if (!info) return false;
    for (const char* key : {"NSLocationWhenInUseUsageDescription", "NSLocationAlwaysAndWhenInUseUsageDescription",
                            "NSLocationUsageDescription"})
        if (info->contains(key)) return true;
    return false;
}

Task<std::string> install(Scheduler& scheduler, fs::path app, SimulatorDevice device) {
    checkDevice(device);
    app = fs::absolute(app).lexically_normal();
    if (app.has_parent_path() && !app.has_filename()) app = app.parent_path();
    const std::optional<std::string> id = bundleID(app);
    if (!id) throw SimulatorError::failed(app.string() + " isn't an app (.app).");
    checkBundleID(*id);
    std::vector<std::string> command = simctl(device, "install", {app.string()});
    const Ran ran = co_await run(scheduler, ToolPaths::xcrun(), std::move(command),
                                 kInstallLimit);
    if (!ran.ok())
        throw SimulatorError::failed(app.filename().string() + " couldn't be installed on " + device.name + ": " +
                                     trimmed(ran.err) + " (is it built for the simulator?)");
    co_return *id;
}

namespace {

// Puts back a copy of the installed bundle, dropping the app's data. A failed
// reinstall keeps the copy, the only one left, and says where it is.
Task<> reinstall(Scheduler& scheduler, std::string id, SimulatorDevice device) {
    std::vector<std::string> command = simctl(device, "get_app_container", {id, "app"});
    const Ran where = co_await run(scheduler, ToolPaths::xcrun(), std::move(command),
                                   kQueryLimit);
    const std::optional<fs::path> bundle = where.readable() ? safeFolder(trimmed(where.out)) : std::nullopt;
    if (!bundle) throw SimulatorError::failed(id + " isn't installed on " + device.name + ".");
    const fs::path folder = newTempFolder("kestrune-fresh-");
    const fs::path copy = folder / bundle->filename();
    try {
        fs::copy(*bundle, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    } catch (...) {
        removeOurFolder(folder);
        throw;
    }
    std::vector<std::string> removing = simctl(device, "uninstall", {id});
    co_await run(scheduler, ToolPaths::xcrun(), std::move(removing), kLaunchLimit);
    try {
        co_await install(scheduler, copy, device);
    } catch (const SimulatorError& e) {
        throw SimulatorError::failed(std::string(e.what()) + " " + id + " is no longer installed; its copy is kept in " +
                                     copy.string() + ".");
    }
    removeOurFolder(folder);
}

}  // namespace

Task<> launch(Scheduler& scheduler, std::string bundleID, SimulatorDevice device, bool fresh) {
    checkDevice(device);
    checkBundleID(bundleID);
    if (fresh) co_await reinstall(scheduler, bundleID, device);
    std::vector<std::string> ending = simctl(device, "terminate", {bundleID});
    co_await run(scheduler, ToolPaths::xcrun(), std::move(ending), kQueryLimit);
    std::vector<std::string> opening = simctl(device, "launch", {bundleID});
    const Ran ran = co_await run(scheduler, ToolPaths::xcrun(), std::move(opening), kLaunchLimit);
    if (!ran.ok())
        throw SimulatorError::failed(bundleID + " couldn't be opened on " + device.name + ": " + trimmed(ran.err));
}

std::vector<std::string> runningIn(std::string_view list) {
    std::vector<std::string> out;
    for (const std::string_view line : lines(list)) {
        const size_t marker = line.find(kMarker);
        if (marker == std::string_view::npos) continue;
        const size_t from = marker + kMarker.size();
        const size_t bracket = line.find('[', from);
        if (bracket == std::string_view::npos) continue;
        out.emplace_back(line.substr(from, bracket - from));
    }
    return out;
}

Task<std::optional<std::string>> services(Scheduler& scheduler, SimulatorDevice device) {
    if (!isDeviceID(device.id)) co_return std::nullopt;
    std::vector<std::string> command = simctl(device, "spawn", {"launchctl", "list"});
    const Ran ran = co_await run(scheduler, ToolPaths::xcrun(), std::move(command),
                                 kQueryLimit);
    // The status says little (a list may end non-zero); a cut or timed-out one is not read.
    if (ran.status < 0 || ran.timedOut || ran.truncated) co_return std::nullopt;
    co_return ran.out;
}

Task<std::vector<std::string>> running(Scheduler& scheduler, SimulatorDevice device) {
    const std::optional<std::string> list = co_await services(scheduler, device);
    co_return list ? runningIn(*list) : std::vector<std::string>{};
}

Task<bool> isRunning(Scheduler& scheduler, std::string bundleID, SimulatorDevice device) {
    if (!isBundleID(bundleID)) co_return false;
    const std::optional<std::string> list = co_await services(scheduler, device);
    co_return list && list->find(std::string(kMarker) + bundleID + "[") != std::string::npos;
}

}  // namespace ostrel::SimulatorApps
