// The road of one take: the checks in their order, the app got ready, its
// first screen, exploring, and the app opened again for the later phases.
#include "NimbaloApp/agent/zerotouch/AppTake.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

using ostrel::SimulatorTree;

namespace {

constexpr int64_t kKeepAtMost = 400;  // megabytes of app data kept aside
const ostrel::SimulatorApps::Location kSanFrancisco{37.788, -122.4075};

// Any failure but a cancel as a refusal with `code` and its own text; call
// inside a catch block.
[[noreturn]] void appTakeRefuse(const std::string& code) {
    try {
        throw;
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const Refusal& r) {
        throw Refusal(code, r.message());
    } catch (const std::exception& e) {
        throw Refusal(code, e.what());
    }
}

}  // namespace

AppTake::AppTake(Ports ports, AppTakeRequest request, std::function<void(const std::string&)> progress,
                 ostrel::CancelToken token)
    : ports_(std::move(ports)), request_(std::move(request)), progress_(std::move(progress)), token_(token) {
    ZeroTouchTake::Ports takePorts{
        ports_.tools,       ports_.scheduler,        ports_.workers, ports_.keeper, ports_.simulatorRecording,
        ports_.spotRefusal, ostrel::TakeBrain::words};
    take = std::make_unique<ZeroTouchTake>(std::move(takePorts), RunState{}, std::move(token));
}

AppTake::~AppTake() {
    take.reset();  // starts the clean-up once staged
    if (claimed_) ports_.busy.erase(*claimed_);
}

ostrel::Task<ostrel::json::Value> AppTake::make(Ports ports, ostrel::json::Value args, std::string agent,
                                                std::function<void(const std::string&)> progress,
                                                ostrel::CancelToken token) {
    AppTake call(std::move(ports), AppTakeRequest::read(args), std::move(progress), std::move(token));
    co_return co_await call.run(std::move(agent));
}

void AppTake::tell(const std::string& text) const {
    if (progress_) progress_(text);
}

std::string AppTake::words(const Step& step) const { return ostrel::TakeBrain::words(step); }

ostrel::Task<> AppTake::wait(double seconds) { co_await ostrel::sleep(ports_.scheduler, token_, seconds); }

ostrel::Task<ostrel::json::Value> AppTake::run(std::string agent) {
    if (ports_.recording && ports_.recording())
        throw Refusal("ALREADY_RECORDING", "Something is being recorded: stop or cancel it first.");
    RunState& s = take->state;
    s.device = co_await ports_.simulator(request_.source);
    if (ports_.busy.contains(s.device.id))
        throw Refusal("BUSY", "A take is already being made on " + s.device.name + ": wait for it to finish.");
    ports_.busy.insert(s.device.id);
    claimed_ = s.device.id;

    SimulatorTree tree = co_await ready();
    tree = co_await firstScreen(std::move(tree));
    tree = co_await keepAside(std::move(tree));
    co_await explore(std::move(tree));
    co_return co_await finish(std::move(agent));
}

ostrel::Task<SimulatorTree> AppTake::ready() {
    RunState& s = take->state;
    // A: the app's source.
    std::string bundleID;
    if (request_.project) {
        const auto caches = ports_.caches ? ports_.caches() : ostrel::AppFolders::caches();
        if (!caches) throw Refusal("BUILD_FAILED", "There's no folder to build in: this user has no home folder.");
        const AppTakeRequest::BuildPlace place = AppTakeRequest::buildPlace(*caches, *request_.project);
        std::error_code ec;
        std::filesystem::create_directories(place.folder.parent_path(), ec);
        std::filesystem::path built;
        try {
            built = co_await ports_.tools.build(*request_.project, request_.scheme, s.device, place.folder, place.log);
        } catch (...) {
            appTakeRefuse("BUILD_FAILED");
        }
        try {
            bundleID = co_await ports_.tools.install(built, s.device);
        } catch (...) {
            appTakeRefuse("BUILD_FAILED");
        }
        take->say("built and installed " + bundleID);
    } else if (request_.appPath) {
        try {
            bundleID = co_await ports_.tools.install(*request_.appPath, s.device);
        } catch (...) {
            appTakeRefuse("FAILED");
        }
        take->say("installed " + bundleID);
    } else if (request_.bundleID) {
        bundleID = *request_.bundleID;
    } else {
        throw Refusal("BAD_REQUEST",
                      "Name the app: bundle_id (installed on the simulator), project (an Xcode project to build) or "
                      "app_path (a built .app).");
    }

    // B: it is on the device.
    std::vector<ostrel::SimulatorApp> installed;
    try {
        installed = co_await ports_.tools.installed(s.device);
    } catch (const ostrel::SimulatorError&) {
        // An unlisted device has no app to take.
    }
    const std::optional<ostrel::SimulatorApp> app = ZeroTouchTake::app(installed, bundleID);
    if (!app) throw Refusal("NOT_FOUND", bundleID + " isn't installed on " + s.device.name + ".");
    s.bundleID = bundleID;
    s.appName = app->name;

    // C: hands and the screen.
    hands_ = co_await ports_.hands(s.device);
    if (!hands_)
        throw Refusal("FAILED", s.device.name +
                                    " can't be touched from here: this copy of Trevanta was built without the iOS "
                                    "Simulator SDK.");
    s.hands = hands_.get();
    try {
        s.screen = co_await hands_->screen(std::nullopt);
    } catch (...) {
        appTakeRefuse("FAILED");
    }

    // D: the location.
    if (request_.location) s.location = AppTakeRequest::coordinates(*request_.location);
    if (!s.location && ports_.usesLocation && ports_.usesLocation(*app)) {
        s.location = kSanFrancisco;
        // Into the take's log only: the system log line is for what was done.
        s.log.push_back("put " + s.device.name + " in central San Francisco: " + s.appName +
                        " uses its location (give location to choose)");
    }

    // E: staging; from here every exit cleans up.
    tell("Getting " + s.appName + " ready on " + s.device.name);
    take->staged();
    co_await ports_.tools.stage(token_, s.device, s.bundleID, true, s.location);
    take->say("set the status bar to 9:41 and granted " + s.appName + " its permissions");

    // F: the first launch.
    s.fresh = request_.fresh;
    s.kept.reset();
    s.knownControls.clear();
    tell("Finding what " + s.appName + " does");
    co_return co_await take->open();
}

ostrel::Task<SimulatorTree> AppTake::keepAside(SimulatorTree tree) {
    if (request_.keepChanges) co_return tree;
    RunState& s = take->state;
    std::optional<ostrel::SimulatorApps::KeptData> kept =
        co_await ports_.tools.keepData(token_, s.bundleID, s.device, kKeepAtMost);
    if (!kept) {
        // The run's notes: the result is made from them at its end.
        s.notes.push_back(s.appName +
                          "'s data couldn't be kept aside (none found, or over 400 MB), so what exploring changed in "
                          "the app is in the take.");
        co_return tree;
    }
    s.kept = std::move(kept);
    take->say("kept " + s.appName + "'s data as it is, to put back before the take and after it");
    co_return co_await take->open();
}

ostrel::Task<ostrel::json::Value> AppTake::finish(std::string agent) {
    RunState& s = take->state;
    if (s.steps.empty())
        throw Refusal("NOTHING_TO_SHOW", s.appName +
                                             "'s first screen has no button or tab that leads anywhere Trevanta may go "
                                             "by itself (it never buys, signs in, deletes or saves). Play it with "
                                             "gesture and record instead.");
    exploring.headline = request_.headline         ? request_.headline
                         : exploring.modelHeadline ? exploring.modelHeadline
                                                   : exploring.plannerHeadline;
    tell("Recording " + s.appName);
    if (ports_.ensureWindow) ports_.ensureWindow();
    exploring.current = co_await take->open();
    ostrel::json::Value made = result();
    if (ports_.record) co_await ports_.record(*take, exploring, request_, std::move(agent), made);
    co_return made;
}

ostrel::json::Value AppTake::result() const {
    const RunState& s = take->state;
    ostrel::json::Value steps = ostrel::json::Value::array();
    for (const Step& step : s.steps) steps.push_back(words(step));
    ostrel::json::Value out = ostrel::json::Value::object();
    out["log"] = s.log;
    out["notes"] = s.notes;
    out["exported"] = exploring.exported;
    out["steps"] = std::move(steps);
    out["chosen_by"] = exploring.chosenByRules ? "rules" : "claude";
    out["headline"] = exploring.headline ? ostrel::json::Value(*exploring.headline) : ostrel::json::Value();
    return out;
}

ostrel::Task<SimulatorTree> replayByPlaying(ZeroTouchTake* take, ostrel::Scheduler* scheduler,
                                            ostrel::CancelToken token, std::vector<ostrel::TakePlanner::Step> steps,
                                            bool whole) {
    SimulatorTree tree = co_await take->open();
    for (const ostrel::TakePlanner::Step& step : steps) {
        const bool tap = std::holds_alternative<ostrel::TakePlanner::TapStep>(step) ||
                         std::holds_alternative<ostrel::TakePlanner::TapAtStep>(step);
        if (!whole && !tap) continue;
        if (!co_await take->play(step, false)) continue;
        co_await ostrel::sleep(*scheduler, token, 1.0);
        tree = co_await take->read();
    }
    co_return tree;
}

ostrel::Task<SimulatorTree> AppTake::replay(std::vector<Step> steps, bool whole) {
    if (ports_.replay) co_return co_await ports_.replay(*take, std::move(steps), whole);
    co_return co_await replayByPlaying(take.get(), &ports_.scheduler, token_, std::move(steps), whole);
}

}  // namespace nimbalo
