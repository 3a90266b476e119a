#pragma once
// Project windows over model rigs and the agent bridge over them, with
// simulators played from tables: the booted list, their displays, hands that
// note what they were asked to do, and recorders whose takes start when the
// test says. A request is answered as the windows' clocks run together.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../model/ModelTestKit.h"
#include "BridgeAsks.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/simulator/SimulatorHands.h"
#include "support/HeldAnswers.h"

namespace simulator_ops_rig {

using nlohmann::json;
using ostrel::SimulatorDevice;
using ostrel::SimulatorScreen;

inline const SimulatorDevice kPhone{"UDID-1", "iPhone 15"};
inline const SimulatorDevice kDuo{"UDID-2", "iPhone Duo"};
inline const SimulatorScreen kOuter{"1", "outer-1", true, false};
inline const SimulatorScreen kInner{"2", "inner-2", true, true};

// What the simulators are like, and what was asked of them.
struct World {
    std::vector<std::string> log;
    std::map<std::string, std::vector<SimulatorScreen>> screens;  // by id
    bool hands = true;        // hands can be had
    bool sendsPoses = true;   // ruvi reaches the tool
    int blankPictures = 0;    // pictures that show nothing, before one that does
    std::optional<ostrel::SimulatorTree> tree;
    std::function<void()> during;  // runs as a touch is played, after `began`
};

inline QByteArray picture(bool bright) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(bright ? Qt::white : Qt::black);
    if (bright)
        for (int x = 0; x < 8; ++x) image.setPixelColor(x, x, Qt::red);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

class Hands final : public ostrel::SimulatorHands {
public:
    Hands(SimulatorDevice device, World& world) : device_(std::move(device)), world_(world) {}
    bool running = true;

    const SimulatorDevice& device() const override { return device_; }
    bool isRunning() const override { return running; }
    void end() override { running = false; }
    ostrel::Task<> perform(ostrel::SimulatorGesture gesture, SimulatorScreen on, std::function<void()> began) override {
        world_.log.push_back("perform " + std::to_string(gesture.path().size()) + " points " +
                             std::to_string(gesture.seconds()) + " s on " + on.id);
        began();
        if (world_.during) world_.during();
        co_return;
    }
    ostrel::Task<> type(std::string text, double apart) override {
        world_.log.push_back("type " + text + " " + std::to_string(apart));
        co_return;
    }
    ostrel::Task<> press(std::string key) override {
        world_.log.push_back("press " + key);
        co_return;
    }
    bool ruvi(ostrel::Foldcast pose) override {
        world_.log.push_back("ruvi " + std::to_string(int(pose)));
        return world_.sendsPoses;
    }
    ostrel::Task<ostrel::SimulatorTree> tree() override {
        world_.log.push_back("tree");
        if (!world_.tree) throw ostrel::SimulatorError::failed("no tree");
        ostrel::SimulatorTree copy = *world_.tree;
        co_return copy;
    }
    ostrel::Task<SimulatorScreen> screen(std::optional<bool> inner) override {
        const std::vector<SimulatorScreen> all = screens();
        if (inner) {
            if (all.size() < 2) throw ostrel::SimulatorError::failed(device_.name + " has one screen: leave `screen` out.");
            for (const auto& s : all)
                if (s.inner == *inner) co_return s;
        }
        for (const auto& s : all)
            if (s.lit && s.inner) co_return s;
        for (const auto& s : all)
            if (s.lit) co_return s;
        if (all.empty()) throw ostrel::SimulatorError::failed(device_.name + "'s screens couldn't be read.");
        co_return all.front();
    }
    ostrel::Task<QByteArray> look(SimulatorScreen at, int longest) override {
        world_.log.push_back("look " + at.id + " " + std::to_string(longest));
        const bool blank = world_.blankPictures > 0;
        if (blank) --world_.blankPictures;
        co_return picture(!blank);
    }
    std::vector<SimulatorScreen> screens() const override {
        const auto it = world_.screens.find(device_.id);
        return it == world_.screens.end() ? std::vector<SimulatorScreen>{kOuter} : it->second;
    }

private:
    SimulatorDevice device_;
    World& world_;
};

// A simulator's take as the test plays it.
class Take final : public nimbalo::ScreenRecording {
public:
    SimulatorDevice sim = kPhone;
    std::filesystem::path movie = "/takes/iPhone 15.mov";
    bool folding = false;
    std::optional<bool> inner;
    std::vector<std::string> log;
    std::function<void(Stopped)> stopped;

    ostrel::Task<Stopped> stop(ostrel::CancelToken token) override {
        log.push_back("stop");
        return fakes::answerLater<Stopped>(token, &stopped);
    }
    void cancel() override { log.push_back("cancel"); }
    std::string deviceName() const override { return sim.name; }
    std::filesystem::path url() const override { return movie; }
    std::optional<SimulatorDevice> device() const override { return sim; }
    bool isFolding() const override { return folding; }
    std::optional<bool> showsInner() const override { return inner; }
    bool isDuo() const override { return sim.isDuo(); }
    void triggerFoldcast(ostrel::Foldcast pose) override { log.push_back("fold " + std::to_string(int(pose))); }
    void note(const std::vector<ostrel::SimulatorGesture::PathPoint>& touch, bool onInner) override {
        log.push_back("note " + std::to_string(touch.size()) + (onInner ? " inner" : " outer"));
    }
};

// Recorders whose simulator takes start at once, fail, or never answer.
class Recorders final : public nimbalo::Recorders {
public:
    enum class Answer { start, fail, never };
    Answer answer = Answer::start;
    std::string failure = "The recorder couldn't start.";
    std::vector<std::string> started;  // device id and take name
    std::shared_ptr<Take> last;

    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken) override {
        return fakes::answerNow(std::vector<SimulatorDevice>{});
    }
    std::vector<nimbalo::IPhoneDevice> connectedDevices() override { return {}; }
    bool windowsAllowed() override { return false; }
    ostrel::Task<std::vector<nimbalo::MacWindow>> windows(ostrel::CancelToken token) override {
        return fakes::answerNever<std::vector<nimbalo::MacWindow>>(token);
    }
    bool requestWindowAccess() override { return false; }
    void observeDevices(std::function<void()>) override {}
    nimbalo::RecorderFactory simulator(const SimulatorDevice& device) override {
        return [this, device](std::filesystem::path file, ostrel::CancelToken token) {
            started.push_back(device.id + " " + file.filename().string());
            if (answer == Answer::never) return fakes::answerNever<nimbalo::StartedTake>(token);
            if (answer == Answer::fail) return fakes::answerNow<nimbalo::StartedTake>(ostrel::fail(failure));
            last = std::make_shared<Take>();
            last->sim = device;
            return fakes::answerNow<nimbalo::StartedTake>(std::shared_ptr<nimbalo::ScreenRecording>(last));
        };
    }
    nimbalo::RecorderFactory device(const nimbalo::IPhoneDevice&) override { return nullptr; }
    nimbalo::RecorderFactory window(const nimbalo::MacWindow&) override { return nullptr; }
};

inline ostrel::Task<std::vector<SimulatorDevice>> listedDevices(std::vector<SimulatorDevice> booted) {
    co_return booted;
}
inline ostrel::Task<std::vector<SimulatorScreen>> listedScreens(World* world, SimulatorDevice device) {
    world->log.push_back("screens " + device.id);
    // Copies: a task moves what it is given to return.
    std::vector<SimulatorScreen> screens = world->screens[device.id];
    co_return screens;
}
inline ostrel::Task<std::unique_ptr<ostrel::SimulatorHands>> madeHands(World* world,
                                                                       std::vector<Hands*>* made,
                                                                       SimulatorDevice device) {
    world->log.push_back("hands " + device.id);
    if (!world->hands) co_return std::unique_ptr<ostrel::SimulatorHands>();
    auto hands = std::make_unique<Hands>(device, *world);
    made->push_back(hands.get());
    co_return std::unique_ptr<ostrel::SimulatorHands>(std::move(hands));
}

struct Rig {
    std::vector<std::unique_ptr<nimbalo::test::ModelRig>> windows;
    size_t front = 0;
    std::vector<SimulatorDevice> booted{kPhone};
    World world;
    std::vector<Hands*> made;
    Recorders recorders;
    double wall = 1000;
    fakes::VirtualScheduler clock_;
    nimbalo::test::BridgeAsks asks;  // ahead of the bridge: its end may still answer
    std::unique_ptr<nimbalo::AgentBridge> bridge;

    explicit Rig(size_t count = 1) {
        for (size_t i = 0; i < count; ++i) {
            windows.push_back(std::make_unique<nimbalo::test::ModelRig>(false));
            auto& ports = windows.back()->f().recording.ports();
            ports.recorders = &recorders;
            ports.moviesFolder = [] { return std::filesystem::path("/takes"); };
            ports.now = [this] { return std::time_t(wall); };
        }
        nimbalo::AgentBridgePorts ports;
        ports.windows = [this] {
            nimbalo::AgentWindowList list;
            for (auto& w : windows) list.push_back({w->model.get(), w->features.get(), true, "", std::nullopt, std::nullopt});
            return list;
        };
        ports.front = [this] {
            return front < windows.size() ? static_cast<const nimbalo::AppModel*>(windows[front]->model.get()) : nullptr;
        };
        ports.socket = "/nonexistent/a.sock";
        ports.scheduler = &clock();
        ports.booted = [this](ostrel::CancelToken) { return listedDevices(booted); };
        ports.screens = [this](SimulatorDevice d, ostrel::CancelToken) { return listedScreens(&world, std::move(d)); };
        ports.hands = [this](SimulatorDevice d) { return madeHands(&world, &made, std::move(d)); };
        ports.now = [this] { return wall + clock().now(); };
        bridge = std::make_unique<nimbalo::AgentBridge>(std::move(ports));
    }
    fakes::VirtualScheduler& clock() { return clock_; }
    nimbalo::Recording& recording(size_t i = 0) { return windows[i]->f().recording; }

    // Every clock a twentieth of a second on.
    void step() {
        clock_.advance(0.05);
        for (auto& w : windows) w->clock.advance(0.05);
    }
    // The reply, once the clocks ran at most `seconds`; null while it still
    // waits. `each` runs before each step with the step's number.
    json ask(const std::string& op, const json& args, double seconds = 120, double* took = nullptr,
             const std::function<void(int)>& each = {}) {
        const auto out = asks.ask(*bridge, json{{"op", op}, {"args", args}, {"agent", "Claude"}}.dump());
        int steps = 0;
        for (; !*out && steps * 0.05 < seconds - 1e-9; ++steps) {
            if (each) each(steps);
            step();
        }
        if (took) *took = steps * 0.05;
        return out->value_or(json());
    }
    json record(const json& args, double seconds = 120, double* took = nullptr,
                const std::function<void(int)>& each = {}) {
        return ask("record", args, seconds, took, each);
    }
    // "ok", or the refusal as "CODE message".
    static std::string outcome(const json& reply) {
        if (reply.is_null()) return "(still waiting)";
        if (reply.value("ok", false)) return "ok";
        return reply.value("code", "?") + " " + reply.value("error", "?");
    }
};

}  // namespace simulator_ops_rig
