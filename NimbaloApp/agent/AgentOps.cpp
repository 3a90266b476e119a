// The ops the bridge answers itself: status, open, project, review, undo and
// redo, and making videos of an app through the zero-touch entry.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/AgentDescribe.h"
#include "NimbaloApp/agent/SimulatorSources.h"
#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "NimbaloApp/agent/zerotouch/TakePhases.h"
#include "NimbaloApp/agent/zerotouch/TakeWindow.h"
#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/model/AgentStepState.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

namespace json = ostrel::json;
namespace fs = std::filesystem;

namespace {

std::string infoText(const json::Value& info, const char* key) {
    const auto it = info.is_object() ? info.find(key) : info.end();
    return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Ready to be edited: the recording, its preview, its taps and its project
// all loaded, and the first pass done.
bool readyForAgents(const AgentWindow& window) {
    const AppModel& model = *window.model;
    return AgentWindows::hasRecording(window) && model.query().duration() != 0 &&
           !(window.features && window.features->scans.detectingTaps()) && !AgentWindows::loading(window);
}

// The waits of the open op, on the clock (a busy interface thread makes
// each poll longer than asked): 30 s for the recording to show; a window that
// shows it goes on being waited for while it loads and runs its first pass,
// which software rendering can make longer, up to 240 s from the start, well
// inside the link's time limit.
constexpr double kOpenSeconds = 30;
constexpr double kSettleSeconds = 240;
constexpr double kOpenPoll = 0.1;

json::Value issueJson(const ostrel::ReviewIssue& issue) {
    json::Value i = {{"kind", std::string(ostrel::rawValue(issue.kind))},
                     {"start", issue.start},
                     {"end", issue.end},
                     {"aspect", std::string(ostrel::rawValue(issue.aspect))},
                     {"message", issue.message}};
    if (issue.target) {
        using Kind = ostrel::ReviewIssue::Target::Kind;
        switch (issue.target->kind) {
        case Kind::title: i["titleId"] = issue.target->id.string(); break;
        case Kind::shot: i["cameraMoveId"] = issue.target->id.string(); break;
        case Kind::callout: i["calloutId"] = issue.target->id.string(); break;
        case Kind::captions: i["captions"] = true; break;
        }
    }
    return i;
}

}  // namespace

json::Value AgentBridge::status() const {
    json::Value windows = json::Value::array();
    std::vector<AgentWindow> recorded;
    for (const AgentWindow& w : ports_.windows()) {
        windows.push_back(described(w));
        if (AgentWindows::hasRecording(w)) recorded.push_back(w);
    }
    const ostrel::BrandKit kit = ports_.brandKit ? ports_.brandKit().value_or(ostrel::BrandKit{}) : ostrel::BrandKit{};
    std::string note;
    if (recorded.size() == 1)
        note = "project \"live\" is " + AgentWindows::name(recorded.front());
    else if (recorded.empty())
        note = "No window has a recording open: open_project opens one.";
    else
        note = "Several windows are open: name one as its project (\"live:<id>\").";
    return {{"app",
             {{"name", "Trevanta"},
              {"version", infoText(ports_.info, "CFBundleShortVersionString")},
              {"build", infoText(ports_.info, "CFBundleVersion")}}},
            {"windows", std::move(windows)},
            {"brand_kit", kit == ostrel::BrandKit{} ? json::Value(nullptr) : AgentDescribe::brandKit(kit)},
            {"note", note}};
}

ostrel::Task<json::Value> AgentBridge::open(json::Value args) {
    const auto path = AgentArgs::text(args, "path");
    if (!path || path->empty()) throw Refusal("BAD_REQUEST", "path is needed");
    std::error_code ec;
    // A name that is not UTF-8 comes as the file URL this link describes it by.
    const fs::path given = ostrel::pathOfText(*path);
    fs::path target = (given.is_absolute() ? given : fs::current_path(ec) / given).lexically_normal();
    // "A.kestrune/" and "A.kestrune/." (a shell's completion) name the package itself.
    if (!target.has_filename() && target.has_relative_path()) target = target.parent_path();
    if (!fs::exists(target, ec)) throw Refusal("NOT_FOUND", "Nothing is at " + *path + ".");
    for (const AgentWindow& w : ports_.windows()) {
        const bool same = w.file ? w.file->lexically_normal() == target
                                 : w.model->input() && w.model->input()->lexically_normal() == target;
        if (same) co_return described(w);
    }
    const std::string fileName = target.filename().string();
    if (fs::is_directory(target, ec) && target.extension() != ".kestrune")
        throw Refusal("BAD_REQUEST", *path + " is a folder: open a recording, a screenshot or a .kestrune project.");
    if (!ports_.open) throw Refusal("FAILED", "Trevanta couldn't open " + fileName + ".");
    const auto open = ports_.open;
    const std::optional<AgentWindow> opened = co_await open(target, tasks_.token());
    if (!opened) throw Refusal("FAILED", "Trevanta couldn't open " + fileName + ".");
    const AppModel* model = opened->model;
    const double start = scheduler().now();
    while (true) {
        const auto now = stillOpen(model);
        if (!now) break;  // closed while it loaded
        if (readyForAgents(*now)) break;
        const double waited = scheduler().now() - start;
        if (waited >= kSettleSeconds || (waited >= kOpenSeconds && !AgentWindows::hasRecording(*now))) break;
        co_await ostrel::sleep(scheduler(), tasks_.token(), kOpenPoll);
    }
    const auto now = stillOpen(model);
    if (!now) throw Refusal("FAILED", "Trevanta couldn't open " + fileName + ": its window closed while it loaded.");
    if (!AgentWindows::hasRecording(*now)) throw Refusal("FAILED", fileName + " didn't open in 30 s.");
    // What the load and the first pass left is a step now, so the revision
    // answered is the one the agent's next change starts from.
    if (readyForAgents(*now)) now->model->checkpoint();
    co_return described(*now);
}

json::Value AgentBridge::project(const json::Value& args) const {
    const AgentWindow window = AgentWindows::choose(ports_.windows(), args, false);
    AgentWindows::refuseUnsettled(window, false);
    std::optional<fs::path> savedIn;
    if (window.hasDocument && window.file) savedIn = window.file->parent_path();
    const auto file = window.features ? window.features->loading.projectFile(savedIn) : std::nullopt;
    if (!file) throw Refusal("NO_VIDEO", "This window has no recording or screenshot open yet.");
    const AppModel& model = *window.model;
    json::Value tapped = json::Value::array();
    const double trimStart = model.query().trimStart();
    for (const ostrel::TapTarget& tap : window.features->director.tapTargets()) {
        std::optional<double> time = tap.sourceTime;
        if (model.edits()) time = model.edits()->editedTime(tap.sourceTime);
        if (!time) continue;
        json::Value t = {{"time", *time - trimStart},
                         {"area", {tap.rect.x, tap.rect.y, tap.rect.width, tap.rect.height}}};
        if (tap.text) t["text"] = *tap.text;
        tapped.push_back(std::move(t));
    }
    const auto encoded = file->encoded();
    if (!encoded.ok()) throw std::runtime_error(encoded.error().what());
    json::Value result = described(window);
    result["json"] = QString::fromUtf8(encoded.value().data(), qsizetype(encoded.value().size())).toStdString();
    result["tapped"] = std::move(tapped);
    if (const auto music = window.features->timing.musicShape()) {
        json::Value quiet = json::Value::array();
        for (const auto& [from, to] : music->quiet) quiet.push_back({from, to});
        result["music"] = {{"bpm", music->bpm},
                           {"bars", music->bars},
                           {"bar_energy", music->barEnergy},
                           {"drops", music->drops},
                           {"quiet", quiet}};
    }
    return result;
}

ostrel::Task<json::Value> AgentBridge::review(json::Value args) {
    const AgentWindow window = AgentWindows::choose(ports_.windows(), args, false);
    AgentWindows::refuseUnsettled(window, false);
    if (!AgentWindows::hasRecording(window) || !window.features)
        throw Refusal("NO_VIDEO", "This window has no recording open yet.");
    std::optional<std::vector<ostrel::OutputAspect>> exportShapes = reviewShapes(args, window.model->aspect());
    const AppModel* model = window.model;
    // The window's own token: its tear-down ends the review before the review goes.
    ostrel::CancelToken token = window.model->tasks().token();
    const std::vector<ostrel::ReviewIssue> issues =
        co_await window.features->review.fullReview(std::move(exportShapes), std::move(token));
    const auto now = stillOpen(model);
    if (!now) throw std::runtime_error("The window closed before its review was done.");
    json::Value result = described(*now);
    json::Value list = json::Value::array();
    for (const auto& issue : issues) list.push_back(issueJson(issue));
    result["issues"] = std::move(list);
    result["total"] = now->model->query().cardTiming().total();
    co_return result;
}

std::optional<std::vector<ostrel::OutputAspect>> AgentBridge::reviewShapes(const json::Value& args,
                                                                           ostrel::OutputAspect present) {
    std::vector<ostrel::OutputAspect> shapes;
    if (const auto asked = args.find("export_shapes"); asked != args.end() && asked->is_array())
        for (const auto& name : *asked)
            if (name.is_string())
                if (const auto shape = ostrel::fromRawValue<ostrel::OutputAspect>(name.get<std::string>()))
                    if (*shape != present) shapes.push_back(*shape);
    if (shapes.empty()) return std::nullopt;
    shapes.insert(shapes.begin(), present);
    return shapes;
}

ostrel::Task<json::Value> AgentBridge::steps(json::Value args, bool undo) {
    const AppModel* asked = AgentWindows::choose(ports_.windows(), args, false).model;
    co_await takeTurn(asked);
    const TurnPass pass(this, asked);
    const AgentWindow window = AgentWindows::choose(ports_.windows(), args, true);
    AgentWindows::refuseUnsettled(window, true);
    const int64_t count = std::clamp<int64_t>(AgentArgs::integer(args, "steps").value_or(1), 1, 20);
    json::Value done = json::Value::array();
    for (int64_t i = 0; i < count; ++i) {
        try {
            done.push_back(undo ? window.model->agentUndo() : window.model->agentRedo());
        } catch (const AgentStepError&) {
            if (done.empty()) throw;
            break;
        }
    }
    // Answered once the window shows what was taken back, its cut and trim
    // included: the next request starts from there.
    const AppModel* model = window.model;
    co_await restoreLanded(*window.model, window.model->tasks().token());
    const auto now = stillOpen(model);
    if (!now) throw std::runtime_error("The window closed before its undo was shown.");
    json::Value result = described(*now);
    result["done"] = std::move(done);
    co_return result;
}

ostrel::Task<json::Value> AgentBridge::makeForApp(json::Value args, std::string agent,
                                                  std::function<void(const std::string&)> progress) {
    if (!ports_.simulatorTools)
        throw Refusal("NO_SIMULATOR", "No Simulator is running: start one in Xcode or the Simulator app.");
    AppTakePorts take(*ports_.simulatorTools, scheduler(), ports_.workers ? *ports_.workers : ostrel::Workers::shared(),
                      tasks_, taking_);
    take.recording = [this] { return recorder().has_value(); };
    take.simulator = [this](std::optional<std::string> source) { return simulator(std::move(source)); };
    take.hands = [this](ostrel::SimulatorDevice device) { return hands(std::move(device)); };
    // The take's touches go into the simulator take recording when they are made.
    take.simulatorRecording = [this]() -> TouchNote {
        const std::weak_ptr<ScreenRecording> recording = SimulatorSources::simulatorTake(recorder());
        if (recording.expired()) return {};
        return [recording](std::vector<ostrel::SimulatorGesture::PathPoint> path, bool inner) {
            if (const auto now = recording.lock()) now->note(path, inner);
        };
    };
    if (ports_.takePorts) ports_.takePorts(take);
    TakePhasePorts phases;
    phases.record = [this](json::Value recordArgs) { return record(std::move(recordArgs)); };
    phases.windows = [this] {
        TakeWindows out;
        for (const AgentWindow& window : ports_.windows()) out.push_back(takeWindowOf(window));
        return out;
    };
    phases.progress = progress;
    useTakePhases(take, std::move(phases));
    co_return co_await AppTake::make(std::move(take), std::move(args), std::move(agent), std::move(progress),
                                     tasks_.token());
}

}  // namespace nimbalo
