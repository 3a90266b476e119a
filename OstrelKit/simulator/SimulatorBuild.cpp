#include <QString>

#include <deque>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/ToolPaths.h"
#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorOutside.h"

namespace ostrel::SimulatorApps {

namespace fs = std::filesystem;
using namespace SimulatorOutside;

namespace {

constexpr size_t kErrorLines = 6;

// The last error lines of a build's log, read line by line (a log can be large).
std::deque<std::string> lastErrors(const fs::path& log) {
    std::deque<std::string> kept;
    std::ifstream in(log, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.find("error:") == std::string::npos) continue;
        kept.push_back(QString::fromUtf8(line.data(), qsizetype(line.size())).toStdString());
        if (kept.size() > kErrorLines) kept.pop_front();
    }
    return kept;
}

// The built app: the one named like the scheme, else the newest.
std::optional<fs::path> builtApp(const fs::path& products, const std::string& scheme) {
    std::vector<fs::directory_entry> apps;
    std::error_code ec;
    for (fs::directory_iterator it(products, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".app") apps.push_back(*it);
    for (const auto& app : apps)
        if (app.path().stem() == scheme) return app.path();
    std::optional<fs::path> chosen;
    fs::file_time_type newest = fs::file_time_type::min();
    for (const auto& app : apps) {
        std::error_code timeError;
        fs::file_time_type when = fs::last_write_time(app.path(), timeError);
        if (timeError) when = fs::file_time_type::min();
        if (!chosen || when > newest) {
            chosen = app.path();
            newest = when;
        }
    }
    return chosen;
}

void checkScheme(const std::string& scheme) {
    if (scheme.empty() || scheme.front() == '-')
        throw SimulatorError::failed("“" + scheme + "” isn't a scheme Xcode can build: name one that doesn't start with “-”.");
}

}  // namespace

std::optional<std::string> defaultScheme(std::string_view listed, const std::string& named) {
    const nlohmann::json root = nlohmann::json::parse(listed, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    const auto entry = root.contains("project") ? root.find("project") : root.find("workspace");
    std::vector<std::string> schemes;
    if (entry != root.end() && entry->is_object()) {
        const auto list = entry->find("schemes");
        if (list != entry->end() && list->is_array()) {
            for (const auto& s : *list) {
                if (!s.is_string()) {
                    schemes.clear();
                    break;
                }
                schemes.push_back(s.get<std::string>());
            }
        }
    }
    if (schemes.empty()) return std::nullopt;
    for (const std::string& s : schemes)
        if (s == named) return named;
    for (const std::string& s : schemes)
        if (!s.ends_with("Tests") && s.find("Widget") == std::string::npos) return s;
    return schemes.front();
}

Task<std::string> defaultScheme(Scheduler& scheduler, fs::path project, std::string kind) {
    std::vector<std::string> args{"xcodebuild", "-list", "-json", kind, project.string()};
    const Ran ran = co_await run(scheduler, ToolPaths::xcrun(), std::move(args), kListLimit);
    // Its status says nothing; output cut short or timed out is not read.
    std::optional<std::string> scheme;
    if (!ran.timedOut && !ran.truncated) scheme = defaultScheme(ran.out, project.stem().string());
    if (!scheme)
        throw SimulatorError::failed(project.filename().string() +
                                     " has no schemes Xcode could list: name one with scheme.");
    co_return *scheme;
}

Task<fs::path> build(Scheduler& scheduler, fs::path project, std::optional<std::string> scheme,
                     SimulatorDevice device, fs::path into, fs::path log) {
    checkDevice(device);
    project = fs::absolute(project).lexically_normal();
    if (!project.has_filename() && project.has_parent_path()) project = project.parent_path();
    const std::string extension = project.extension().string();
    std::error_code ec;
    if ((extension != ".xcodeproj" && extension != ".xcworkspace") || !fs::exists(fs::symlink_status(project, ec)))
        throw SimulatorError::failed(project.string() +
                                     " isn't an Xcode project (.xcodeproj) or workspace (.xcworkspace).");
    const std::string kind = extension == ".xcworkspace" ? "-workspace" : "-project";
    std::string name;
    if (scheme)
        name = *scheme;
    else
        name = co_await defaultScheme(scheduler, project, kind);
    checkScheme(name);
    into = fs::absolute(into).lexically_normal();
    log = fs::absolute(log).lexically_normal();
    fs::create_directories(into, ec);
    std::vector<std::string> args{"xcodebuild", kind, project.string(), "-scheme", name, "-configuration", "Debug",
                                  "-destination", "id=" + device.id, "-derivedDataPath", into.string(),
                                  "CODE_SIGNING_ALLOWED=NO", "build"};
    // Named: this compiler mis-copies a converted temporary passed to a coroutine.
    std::optional<fs::path> logFile = log;
    const Ran ran = co_await run(scheduler, ToolPaths::xcrun(), std::move(args), kBuildLimit, std::move(logFile));
    if (!ran.ok()) {
        std::string message = "Xcode couldn't build " + name;
        const std::deque<std::string> errors = lastErrors(log);
        for (size_t i = 0; i < errors.size(); ++i) message += (i == 0 ? ":\n" : "\n") + errors[i];
        throw SimulatorError::failed(message + "\n(Xcode's log: " + log.string() + ")");
    }
    const std::optional<fs::path> app = builtApp(into / "Build/Products/Debug-iphonesimulator", name);
    if (!app) throw SimulatorError::failed("Xcode built " + name + " but no app came out of it: is it an app's scheme?");
    co_return *app;
}

}  // namespace ostrel::SimulatorApps
