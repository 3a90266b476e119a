#include "NimbaloApp/views/ZeroTouchRun.h"

#include <algorithm>
#include <regex>
#include <set>

namespace nimbalo {

namespace {

struct ZeroTouchDestination {
    const char* raw;
    const char* title;
};
constexpr ZeroTouchDestination kZeroTouchDestinations[] = {
    {"reels", "Reels, TikTok and Shorts"}, {"appStore", "App Store preview"}, {"website", "A website's hero"},
    {"launch", "A launch post"},           {"walkthrough", "A walkthrough"},
};

std::optional<std::string> zeroTouchDestinationTitle(const std::string& raw) {
    for (const auto& d : kZeroTouchDestinations)
        if (raw == d.raw) return std::string(d.title);
    return std::nullopt;
}

// A list of texts; none when the value is anything else.
std::optional<std::vector<std::string>> jsonTexts(const ostrel::json::Value& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& e : v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::optional<std::vector<std::string>> jsonTextsAt(const ostrel::json::Value& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return std::nullopt;
    return jsonTexts(object.at(key));
}

}  // namespace

ostrel::Task<ZeroTouchPorts::MadeResult> NoSimulators::makeForApp(ostrel::json::Value, std::string,
                                                                   std::function<void(const std::string&)>,
                                                                   ostrel::CancelToken) {
    co_return ostrel::fail(MakeFailure{
        true, "Making videos of an app needs the iOS Simulator, which this computer doesn't have.", "NO_SIMULATOR"});
}

std::string spottedTitle(const SpottedApp& spotted) { return spotted.app.name + " on " + spotted.device.name; }

ZeroTouchRun::ZeroTouchRun(ZeroTouchPorts& ports, Desktop* desktop, std::string agentName,
                           std::function<void(const std::string&)> log)
    : ports_(ports), desktop_(desktop), agentName_(std::move(agentName)), log_(std::move(log)) {}

ZeroTouchRun::~ZeroTouchRun() { tasks_.cancel(); }

std::shared_ptr<void> ZeroTouchRun::watch(std::function<void()> changed) {
    auto held = std::make_shared<std::function<void()>>(std::move(changed));
    watchers_.push_back(held);
    return held;
}

void ZeroTouchRun::notify() {
    auto watchers = watchers_;
    std::erase_if(watchers_, [](const auto& w) { return w.expired(); });
    for (const auto& w : watchers)
        if (auto f = w.lock()) (*f)();
}

void ZeroTouchRun::setChosenDevice(std::optional<std::string> id) {
    if (chosenDevice_ == id) return;
    chosenDevice_ = std::move(id);
    notify();
}

void ZeroTouchRun::setStatus(std::optional<std::string> status) {
    if (status_ == status) return;
    status_ = std::move(status);
    notify();
}

std::optional<SpottedApp> ZeroTouchRun::spotted() const {
    if (choices_.size() == 1) return choices_.front();
    for (const auto& c : choices_)
        if (chosenDevice_ && c.device.id == *chosenDevice_) return c;
    return std::nullopt;
}

void ZeroTouchRun::look() { tasks_.keep(lookTask(tasks_.token())); }

ostrel::Task<> ZeroTouchRun::lookTask(ostrel::CancelToken token) {
    const std::vector<SimulatorDevice> devices = co_await ports_.booted(token);
    std::vector<SpottedApp> found;
    for (const SimulatorDevice& device : devices) {
        const std::vector<std::string> ids = co_await ports_.running(device, token);
        const std::set<std::string> running(ids.begin(), ids.end());
        if (running.empty()) continue;
        const ZeroTouchPorts::Apps apps = co_await ports_.installed(device, token);
        if (!apps) continue;
        const auto app = std::find_if(apps->begin(), apps->end(),
                                      [&](const SimulatorApp& a) { return running.contains(a.bundleID); });
        if (app != apps->end()) found.push_back({*app, device});
    }
    if (found != choices_) {
        choices_ = std::move(found);
        notify();
    }
}

void ZeroTouchRun::start() {
    const auto app = spotted();
    if (!app || busy_) return;
    if (log_) log_("Zero touch: " + app->app.bundleID + " on " + app->device.name + " (" + app->device.id + ")");
    busy_ = true;
    failed_ = false;
    status_ = "Playing " + app->app.name + " on " + app->device.name + "…";
    notify();
    tasks_.keep(runTask(tasks_.token(), *app));
}

ostrel::Task<> ZeroTouchRun::runTask(ostrel::CancelToken token, SpottedApp app) {
    ostrel::json::Value arguments = {{"bundle_id", app.app.bundleID}, {"source", app.device.id}};
    // The progress function outlives nothing: the scope's token tells it the run is gone.
    auto progress = [this, token](const std::string& line) {
        if (!token.isCancelled()) setStatus(line + "…");
    };
    const ZeroTouchPorts::MadeResult made = co_await ports_.makeForApp(arguments, agentName_, progress, token);
    if (made.ok()) {
        std::vector<std::string> exported;
        status_ = outcome(made.value().result, app.app.name, &exported);
        if (!exported.empty() && desktop_)
            desktop_->reveal(std::vector<std::filesystem::path>(exported.begin(), exported.end()));
    } else {
        failed_ = true;
        status_ = made.error().message;
    }
    busy_ = false;
    notify();
}

std::string ZeroTouchRun::outcome(const ostrel::json::Value& result, const std::string& appName,
                                  std::vector<std::string>* exported) {
    const std::vector<std::string> files = jsonTextsAt(result, "exported").value_or(std::vector<std::string>{});
    if (exported) *exported = files;
    if (files.empty()) return "The take is open, but no video came out of it.";

    std::vector<std::string> missing;
    if (result.is_object() && result.contains("videos") && result.at("videos").is_array()) {
        static const std::regex prefix("^Not exported in [^:]*: ");
        for (const auto& video : result.at("videos")) {
            if (!video.is_object()) continue;
            const auto made = jsonTextsAt(video, "exported");
            if (made && !made->empty()) continue;
            if (!video.contains("destination") || !video.at("destination").is_string()) continue;
            const auto title = zeroTouchDestinationTitle(video.at("destination").get<std::string>());
            if (!title) continue;
            std::string text = "no " + *title;
            const auto notes = jsonTextsAt(video, "notes");
            if (notes && !notes->empty()) text += ": " + std::regex_replace(notes->front(), prefix, "");
            missing.push_back(std::move(text));
        }
    }
    std::string status = "Made " + std::to_string(files.size()) + " video" + (files.size() == 1 ? "" : "s") + " of " +
                         appName;
    if (missing.empty()) return status + ".";
    status += "; ";
    for (size_t i = 0; i < missing.size(); ++i) status += (i ? "; " : "") + missing[i];
    return status + ".";
}

}  // namespace nimbalo
