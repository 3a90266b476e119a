#pragma once
// Recording a simulator, a phone or a window into a movie the window then opens.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/model/Observed.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;
class Loading;

class Recording {
public:
    using Path = std::filesystem::path;
    using OptionalText = std::optional<std::string>;
    using OptionalNumber = std::optional<double>;

    Recording(AppModel& model, Loading& loading);
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // The recorders and the finders of later analyses; the scans and the
    // recordings in the footage read them too.
    RecordingPorts& ports() { return ports_; }
    const RecordingPorts& ports() const { return ports_; }
    // Adds the names of the unset ports to `out`.
    void missingPorts(std::vector<std::string>& out) const;

    std::vector<RecordingSource> recordingSources() const;
    void refreshRecordingSources();
    void record(const RecordingSource& source);
    void recordSimulator(const SimulatorDevice& device, OptionalText named = std::nullopt);
    void recordIPhone(const IPhoneDevice& device);
    // Records the booted simulator when exactly one is booted.
    void recordTheOneBootedSimulator();
    void askToRecordWindows();
    void stopRecording();
    // Abandons the running take; no movie is opened.
    void cancelRecording();
    // Finishes the take (one still starting once it has started); ends once
    // it is finished, `atMost` seconds have passed or the window went (then
    // on a later turn). A cancel of `owner` ends it with Cancelled.
    ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken owner);
    // The running take, if any.
    const std::shared_ptr<ScreenRecording>& screenRecording() const { return screenRecording_; }
    // Stores the take, then tells the ports' `recorderChanged`, whether a take was set or cleared.
    void setScreenRecording(std::shared_ptr<ScreenRecording> take);
    AppModel& model() const { return model_; }
    // The window's task token, cancelled once the window goes: for those that
    // must not keep it alive.
    const ostrel::CancelToken& windowToken() const;
    // The keys a stopped recording noted for its movie, by its file; shared
    // by every window and kept in memory only.
    static std::map<Path, std::vector<Keystroke>>& recordedKeys();

    NIMBALO_OBSERVED(bool, startingRecording, StartingRecording, false)
    NIMBALO_OBSERVED(std::string, recordingStatus, RecordingStatus)
    NIMBALO_OBSERVED(std::vector<SimulatorDevice>, simulators, Simulators)
    NIMBALO_OBSERVED(std::vector<IPhoneDevice>, iPhones, IPhones)
    NIMBALO_OBSERVED(std::vector<MacWindow>, macWindows, MacWindows)
    NIMBALO_OBSERVED(OptionalNumber, recordingStarted, RecordingStarted)

private:
    AppModel& model_;
    Loading& loading_;
    RecordingPorts ports_;
    std::shared_ptr<ScreenRecording> screenRecording_;
    bool deviceObserved_ = false;

    void startRecording(const std::string& name, RecorderFactory factory);
    ostrel::Task<> startRecordingTask(Path file, RecorderFactory factory);
    ostrel::Task<> stopRecordingTask(std::shared_ptr<ScreenRecording> recorder);
    ostrel::Task<> askToRecordWindowsTask(ostrel::CancelToken token);
    ostrel::Task<> listSimulators(Recorders* recorders);
    ostrel::Task<> listWindows(Recorders* recorders);
    ostrel::Task<> recordOneBootedTask(Recorders* recorders);
};

}  // namespace nimbalo
