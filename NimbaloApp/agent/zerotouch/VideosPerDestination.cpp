#include "NimbaloApp/agent/zerotouch/VideosPerDestination.h"

#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

#include "NimbaloApp/editing/agent/OpSteps.h"

namespace nimbalo {

namespace json = ostrel::json;
namespace fs = std::filesystem;

namespace {

constexpr int kVideosSummaryLooks = 30;
constexpr int kVideosBusyLooks = 100;
constexpr double kVideosLook = 0.1;

json::Value videosStrings(const std::vector<std::string>& lines) {
    json::Value out = json::Value::array();
    for (const auto& l : lines) out.push_back(l);
    return out;
}

json::Value videosEntry(Destination d, const MadeVideo& made) {
    json::Value files = json::Value::array();
    for (const auto& f : made.files) files.push_back(f.string());
    json::Value entry = json::Value::object();
    entry["destination"] = std::string(Destinations::raw(d));
    entry["did"] = made.summary();
    entry["notes"] = videosStrings(made.notes);
    entry["exported"] = std::move(files);
    entry["left_to_check"] = OpSteps::issues(made.left);
    return entry;
}

json::Value videosApp(const std::string& bundleID, const std::string& name) {
    json::Value app = json::Value::object();
    app["bundle_id"] = bundleID;
    app["name"] = name;
    return app;
}

}  // namespace

VideosPerDestination::VideosPerDestination(ZeroTouchTake& take, Run run) : take_(take), run_(std::move(run)) {}

std::vector<Destination> VideosPerDestination::destinations(const json::Value& args) {
    const std::vector<Destination> standard{Destination::reels, Destination::appStore, Destination::website};
    if (!args.is_object()) return standard;
    const auto it = args.find("destinations");
    if (it == args.end() || !it->is_array()) return standard;
    for (const auto& v : *it)
        if (!v.is_string()) return standard;
    std::vector<Destination> out;
    for (const auto& v : *it)
        if (const auto d = Destinations::fromRaw(v.get<std::string>())) out.push_back(*d);
    return out;
}

std::optional<fs::path> VideosPerDestination::folder(const json::Value& args) {
    if (!args.is_object()) return std::nullopt;
    const auto it = args.find("folder");
    if (it == args.end() || !it->is_string()) return std::nullopt;
    const fs::path path = it->get<std::string>();
    std::error_code error;
    if (!path.is_absolute() || !fs::is_directory(path, error)) return std::nullopt;
    return path.lexically_normal();
}

std::string VideosPerDestination::label(Destination d) {
    switch (d) {
        case Destination::reels: return "reel";
        case Destination::appStore: return "App Store preview";
        case Destination::website: return "website video";
        default: return std::string(Destinations::title(d));
    }
}

ostrel::Task<> VideosPerDestination::waitWhile(TakeWindow& window, bool detecting) {
    for (int i = 0; i < kVideosBusyLooks && (window.restoring() || (detecting && window.detectingTaps())); ++i)
        co_await take_.pause(kVideosLook);
}

ostrel::Task<> VideosPerDestination::keepWhole(TakeWindow& window) {
    for (int i = 0; i < kVideosSummaryLooks && !window.directed(); ++i) co_await take_.pause(kVideosLook);
    if (!window.directed()) co_return;
    window.undoFirstPass();
    co_await waitWhile(window, false);
    co_await window.findTapTargets();
    take_.say("kept the take whole (undid the pauses shortened as it opened)");
}

ostrel::Task<json::Value> VideosPerDestination::make(std::shared_ptr<TakeWindow> window) {
    co_await keepWhole(*window);
    const std::vector<Destination> list = destinations(run_.args);
    const std::optional<fs::path> into = folder(run_.args);
    const Snapshot base = window->snapshot();
    json::Value videos = json::Value::array();
    json::Value exported = json::Value::array();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            window->restore(base);
            co_await waitWhile(*window, true);
        }
        if (run_.progress)
            run_.progress("Making the " + label(list[i]) + " (" + std::to_string(i + 1) + " of " +
                          std::to_string(list.size()) + ")");
        MakeVideoRequest request;
        request.destination = list[i];
        request.headline = run_.headline.value_or("");
        request.appName = take_.state.appName;
        request.folder = into;
        const MadeVideo made = co_await window->makeVideo("Make It for Me", run_.agent, request);
        for (const auto& f : made.files) exported.push_back(f.string());
        videos.push_back(videosEntry(list[i], made));
    }
    json::Value result = window->describe();
    if (!result.is_object()) result = json::Value::object();
    std::vector<std::string> steps;
    for (const auto& step : take_.state.steps) steps.push_back(take_.words(step));
    result["app"] = videosApp(take_.state.bundleID, take_.state.appName);
    result["headline"] = run_.headline ? json::Value(*run_.headline) : json::Value(nullptr);
    result["steps"] = videosStrings(steps);
    result["chosen_by"] = run_.chosenByRules ? "rules" : "claude";
    result["log"] = videosStrings(take_.state.log);
    result["notes"] = videosStrings(take_.state.notes);
    result["videos"] = std::move(videos);
    result["exported"] = std::move(exported);
    co_return result;
}

}  // namespace nimbalo
