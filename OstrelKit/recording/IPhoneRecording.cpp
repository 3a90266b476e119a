#include "OstrelKit/recording/IPhoneRecording.h"

#include <algorithm>
#include <system_error>

#include <QString>

#include "OstrelKit/recording/SimulatorDevice.h"

namespace ostrel {

namespace fs = std::filesystem;

std::string IPhoneDevice::kind() const {
    return QString::fromStdString(name).contains(QStringLiteral("ipad"), Qt::CaseInsensitive) ? "iPad" : "iPhone";
}

namespace IPhoneRecorder {

void allowScreenCaptureDevices() {}

std::vector<IPhoneDevice> connected() {
    // No cabled capture exists on this platform.
    return {};
}

std::vector<IPhoneDevice> sortedByName(std::vector<IPhoneDevice> devices) {
    std::stable_sort(devices.begin(), devices.end(), [](const IPhoneDevice& a, const IPhoneDevice& b) {
        const QString left = QString::fromStdString(a.name).normalized(QString::NormalizationForm_D);
        const QString right = QString::fromStdString(b.name).normalized(QString::NormalizationForm_D);
        return left.toUcs4() < right.toUcs4();
    });
    return devices;
}

}  // namespace IPhoneRecorder

namespace {

class NoCaptureSession final : public CaptureSession {
public:
    void askAccess(bool, std::function<void(bool)> answer) override { answer(true); }
    bool hasDevice(const std::string&) const override { return false; }
    Configured configure(const std::string&) override { return Configured::noInput; }
    void startRunning() override {}
    void stopRunning() override {}
    void startRecording(const fs::path&, Events) override {}
    bool isRecording() const override { return false; }
    void stopRecording() override {}
};

}  // namespace

std::unique_ptr<CaptureSession> makeCaptureSession() { return std::make_unique<NoCaptureSession>(); }

// The waiters of the start and of the finish; whoever comes first of the
// callbacks and the time limit takes a waiter, a late one finds none.
struct IPhoneRecording::Waits {
    std::function<void(std::optional<std::string>)> started;
    std::function<void(std::optional<std::string>)> finished;
    // Absent: not finished; holding an absent error: finished cleanly.
    std::optional<std::optional<std::string>> finishError;

    void resumeStarted(std::optional<std::string> error) {
        auto waiter = std::move(started);
        started = nullptr;
        if (waiter) waiter(std::move(error));
    }
};

IPhoneRecording::IPhoneRecording(Scheduler& scheduler, std::unique_ptr<CaptureSession> session, IPhoneDevice device,
                                 fs::path url)
    : scheduler_(scheduler), session_(std::move(session)), device_(std::move(device)), url_(std::move(url)),
      waits_(std::make_shared<Waits>()) {}

IPhoneRecording::~IPhoneRecording() = default;

Task<std::unique_ptr<IPhoneRecording>> IPhoneRecording::start(Scheduler& scheduler, CancelToken token,
                                                              std::unique_ptr<CaptureSession> session,
                                                              IPhoneDevice device, fs::path url) {
    CaptureSession* port = session.get();
    auto askVideo = [port](std::function<void(bool)> answer) { port->askAccess(true, std::move(answer)); };
    if (!co_await answered<bool>(token, askVideo))
        throw SimulatorError::failed("Trevanta isn't allowed to record " + device.kind() +
                                     " screens. Allow it under Camera in System Settings › Privacy & Security.");
    // Without the microphone the screen is recorded all the same.
    auto askAudio = [port](std::function<void(bool)> answer) { port->askAccess(false, std::move(answer)); };
    co_await answered<bool>(token, askAudio);
    if (!port->hasDevice(device.id)) throw SimulatorError::failed(device.name + " isn't connected any more.");
    fs::create_directories(url.parent_path());
    std::error_code ignored;
    fs::remove(url, ignored);
    std::unique_ptr<IPhoneRecording> recording(
        new IPhoneRecording(scheduler, std::move(session), std::move(device), std::move(url)));
    recording->configure();
    co_await recording->begin(token);
    co_return recording;
}

void IPhoneRecording::configure() {
    switch (session_->configure(device_.id)) {
    case CaptureSession::Configured::ok:
        return;
    case CaptureSession::Configured::noInput:
        throw SimulatorError::failed(device_.name +
                                     " couldn't be recorded. Unlock it and tap Trust if it asks, then try again.");
    case CaptureSession::Configured::busy:
        throw SimulatorError::failed(
            device_.name + " is being recorded by another app. Close it there (QuickTime Player, say) and try again.");
    }
}

Task<> IPhoneRecording::begin(CancelToken token) {
    session_->startRunning();
    auto waits = waits_;
    std::weak_ptr<Waits> weak = waits_;
    const std::string name = device_.name;
    TimerHandle limit;
    auto wait = [&, weak, name](std::function<void(std::optional<std::string>)> answer) {
        waits->started = std::move(answer);
        CaptureSession::Events events;
        events.started = [weak] {
            if (auto w = weak.lock()) w->resumeStarted(std::nullopt);
        };
        events.finished = [weak, name](CaptureFinish finish) {
            auto w = weak.lock();
            if (!w) return;
            const bool clean = !finish.error || finish.finishedAnyway;
            w->resumeStarted(clean ? std::optional<std::string>(name + " stopped before recording began.")
                                   : finish.error);
            w->finishError = clean ? std::optional<std::string>() : finish.error;
            auto waiter = std::move(w->finished);
            w->finished = nullptr;
            if (waiter) waiter(*w->finishError);
        };
        session_->startRecording(url_, std::move(events));
        limit = scheduler_.after(kStartLimit, [weak, name] {
            if (auto w = weak.lock())
                w->resumeStarted(name + " didn't start recording. Unlock it, keep it unlocked, and try again.");
        });
    };
    std::optional<std::string> error;
    try {
        error = co_await answered<std::optional<std::string>>(token, wait);
    } catch (const Cancelled&) {
        limit.cancel();
        waits->started = nullptr;
        cancel();
        throw;
    }
    limit.cancel();
    if (error) {
        cancel();
        throw SimulatorError::failed(*error);
    }
}

Task<fs::path> IPhoneRecording::stop() {
    auto waits = waits_;
    CaptureSession* session = session_.get();
    auto wait = [waits, session](std::function<void(std::optional<std::string>)> answer) {
        if (waits->finishError) {
            answer(*waits->finishError);
            return;
        }
        waits->finished = std::move(answer);
        if (session->isRecording()) {
            session->stopRecording();
            return;
        }
        auto waiter = std::move(waits->finished);
        waits->finished = nullptr;
        if (waiter) waiter(std::nullopt);
    };
    // Stopping is not cut short: the file must be finished to be judged.
    const std::optional<std::string> error = co_await answered<std::optional<std::string>>(CancelToken{}, wait);
    session_->stopRunning();
    std::error_code failed;
    const auto size = fs::file_size(url_, failed);
    // A finish with an error is a failed take even when the file has content:
    // it may be cut off anywhere.
    if (error) throw SimulatorError::failed(device_.name + " wasn't recorded: " + *error);
    if (!failed && size > 0) co_return fs::path(url_);  // a copy: co_return of a member moves it away
    throw SimulatorError::failed("Nothing was recorded. Was " + device_.name + " unplugged?");
}

void IPhoneRecording::cancel() {
    if (session_->isRecording()) session_->stopRecording();
    session_->stopRunning();
    std::error_code ignored;
    fs::remove(url_, ignored);
}

}  // namespace ostrel
