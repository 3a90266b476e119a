#include "NimbaloApp/editing/agent/MakeOp.h"

#include <memory>
#include <map>

#include "NimbaloApp/direction/MakeVideo.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/LogoCut.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::MakeOp {

namespace json = ostrel::json;
namespace fs = std::filesystem;

namespace {

// Music is read whole by the decoder; pictures are small.
constexpr uint64_t kMusicBytes = uint64_t{4} << 30;

// The models a make runs on, each with the phase it has reached ("" before
// the first); interface thread only.
std::map<const AppModel*, std::string>& makesRunning() {
    static std::map<const AppModel*, std::string> running;
    return running;
}

// Marks a model busy for as long as it lives (a task frame that is torn down with the window included).
class MakeMark {
public:
    explicit MakeMark(const AppModel& model) : model_(&model) { makesRunning().emplace(model_, std::string()); }
    ~MakeMark() { makesRunning().erase(model_); }
    MakeMark(const MakeMark&) = delete;
    MakeMark& operator=(const MakeMark&) = delete;

private:
    const AppModel* model_;
};

bool makeReadable(const fs::path& file, uint64_t maxBytes) {
    return ostrel::SafeFs::checkReadable(file, maxBytes).ok();
}

Destination makeDestination(const std::optional<std::string>& raw) {
    if (const auto d = raw ? Destinations::fromRaw(*raw) : std::nullopt) return *d;
    std::string names;
    for (Destination d : Destinations::all) names += (names.empty() ? "" : ", ") + std::string(Destinations::raw(d));
    throw Refusal("BAD_REQUEST", "destination is one of " + names + ".");
}

// A text that is empty reads as none.
std::optional<std::string> nonEmpty(std::optional<std::string> t) {
    if (t && t->empty()) return std::nullopt;
    return t;
}

ostrel::Task<> makeBody(Features* window, MakeVideoRequest request, std::shared_ptr<MadeVideo> made) {
    const AppModel* model = &window->model;
    // Kept for the agent's progress notes: the run's phases are all it says while it works.
    const MakeVideoProgress progress = [model](const std::string& text) {
        if (const auto it = makesRunning().find(model); it != makesRunning().end()) it->second = text;
    };
    MakeVideoResult result = co_await makeVideo(*window, std::move(request), progress);
    // Thrown inside the step, so whatever the run changed is taken back.
    if (!result.ok()) throw Refusal(result.error().code, result.error().message);
    *made = std::move(result.value());
}

}  // namespace

const AgentArgs::Fields<Asked>& Asked::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Asked> all = {
        field("destination", &Asked::destination),
        field("music", &Asked::music),
        field("folder", &Asked::folder),
        field("logo", &Asked::logo),
        field("logo_from_recording", &Asked::logoFromRecording),
        field("headline", &Asked::headline),
        field("app_name", &Asked::appName),
        field("button", &Asked::button),
    };
    return all;
}

bool making(const AppModel& model) { return makesRunning().count(&model) > 0; }

std::optional<std::string> phase(const AppModel& model) {
    const auto it = makesRunning().find(&model);
    if (it == makesRunning().end() || it->second.empty()) return std::nullopt;
    return it->second;
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& m = window.model;
    const Asked asked = AgentArgs::parse<Asked>(args);
    MakeVideoRequest request;
    request.destination = makeDestination(asked.destination);
    if (window.scans.detectingTaps() || m.polishing() || making(m))
        throw Refusal("BUSY", "Trevanta is still looking at the recording (or polishing): try again in a moment.");
    if (const auto music = nonEmpty(asked.music)) {
        if (!fs::path(*music).is_absolute() || !makeReadable(*music, kMusicBytes))
            throw Refusal("NOT_FOUND", "No file at " + *music + " (an absolute path is needed).");
        request.music = fs::path(*music);
    }
    if (const auto folder = nonEmpty(asked.folder)) {
        if (!fs::path(*folder).is_absolute()) throw Refusal("BAD_REQUEST", "folder is an absolute path.");
        request.folder = fs::path(*folder);
    }
    // Held from here on, so a second make or a polish sent while the logo is cut waits too.
    const MakeMark mark(m);
    if (const auto logo = nonEmpty(asked.logo)) {
        if (!makeReadable(*logo, ostrel::SafeFs::maxReadBytes))
            throw Refusal("NOT_FOUND", "No picture at " + *logo + ".");
        request.logo = fs::path(*logo);
    } else if (asked.logoFromRecording) {
        request.logo = co_await LogoCut::fromRecording(*asked.logoFromRecording, m);
    }
    request.headline = asked.headline.value_or("");
    request.appName = asked.appName;
    request.button = asked.button;

    Features* w = &window;
    const auto made = std::make_shared<MadeVideo>();
    const OpSteps::Body body = [w, request, made] { return makeBody(w, request, made); };
    co_await OpSteps::awaitStep(m, "Make It for Me", agent, AgentArgs::group(args), body);
    json::Value exported = json::Value::array();
    for (const fs::path& file : made->files) exported.push_back(file.string());
    json::Value keys = json::Value::object();
    keys["did"] = made->summary();
    keys["exported"] = std::move(exported);
    keys["notes"] = made->notes;
    keys["left_to_check"] = OpSteps::issues(made->left);
    co_return keys;
}

}  // namespace nimbalo::MakeOp
