#pragma once
// The editor's recorders over the platform's: booted simulators (the
// foldable included), cabled devices and windows of other applications, each
// take started into its file and then held as the editor's running take.
// Interface thread only; it must outlive the windows that record through it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/recording/IPhoneRecording.h"
#include "OstrelKit/recording/MacWindow.h"
#include "OstrelKit/recording/ScreenRecording.h"
#include "OstrelKit/recording/SimulatorDevice.h"

namespace nimbalo {

class SystemRecorders final : public Recorders {
public:
    // Makes the capture session of one cabled take; none: the platform's.
    using SessionMaker = std::function<std::unique_ptr<ostrel::CaptureSession>()>;
    explicit SystemRecorders(ostrel::Scheduler& scheduler, SessionMaker sessions = {});

    // The window system's parts; none: this platform's X11 ones, made on first use.
    std::function<ostrel::MacWindowPorts()> windowPorts;
    // The user's "recordKeyboardShortcuts" setting as a take starts; none: off.
    std::function<bool()> recordsShortcuts;

    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken token) override;
    std::vector<IPhoneDevice> connectedDevices() override;
    bool windowsAllowed() override;
    ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken token) override;
    bool requestWindowAccess() override;
    // No cabled device comes or goes on this platform.
    void observeDevices(std::function<void()>) override {}
    RecorderFactory simulator(const SimulatorDevice& device) override;
    RecorderFactory device(const IPhoneDevice& device) override;
    RecorderFactory window(const MacWindow& window) override;

    // A running take of the platform as the editor holds it: stopped once,
    // or cancelled; dropped unended, it is cancelled, so nothing keeps
    // recording and no half-written file is left.
    std::shared_ptr<ScreenRecording> held(std::unique_ptr<ostrel::ScreenRecording> take);

private:
    // Each start is kept here: a take its window no longer waits for is
    // started, then dropped, which cancels it.
    ostrel::Task<StartedTake> startSimulator(ostrel::SimulatorDevice device, std::filesystem::path file);
    ostrel::Task<StartedTake> startDevice(ostrel::IPhoneDevice device, std::filesystem::path file);
    ostrel::Task<StartedTake> startWindow(ostrel::MacWindow window, std::filesystem::path file);
    ostrel::MacWindowPorts& ports();

    ostrel::Scheduler& scheduler_;
    SessionMaker sessions_;
    std::optional<ostrel::MacWindowPorts> windowPorts_;
    ostrel::TaskScope tasks_;
};

}  // namespace nimbalo
