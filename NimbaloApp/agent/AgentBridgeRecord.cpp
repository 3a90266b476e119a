// The record op: the booted simulators, a take of one into a project window,
// the foldable posed before or while it records, the take stopped and waited
// for until it is open, or cancelled, and the recording state. Every wait
// reads the windows again, as the user and other requests go on meanwhile.
// The bridge's members of the op.
#include <cmath>
#include <memory>

#include <QByteArray>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/AgentDescribe.h"
#include "NimbaloApp/agent/SimulatorSources.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/recording/SimulatorRecording.h"

namespace nimbalo {

namespace json = ostrel::json;
namespace fs = std::filesystem;
using ostrel::Foldcast;
using ostrel::SimulatorDevice;
using SimulatorSources::simulatorTake;

namespace {

constexpr const char* kInThePose = "It's in the pose.";
constexpr const char* kNotShown =
    "The simulator hasn't shown the fold: gesture look shows whether it has now. If the screen stays black, the "
    "simulator is stuck: cancel the take and restart the simulator.";

// How many passes each wait makes at most, and how long each sleeps.
constexpr int kStartPasses = 200;
constexpr double kStartStep = 0.1;
constexpr double kPoseSettle = 0.9;
constexpr int kFoldPasses = 120;
constexpr double kFoldStep = 0.1;
constexpr int kLitLooks = 40;
constexpr double kLitStep = 0.25;
constexpr int kPictureAttempts = 16;
constexpr double kPictureStep = 0.5;
constexpr int kStopPasses = 900;
constexpr double kStopStep = 0.1;

Refusal notRecording() { return Refusal("NOT_RECORDING", "Nothing is being recorded."); }

Refusal notADuo(const SimulatorDevice& device) {
    return Refusal("NOT_A_DUO", device.name + " doesn't fold: only an iPhone Duo is posed.");
}

std::string poseNames() {
    std::string out;
    for (const auto& entry : ostrel::names<Foldcast>()) out += (out.empty() ? "" : ", ") + std::string(entry.name);
    return out;
}

}  // namespace

json::Value AgentBridge::recordingStatus() const {
    const std::optional<AgentWindow> window = recorder();
    if (!window) return {{"recording", false}};
    const Recording& recording = window->features->recording;
    const std::shared_ptr<ScreenRecording>& take = recording.screenRecording();
    json::Value status = {{"recording", true}, {"name", take ? take->deviceName() : std::string()}};
    if (const auto started = recording.recordingStarted()) status["seconds"] = std::round((now() - *started) * 10) / 10;
    if (const auto device = take ? take->device() : std::nullopt) {
        status["source"] = "simulator:" + device->id;
        status["duo"] = device->isDuo();
    }
    return status;
}

ostrel::Task<json::Value> AgentBridge::record(json::Value args) {
    using Op = ostrel::SubOp::Record;
    const auto op = AgentArgs::subOp<Op>(args);
    if (!op) throw AgentArgs::unknownSubOp<Op>();
    switch (*op) {
    case Op::sources: co_return co_await recordSources();
    case Op::status: co_return recordingStatus();
    case Op::start: co_return co_await recordStart(std::move(args));
    case Op::ruvi: co_return co_await recordPose(std::move(args));
    case Op::stop: co_return co_await recordStop();
    case Op::cancel: co_return recordCancel();
    }
    throw AgentArgs::unknownSubOp<Op>();
}

ostrel::Task<json::Value> AgentBridge::recordSources() {
    const std::vector<SimulatorDevice> found = co_await booted();
    json::Value sources = json::Value::array();
    for (const SimulatorDevice& d : found)
        sources.push_back({{"source", "simulator:" + d.id}, {"name", d.name}, {"duo", d.isDuo()}});
    json::Value reply = recordingStatus();
    reply["note"] = found.empty() ? "No Simulator is running: start one in Xcode or the Simulator app (or `xcrun "
                                    "simctl boot <name>`)."
                                  : "start one by its source or name.";
    reply["sources"] = std::move(sources);
    co_return reply;
}

ostrel::Task<json::Value> AgentBridge::recordStart(json::Value args) {
    if (const auto window = recorder()) {
        const auto& take = window->features->recording.screenRecording();
        throw Refusal("ALREADY_RECORDING",
                      (take ? take->deviceName() : std::string("A screen")) + " is being recorded: stop or cancel it first.");
    }
    const SimulatorDevice device = co_await simulator(SimulatorSources::source(args));
    // The active window, else the first one.
    const AgentWindowList windows = ports_.windows();
    const AppModel* front = ports_.front ? ports_.front() : nullptr;
    std::optional<AgentWindow> chosen;
    for (const AgentWindow& w : windows)
        if (w.model == front && w.features) chosen = w;
    for (const AgentWindow& w : windows)
        if (!chosen && w.features) chosen = w;
    if (!chosen) throw Refusal("NO_WINDOW", "Trevanta has no window open to record into: open one (File \u203A New).");
    const AppModel* model = chosen->model;
    // The pose tool is started before the take, so touches can follow at once.
    const std::shared_ptr<ostrel::SimulatorHands> started = co_await hands(device);
    const std::optional<std::string> name = AgentArgs::text(args, "name");
    std::optional<AgentWindow> window = stillOpen(model);
    if (!window) throw Refusal("NO_WINDOW", "Trevanta has no window open to record into: open one (File \u203A New).");
    window->features->recording.recordSimulator(device, name && !name->empty() ? *name : device.name);
    for (int pass = 0; pass < kStartPasses; ++pass) {
        window = stillOpen(model);
        if (!window || !window->features->recording.startingRecording()) break;
        co_await ostrel::sleep(scheduler(), tasks_.token(), kStartStep);
    }
    window = stillOpen(model);
    if (window && simulatorTake(window)) {
        json::Value reply = recordingStatus();
        reply["note"] = "Play the take with gesture (look first), then record stop. The still time between touches "
                        "is cut when it opens.";
        co_return reply;
    }
    const std::string status = window ? window->features->recording.recordingStatus() : std::string();
    throw Refusal("FAILED", status.empty() ? device.name + " didn't start recording." : status);
}

ostrel::Task<json::Value> AgentBridge::recordPose(json::Value args) {
    std::optional<std::string> given = AgentArgs::text(args, "ruvi");
    if (!given) given = AgentArgs::text(args, "pose");
    const std::optional<Foldcast> pose = given ? ostrel::named<Foldcast>(*given) : std::nullopt;
    if (!pose) throw Refusal("BAD_REQUEST", "ruvi is " + poseNames() + ".");
    const std::optional<std::string> source = SimulatorSources::source(args);
    if (std::shared_ptr<ScreenRecording> take = simulatorTake(recorder())) {
        const SimulatorDevice device = *take->device();
        if (!device.isDuo()) throw notADuo(device);
        take->triggerFoldcast(*pose);
    } else {
        const SimulatorDevice device = co_await simulator(source);
        if (!device.isDuo()) throw notADuo(device);
        const std::shared_ptr<ostrel::SimulatorHands> held = co_await hands(device);
        if (!held || !held->ruvi(*pose)) throw Refusal("FAILED", device.name + " couldn't be folded from here.");
    }
    co_await ostrel::sleep(scheduler(), tasks_.token(), kPoseSettle);
    const bool made = co_await poseShown(source, *pose);
    json::Value reply = recordingStatus();
    reply["ruvi"] = *given;
    reply["made"] = made;
    reply["note"] = made ? kInThePose : kNotShown;
    co_return reply;
}

ostrel::Task<bool> AgentBridge::poseShown(std::optional<std::string> source, Foldcast pose) {
    const std::optional<bool> inner = ostrel::SimulatorRecording::lights(pose);
    if (simulatorTake(recorder())) {
        bool folding = true;
        for (int pass = 0; pass < kFoldPasses && folding; ++pass) {
            const auto take = simulatorTake(recorder());
            folding = take && take->isFolding();
            if (folding) co_await ostrel::sleep(scheduler(), tasks_.token(), kFoldStep);
        }
        const auto take = simulatorTake(recorder());
        if (folding && take && take->isFolding()) co_return false;
    } else {
        std::optional<SimulatorDevice> device;
        try {
            device = co_await simulator(source);
        } catch (const Refusal&) {
        }
        if (device && inner) {
            const bool lit = co_await poseLit(*device, *inner);
            if (!lit) co_return false;
        }
    }
    if (!inner) co_return true;
    co_return co_await posePictured(source, *inner);
}

ostrel::Task<bool> AgentBridge::poseLit(SimulatorDevice device, bool inner) {
    for (int look = 0; look < kLitLooks; ++look) {
        const std::vector<ostrel::SimulatorScreen> screens = co_await screensOf(device);
        std::vector<bool> lit;
        for (const auto& s : screens)
            if (s.lit) lit.push_back(s.inner);
        if (lit == std::vector<bool>{inner}) co_return true;
        co_await ostrel::sleep(scheduler(), tasks_.token(), kLitStep);
    }
    co_return false;
}

ostrel::Task<bool> AgentBridge::posePictured(std::optional<std::string> source, bool inner) {
    if (const auto take = simulatorTake(recorder())) source = "simulator:" + take->device()->id;
    std::optional<SimulatorDevice> device;
    try {
        device = co_await simulator(source);
    } catch (const Refusal&) {
    }
    if (!device) co_return true;
    const std::shared_ptr<ostrel::SimulatorHands> held = co_await hands(*device);
    if (!held) co_return true;
    for (int attempt = 0; attempt < kPictureAttempts; ++attempt) {
        bool shows = false;
        try {
            const ostrel::SimulatorScreen screen = co_await held->screen(inner);
            const QByteArray picture = co_await held->look(screen, 200);
            shows = ostrel::SimulatorScreen::showsSomething(picture);
        } catch (const ostrel::Cancelled&) {
            throw;
        } catch (const std::exception&) {
            // A screen not read counts as one not shown yet.
        }
        if (shows) co_return true;
        co_await ostrel::sleep(scheduler(), tasks_.token(), kPictureStep);
    }
    co_return false;
}

ostrel::Task<std::vector<ostrel::SimulatorScreen>> AgentBridge::screensOf(SimulatorDevice device) {
    if (ports_.screens) co_return co_await ports_.screens(device, tasks_.token());
    const std::optional<std::string> listed =
        co_await ostrel::SimulatorRecording::displays(scheduler(), tasks_.token(), device);
    if (!listed) co_return std::vector<ostrel::SimulatorScreen>{};
    co_return ostrel::SimulatorScreen::listedIn(*listed, device.isDuo());
}

ostrel::Task<json::Value> AgentBridge::recordStop() {
    const std::optional<AgentWindow> window = recorder();
    const std::shared_ptr<ScreenRecording> take = window ? window->features->recording.screenRecording() : nullptr;
    if (!take) throw notRecording();
    const fs::path movie = take->url();
    const fs::path wanted = movie.lexically_normal();
    const AppModel* recording = window->model;
    // Trouble the take went through is no failure of the stop.
    const std::string before = window->features->recording.recordingStatus();
    window->features->recording.stopRecording();
    for (int pass = 0; pass < kStopPasses; ++pass) {
        co_await ostrel::sleep(scheduler(), tasks_.token(), kStopStep);
        std::optional<AgentWindow> found;
        for (const AgentWindow& w : ports_.windows()) {
            const auto& footage = w.model->footage();
            const auto first = footage ? footage->first() : std::nullopt;
            if (first && first->lexically_normal() == wanted) {
                found = w;
                break;
            }
        }
        if (found) {
            const bool detecting = found->features && found->features->scans.detectingTaps();
            if (found->model->query().duration() > 0 && !detecting) {
                json::Value reply = described(*found);
                reply["recording"] = movie.string();
                reply["taps"] = found->model->touches().tracks.size();
                reply["folds"] = found->model->foldMarkers().size();
                reply["note"] = "It's open as this project: describe_project shows its clips (the still time already "
                                "cut), taps and folds.";
                co_return reply;
            }
            continue;
        }
        if (const auto now = stillOpen(recording); now && now->features) {
            const std::string status = now->features->recording.recordingStatus();
            if (!status.empty() && status != before) throw Refusal("FAILED", status);
        }
    }
    throw Refusal("FAILED", "The recording didn't open in 90 s; it's at " + movie.string() + ".");
}

json::Value AgentBridge::recordCancel() {
    const std::optional<AgentWindow> window = recorder();
    if (!window) throw notRecording();
    window->features->recording.cancelRecording();
    return recordingStatus();
}

}  // namespace nimbalo
