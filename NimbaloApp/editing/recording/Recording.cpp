// Recording a new take from a window: what can be recorded, starting one
// take at a time, stopping it and opening the movie, and handing what the
// recorder noted besides the picture to the load and the tap scan by file.
#include "NimbaloApp/editing/recording/Recording.h"

#include <cstdlib>

#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Recording::Recording(AppModel& model, Loading& loading) : model_(model), loading_(loading) {}

void Recording::missingPorts(std::vector<std::string>& out) const {
    const std::pair<const char*, bool> ports[] = {
        {"recordingPorts.offerDeviceTrack", bool(ports_.offerDeviceTrack)},
        {"recordingPorts.touches", ports_.touches != nullptr},
        {"recordingPorts.activities", ports_.activities != nullptr},
        {"recordingPorts.blanks", ports_.blanks != nullptr},
        {"recordingPorts.director", ports_.director != nullptr},
        {"recordingPorts.recorders", ports_.recorders != nullptr},
        {"recordingPorts.openScreenRecordingSettings", bool(ports_.openScreenRecordingSettings)},
    };
    for (const auto& [name, set] : ports)
        if (!set) out.emplace_back(name);
}

const ostrel::CancelToken& Recording::windowToken() const { return model_.tasks().token(); }

void Recording::setScreenRecording(std::shared_ptr<ScreenRecording> take) {
    screenRecording_ = std::move(take);
    if (ports_.recorderChanged) ports_.recorderChanged(*this);
}

std::map<Recording::Path, std::vector<Keystroke>>& Recording::recordedKeys() {
    static std::map<Path, std::vector<Keystroke>> table;
    return table;
}

std::vector<RecordingSource> Recording::recordingSources() const {
    std::vector<RecordingSource> out;
    for (const auto& d : simulators()) out.push_back({d});
    for (const auto& d : iPhones()) out.push_back({d});
    for (const auto& w : macWindows()) out.push_back({w});
    return out;
}

void Recording::refreshRecordingSources() {
    Recorders* recorders = ports_.recorders;
    if (!recorders) return;
    ostrel::TaskScope& tasks = model_.tasks();
    tasks.keep(listSimulators(recorders));
    if (ports_.sandboxed) return;
    if (recorders->windowsAllowed()) tasks.keep(listWindows(recorders));
    if (!deviceObserved_) {
        deviceObserved_ = true;
        // Devices come and go for as long as the window lives; the window's
        // token, cancelled when it goes, keeps later calls out.
        recorders->observeDevices([this, recorders, window = tasks.token()] {
            if (!window.isCancelled()) setIPhones(recorders->connectedDevices());
        });
    }
    setIPhones(recorders->connectedDevices());
}

ostrel::Task<> Recording::listSimulators(Recorders* recorders) {
    setSimulators(co_await recorders->bootedSimulators(model_.tasks().token()));
}

ostrel::Task<> Recording::listWindows(Recorders* recorders) {
    setMacWindows(co_await recorders->windows(model_.tasks().token()));
}

void Recording::recordTheOneBootedSimulator() {
    if (ports_.recorders) model_.tasks().keep(recordOneBootedTask(ports_.recorders));
}

ostrel::Task<> Recording::recordOneBootedTask(Recorders* recorders) {
    const std::vector<SimulatorDevice> booted = co_await recorders->bootedSimulators(model_.tasks().token());
    if (booted.size() == 1) recordSimulator(booted.front());
}

void Recording::record(const RecordingSource& source) {
    if (const auto* sim = std::get_if<SimulatorDevice>(&source.value)) return recordSimulator(*sim);
    if (const auto* dev = std::get_if<IPhoneDevice>(&source.value)) return recordIPhone(*dev);
    const auto& window = std::get<MacWindow>(source.value);
    if (ports_.recorders) startRecording(window.appName, ports_.recorders->window(window));
}

void Recording::recordSimulator(const SimulatorDevice& device, OptionalText named) {
    if (ports_.recorders) startRecording(named.value_or(device.name), ports_.recorders->simulator(device));
}

void Recording::recordIPhone(const IPhoneDevice& device) {
    if (ports_.recorders) startRecording(device.name, ports_.recorders->device(device));
}

void Recording::startRecording(const std::string& name, RecorderFactory factory) {
    if (screenRecording_ || startingRecording()) return;
    setStartingRecording(true);
    setRecordingStatus({});
    const std::time_t now = ports_.now ? ports_.now() : std::time(nullptr);
    std::optional<Path> movies = ports_.moviesFolder ? ports_.moviesFolder() : std::nullopt;
    if (!movies) {
        const char* home = std::getenv("HOME");
        movies = Path(home ? home : ".");
    }
    const Path file = takeFile(*movies, name, now);
    model_.tasks().keep(startRecordingTask(file, std::move(factory)));
}

ostrel::Task<> Recording::startRecordingTask(Path file, RecorderFactory factory) {
    const ostrel::CancelToken window = model_.tasks().token();
    co_await ostrel::sleep(model_.scheduler(), window, 0);
    const StartedTake started = co_await factory(file, window);
    if (started.ok()) {
        // The start first, so whoever hears of the take reads its time.
        setRecordingStarted(double(ports_.now ? ports_.now() : std::time(nullptr)));
        setScreenRecording(*started);
        // Trouble the take goes on through reaches the status while it is this window's take.
        std::weak_ptr<ScreenRecording> take = *started;
        (*started)->onTrouble([this, take, window](const std::string& why) {
            if (window.isCancelled()) return;
            if (auto held = take.lock(); held && held == screenRecording_) setRecordingStatus(why);
        });
    } else {
        setRecordingStatus(started.error());
        refreshRecordingSources();
    }
    setStartingRecording(false);
}

void Recording::stopRecording() {
    if (!screenRecording_) return;
    std::shared_ptr<ScreenRecording> recorder = screenRecording_;
    recorder->onTrouble({});
    setScreenRecording(nullptr);
    setRecordingStarted(std::nullopt);
    model_.tasks().keep(stopRecordingTask(std::move(recorder)));
}

ostrel::Task<> Recording::stopRecordingTask(std::shared_ptr<ScreenRecording> recorder) {
    const ScreenRecording::Stopped stopped = co_await recorder->stop(model_.tasks().token());
    if (!stopped.ok()) {
        setRecordingStatus(stopped.error());
        co_return;
    }
    const Path url = *stopped;
    if (auto touches = recorder->recordedTouches()) AppModel::recordedTouches()[url] = *touches;
    if (recorder->isWindowRecording()) AppModel::recordedWindows().insert(url);
    if (auto keys = recorder->recordedKeys(); !keys.empty()) recordedKeys()[url] = keys;
    if (auto outer = recorder->outerURL()) AppModel::recordedDuoOuter()[url] = *outer;
    if (auto folds = recorder->recordedFolds(); !folds.empty()) AppModel::recordedDuoFolds()[url] = folds;
    loading_.open(url);
}

void Recording::cancelRecording() {
    if (!screenRecording_) return;
    std::shared_ptr<ScreenRecording> recorder = screenRecording_;
    recorder->onTrouble({});
    setScreenRecording(nullptr);
    setRecordingStarted(std::nullopt);
    recorder->cancel();
}

void Recording::askToRecordWindows() {
    Recorders* recorders = ports_.recorders;
    if (!recorders) return;
    if (recorders->requestWindowAccess()) {
        refreshRecordingSources();
        return;
    }
    if (model_.prompter()) model_.tasks().keep(askToRecordWindowsTask(model_.tasks().token()));
}

ostrel::Task<> Recording::askToRecordWindowsTask(ostrel::CancelToken token) {
    const AlertQuestion question{"Allow Trevanta to record a window",
                                 "Turn on Trevanta under Screen & System Audio Recording in System Settings \u203A "
                                 "Privacy & Security, then quit and reopen Trevanta. Your windows will then be listed "
                                 "under Record.",
                                 {"Open System Settings", "Cancel"}};
    const bool open = co_await model_.prompter()->alerted(question, token) == size_t(0);
    if (open && ports_.openScreenRecordingSettings) ports_.openScreenRecordingSettings();
}

ostrel::Task<> Recording::finishRecording(double atMost, ostrel::CancelToken owner) {
    // Kept here: the cancel of a window that goes may resume this after the
    // feature itself is gone.
    Scheduler& scheduler = model_.scheduler();
    const ostrel::CancelToken token = model_.tasks().token().child();
    const uint64_t link = owner.onCancel([token] { token.cancel(); });
    const TaskHandle limit = model_.later(atMost, [token] { token.cancel(); });
    bool cut = false;
    try {
        if (startingRecording()) {
            // The take being started is finished once it has started (or failed to).
            std::optional<QPropertyNotifier> watch;
            auto started = [&](std::function<void()> answer) {
                watch = bindableStartingRecording().addNotifier([this, answer] {
                    if (!startingRecording()) model_.later(0, answer);
                });
            };
            co_await ostrel::answered<void>(token, started);
        }
        if (screenRecording_) {
            std::shared_ptr<ScreenRecording> recorder = screenRecording_;
            setScreenRecording(nullptr);
            setRecordingStarted(std::nullopt);
            co_await recorder->stop(token);
        }
    } catch (const ostrel::Cancelled&) {
        cut = true;
    }
    limit.cancel();
    owner.forget(link);
    token.cancel();  // lets the window's token forget this one
    // Out of the cancel (a tear-down, the limit), never inside it.
    if (cut) co_await ostrel::sleep(scheduler, owner, 0);
    owner.check();
}

}  // namespace nimbalo
