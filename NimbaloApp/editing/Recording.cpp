// Recording a new take from a window: what can be recorded, starting one
// take at a time, stopping it and opening the movie, and handing what the
// recorder noted besides the picture to the load and the tap scan by file.
#include <cstdlib>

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
    std::weak_ptr<bool> alive = alive_;
    recorders->bootedSimulators([this, alive](std::vector<SimulatorDevice> found) {
        if (!alive.expired()) setSimulators(found);
    });
    if (recordingPorts.sandboxed) return;
    if (recorders->windowsAllowed())
        recorders->windows([this, alive](std::vector<MacWindow> found) {
            if (!alive.expired()) setMacWindows(found);
        });
    if (!deviceObserved_) {
        deviceObserved_ = true;
        recorders->observeDevices([this, alive, recorders] {
            if (!alive.expired()) setIPhones(recorders->connectedDevices());
        });
    }
    setIPhones(recorders->connectedDevices());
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
    std::weak_ptr<bool> alive = alive_;
    scheduler_->after(0, [this, alive, file, factory = std::move(factory)] {
        if (alive.expired()) return;
        factory(file, [this, alive](ostrel::Result<std::shared_ptr<ScreenRecording>, std::string> started) {
            if (alive.expired()) return;
            if (started.ok()) {
                screenRecording = *started;
                setRecordingStarted(double(recordingPorts.now ? recordingPorts.now() : std::time(nullptr)));
            } else {
                setRecordingStatus(started.error());
                refreshRecordingSources();
            }
            setStartingRecording(false);
        });
    });
}

void AppModel::stopRecording() {
    if (!screenRecording) return;
    std::shared_ptr<ScreenRecording> recorder = std::move(screenRecording);
    screenRecording.reset();
    setRecordingStarted(std::nullopt);
    std::weak_ptr<bool> alive = alive_;
    recorder->stop([this, alive, recorder](ScreenRecording::Stopped stopped) {
        if (alive.expired()) return;
        if (!stopped.ok()) {
            setRecordingStatus(stopped.error());
            return;
        }
        const Path url = *stopped;
        if (auto touches = recorder->recordedTouches()) recordedTouches()[url] = *touches;
        if (recorder->isWindowRecording()) recordedWindows().insert(url);
        if (auto keys = recorder->recordedKeys(); !keys.empty()) recordedKeys()[url] = keys;
        if (auto outer = recorder->outerURL()) recordedDuoOuter()[url] = *outer;
        if (auto folds = recorder->recordedFolds(); !folds.empty()) recordedDuoFolds()[url] = folds;
        open(url);
    });
}

void AppModel::askToRecordWindows() {
    Recorders* recorders = recordingPorts.recorders;
    if (!recorders) return;
    if (recorders->requestWindowAccess()) {
        refreshRecordingSources();
        return;
    }
    if (!recordingPorts.ask) return;
    const bool open = recordingPorts.ask(
        "Allow Trevanta to record a window",
        "Turn on Trevanta under Screen & System Audio Recording in System Settings \u203A Privacy & Security, then quit "
        "and reopen Trevanta. Your windows will then be listed under Record.",
        "Open System Settings", "Cancel");
    if (open && recordingPorts.openScreenRecordingSettings) recordingPorts.openScreenRecordingSettings();
}

void AppModel::finishRecordingAndWait(double atMost, std::function<void()> done) {
    auto called = std::make_shared<bool>(false);
    auto finish = [called, done] {
        if (*called) return;
        *called = true;
        if (done) done();
    };
    std::weak_ptr<bool> alive = alive_;
    scheduler_->after(atMost, finish);
    auto job = std::make_shared<std::function<void()>>();
    *job = [this, alive, finish, weakJob = std::weak_ptr(job)] {
        if (alive.expired()) return finish();
        if (startingRecording()) {
            if (auto j = weakJob.lock()) scheduler_->after(0.05, [j] { (*j)(); });
            return;
        }
        if (!screenRecording) return finish();
        std::shared_ptr<ScreenRecording> recorder = std::move(screenRecording);
        screenRecording.reset();
        setRecordingStarted(std::nullopt);
        recorder->stop([recorder, finish](ScreenRecording::Stopped) { finish(); });
    };
    (*job)();
}

}  // namespace nimbalo
