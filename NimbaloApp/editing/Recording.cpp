// Recording a new take from a window: what can be recorded, starting one
// take at a time, stopping it and opening the movie, and handing what the
// recorder noted besides the picture to the load and the tap scan by file.
#include <cstdlib>

#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

std::vector<RecordingSource> AppModel::recordingSources() const {
    std::vector<RecordingSource> out;
    for (const auto& d : simulators()) out.push_back({d});
    for (const auto& d : iPhones()) out.push_back({d});
    for (const auto& w : macWindows()) out.push_back({w});
    return out;
}

void AppModel::refreshRecordingSources() {
    Recorders* recorders = recordingPorts.recorders;
    if (!recorders) return;
    tasks_.keep(listSimulators(recorders));
    if (recordingPorts.sandboxed) return;
    if (recorders->windowsAllowed()) tasks_.keep(listWindows(recorders));
    if (!deviceObserved_) {
        deviceObserved_ = true;
        // Devices come and go for as long as the window lives; the window's
        // token, cancelled when it goes, keeps later calls out.
        recorders->observeDevices([this, recorders, window = tasks_.token()] {
            if (!window.isCancelled()) setIPhones(recorders->connectedDevices());
        });
    }
    setIPhones(recorders->connectedDevices());
}

ostrel::Task<> AppModel::listSimulators(Recorders* recorders) {
    using Found = std::vector<SimulatorDevice>;
    auto list = [&](std::function<void(Found)> answer) { recorders->bootedSimulators(std::move(answer)); };
    setSimulators(co_await ostrel::answered<Found>(tasks_.token(), list));
}

ostrel::Task<> AppModel::listWindows(Recorders* recorders) {
    using Found = std::vector<MacWindow>;
    auto list = [&](std::function<void(Found)> answer) { recorders->windows(std::move(answer)); };
    setMacWindows(co_await ostrel::answered<Found>(tasks_.token(), list));
}

void AppModel::record(const RecordingSource& source) {
    if (const auto* sim = std::get_if<SimulatorDevice>(&source.value)) return recordSimulator(*sim);
    if (const auto* dev = std::get_if<IPhoneDevice>(&source.value)) return recordIPhone(*dev);
    const auto& window = std::get<MacWindow>(source.value);
    if (recordingPorts.recorders) startRecording(window.appName, recordingPorts.recorders->window(window));
}

void AppModel::recordSimulator(const SimulatorDevice& device, OptionalText named) {
    if (recordingPorts.recorders)
        startRecording(named.value_or(device.name), recordingPorts.recorders->simulator(device));
}

void AppModel::recordIPhone(const IPhoneDevice& device) {
    if (recordingPorts.recorders) startRecording(device.name, recordingPorts.recorders->device(device));
}

void AppModel::startRecording(const std::string& name, RecorderFactory factory) {
    if (screenRecording || startingRecording()) return;
    setStartingRecording(true);
    setRecordingStatus({});
    const std::time_t now = recordingPorts.now ? recordingPorts.now() : std::time(nullptr);
    std::optional<Path> movies = recordingPorts.moviesFolder ? recordingPorts.moviesFolder() : std::nullopt;
    if (!movies) {
        const char* home = std::getenv("HOME");
        movies = Path(home ? home : ".");
    }
    const Path file = takeFile(*movies, name, now);
    tasks_.keep(startRecordingTask(file, std::move(factory)));
}

ostrel::Task<> AppModel::startRecordingTask(Path file, RecorderFactory factory) {
    using Started = ostrel::Result<std::shared_ptr<ScreenRecording>, std::string>;
    co_await ostrel::sleep(*scheduler_, tasks_.token(), 0);
    auto start = [&](std::function<void(Started)> answer) { factory(file, std::move(answer)); };
    const Started started = co_await ostrel::answered<Started>(tasks_.token(), start);
    if (started.ok()) {
        screenRecording = *started;
        setRecordingStarted(double(recordingPorts.now ? recordingPorts.now() : std::time(nullptr)));
    } else {
        setRecordingStatus(started.error());
        refreshRecordingSources();
    }
    setStartingRecording(false);
}

void AppModel::stopRecording() {
    if (!screenRecording) return;
    std::shared_ptr<ScreenRecording> recorder = std::move(screenRecording);
    screenRecording.reset();
    setRecordingStarted(std::nullopt);
    tasks_.keep(stopRecordingTask(std::move(recorder)));
}

ostrel::Task<> AppModel::stopRecordingTask(std::shared_ptr<ScreenRecording> recorder) {
    auto stop = [&](std::function<void(ScreenRecording::Stopped)> answer) { recorder->stop(std::move(answer)); };
    const ScreenRecording::Stopped stopped = co_await ostrel::answered<ScreenRecording::Stopped>(tasks_.token(), stop);
    if (!stopped.ok()) {
        setRecordingStatus(stopped.error());
        co_return;
    }
    const Path url = *stopped;
    if (auto touches = recorder->recordedTouches()) recordedTouches()[url] = *touches;
    if (recorder->isWindowRecording()) recordedWindows().insert(url);
    if (auto keys = recorder->recordedKeys(); !keys.empty()) recordedKeys()[url] = keys;
    if (auto outer = recorder->outerURL()) recordedDuoOuter()[url] = *outer;
    if (auto folds = recorder->recordedFolds(); !folds.empty()) recordedDuoFolds()[url] = folds;
    open(url);
}

void AppModel::cancelRecording() {
    if (!screenRecording) return;
    std::shared_ptr<ScreenRecording> recorder = std::move(screenRecording);
    screenRecording.reset();
    setRecordingStarted(std::nullopt);
    recorder->cancel();
}

void AppModel::askToRecordWindows() {
    Recorders* recorders = recordingPorts.recorders;
    if (!recorders) return;
    if (recorders->requestWindowAccess()) {
        refreshRecordingSources();
        return;
    }
    if (!prompter) return;
    const bool open =
        prompter->alert({"Allow Trevanta to record a window",
                         "Turn on Trevanta under Screen & System Audio Recording in System Settings \u203A Privacy & "
                         "Security, then quit and reopen Trevanta. Your windows will then be listed under Record.",
                         {"Open System Settings", "Cancel"}}) == size_t(0);
    if (open && recordingPorts.openScreenRecordingSettings) recordingPorts.openScreenRecordingSettings();
}

void AppModel::finishRecordingAndWait(double atMost, std::function<void()> done) {
    tasks_.keep(finishRecordingTask(atMost, std::move(done)));
}

// `done` runs once: when the take is finished, when `atMost` seconds have
// passed, or on a later turn once the window went.
ostrel::Task<> AppModel::finishRecordingTask(double atMost, std::function<void()> done) {
    const ostrel::CancelToken token = tasks_.token().child();
    const TaskHandle limit = later(atMost, [token] { token.cancel(); });
    try {
        if (startingRecording()) {
            // The take being started is finished once it has started (or failed to).
            std::optional<QPropertyNotifier> watch;
            auto started = [&](std::function<void()> answer) {
                watch = bindableStartingRecording().addNotifier([this, answer] {
                    if (!startingRecording()) later(0, answer);
                });
            };
            co_await ostrel::answered<void>(token, started);
        }
        if (screenRecording) {
            std::shared_ptr<ScreenRecording> recorder = std::move(screenRecording);
            screenRecording.reset();
            setRecordingStarted(std::nullopt);
            auto stop = [&](std::function<void(ScreenRecording::Stopped)> answer) {
                recorder->stop(std::move(answer));
            };
            co_await ostrel::answered<ScreenRecording::Stopped>(token, stop);
        }
    } catch (const ostrel::Cancelled&) {
        limit.cancel();
        // Out of the cancel (a tear-down, the limit), never inside it.
        if (done) scheduler_->after(0, std::move(done));
        co_return;
    }
    limit.cancel();
    token.cancel();  // lets the window's token forget this one
    if (done) done();
}

}  // namespace nimbalo
