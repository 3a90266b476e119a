#pragma once
// A window's model without a recording, with recorders that list the
// simulators, devices and windows the test sets and takes that run until
// stopped, a zero-touch runner the test scripts, and settings of its own.
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/canvas/StartScreen.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/FakePrompter.h"
#include "support/HeldAnswers.h"

namespace nimbalo::test {

class ScriptedRecorders final : public Recorders {
public:
    std::vector<SimulatorDevice> sims;
    std::vector<IPhoneDevice> devices;
    std::vector<MacWindow> shown;
    bool allowed = true;
    int listings = 0;  // how often the simulators were listed
    int accessAsked = 0;
    std::vector<std::string> started;  // the names of the recorded sources
    int stops = 0;

    struct Take final : ScreenRecording {
        std::string name;
        int* stops = nullptr;
        ostrel::Task<Stopped> stop(ostrel::CancelToken token) override {  // never finishes
            ++*stops;
            return fakes::answerNever<Stopped>(token);
        }
        std::string deviceName() const override { return name; }
    };

    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken) override {
        ++listings;
        return fakes::answerNow(sims);
    }
    std::vector<IPhoneDevice> connectedDevices() override { return devices; }
    bool windowsAllowed() override { return allowed; }
    ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken) override { return fakes::answerNow(shown); }
    bool requestWindowAccess() override {
        ++accessAsked;
        return false;
    }
    void observeDevices(std::function<void()>) override {}
    RecorderFactory simulator(const SimulatorDevice& d) override { return take(d.name); }
    RecorderFactory device(const IPhoneDevice& d) override { return take(d.name); }
    RecorderFactory window(const MacWindow& w) override { return take(w.appName); }

private:
    RecorderFactory take(std::string name) {
        return [this, name](std::filesystem::path, ostrel::CancelToken) {
            started.push_back(name);
            auto t = std::make_shared<Take>();
            t->name = name;
            t->stops = &stops;
            return fakes::answerNow<StartedTake>(std::shared_ptr<ScreenRecording>(t));
        };
    }
};

// The zero-touch runner as the test sets it; counts the calls.
class ScriptedZeroTouch final : public StartScreen::ZeroTouchRun {
public:
    StartScreen::ZeroTouchState now;
    int looks = 0;
    int starts = 0;
    std::vector<std::string> chosen;

    StartScreen::ZeroTouchState state() const override { return now; }
    void look() override { ++looks; }
    void start() override { ++starts; }
    void choose(const std::string& id) override {
        chosen.push_back(id);
        now.chosenDevice = id;
        changed();
    }
    std::shared_ptr<void> watch(std::function<void()> f) override {
        auto keep = std::make_shared<std::function<void()>>(std::move(f));
        watchers_.push_back(keep);
        return keep;
    }
    void set(StartScreen::ZeroTouchState s) {
        now = std::move(s);
        changed();
    }

private:
    std::vector<std::weak_ptr<std::function<void()>>> watchers_;
    void changed() {
        for (auto& w : watchers_)
            if (auto f = w.lock()) (*f)();
    }
};

struct TempSettings {
    std::filesystem::path folder;
    std::unique_ptr<Defaults> defaults;
    TempSettings() {
        folder = std::filesystem::temp_directory_path() /
                 ("record-rig-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        defaults = std::make_unique<Defaults>(folder / "settings.json");
    }
    ~TempSettings() {
        defaults.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

struct RecordRig {
    TempSettings settings;
    ModelRig rig;
    ScriptedRecorders recorders;
    FakePrompter prompts;

    explicit RecordRig(bool withFootage = false) : rig(withFootage, settings.defaults.get()) {
        f().recording.ports().recorders = &recorders;
        f().recording.ports().now = [this] { return std::time_t(rig.clock.now()); };
        m().setPrompter(&prompts);
    }
    AppModel& m() { return rig.m(); }
    Features& f() { return rig.f(); }
    Defaults& defaults() { return *settings.defaults; }
    // Lists the sources as the button does when it comes on screen.
    void list() {
        f().recording.refreshRecordingSources();
        rig.clock.turn();
    }
};

}  // namespace nimbalo::test
