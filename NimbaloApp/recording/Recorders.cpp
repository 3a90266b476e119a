#include "NimbaloApp/recording/Recorders.h"

#include "OstrelKit/recording/MacWindowRecording.h"
#include "OstrelKit/recording/SimulatorRecording.h"

namespace nimbalo {

namespace fs = std::filesystem;

namespace {

class HeldTake final : public ScreenRecording, public std::enable_shared_from_this<HeldTake> {
public:
    HeldTake(std::unique_ptr<ostrel::ScreenRecording> take, ostrel::TaskScope& tasks)
        : take_(std::move(take)), tasks_(tasks) {}
    ~HeldTake() override {
        if (!ended_) take_->cancel();
    }

    // A second stop ends with Cancelled: the first one answers for the take.
    ostrel::Task<Stopped> stop(ostrel::CancelToken token) override {
        if (ended_) throw ostrel::Cancelled{};
        ended_ = true;
        // Named: this compiler mis-copies a temporary passed to a coroutine.
        std::shared_ptr<HeldTake> self = shared_from_this();
        return ostrel::keptBy(tasks_, stopping(self), std::move(token));
    }
    void cancel() override {
        if (ended_) return;
        ended_ = true;
        take_->cancel();
    }
    std::string deviceName() const override { return take_->deviceName(); }
    std::optional<ostrel::TouchSet> recordedTouches() const override { return take_->recordedTouches(); }
    std::vector<Keystroke> recordedKeys() const override { return take_->recordedKeys(); }
    std::optional<fs::path> outerURL() const override { return take_->outerURL(); }
    std::vector<ostrel::DeviceFold> recordedFolds() const override { return take_->recordedFolds(); }
    bool isDuo() const override { return take_->isDuo(); }
    bool isWindowRecording() const override {
        return dynamic_cast<const ostrel::MacWindowRecording*>(take_.get()) != nullptr;
    }
    void triggerFoldcast(ostrel::Foldcast pose) override {
        if (!ended_) take_->triggerFoldcast(pose);
    }
    void onTrouble(std::function<void(const std::string&)> told) override { take_->onTrouble(std::move(told)); }
    fs::path url() const override { return take_->url(); }
    std::optional<SimulatorDevice> device() const override {
        if (const auto* sim = simulator()) return sim->device();
        return std::nullopt;
    }
    bool isFolding() const override {
        const auto* sim = simulator();
        return sim && sim->isFolding();
    }
    std::optional<bool> showsInner() const override {
        if (const auto* sim = simulator()) return sim->showsInner();
        return std::nullopt;
    }
    void note(const std::vector<ostrel::SimulatorGesture::PathPoint>& touch, bool inner) override {
        auto* sim = simulator();
        if (!sim || ended_) return;
        std::vector<ostrel::SimulatorRecording::GesturePoint> points;
        for (const auto& p : touch) points.push_back({p.after, p.x, p.y});
        sim->note(points, inner);
    }

private:
    ostrel::SimulatorRecording* simulator() const {
        return dynamic_cast<ostrel::SimulatorRecording*>(take_.get());
    }
    // Holds the take until its movie is finished, whoever lets go of it.
    static ostrel::Task<Stopped> stopping(std::shared_ptr<HeldTake> self) {
        std::optional<Stopped> stopped;
        try {
            stopped.emplace(co_await self->take_->stop());
        } catch (const std::exception& e) {
            stopped.emplace(ostrel::fail(std::string(e.what())));
        }
        co_return std::move(*stopped);
    }

    std::unique_ptr<ostrel::ScreenRecording> take_;
    ostrel::TaskScope& tasks_;
    bool ended_ = false;
};

}  // namespace

SystemRecorders::SystemRecorders(ostrel::Scheduler& scheduler, SessionMaker sessions)
    : scheduler_(scheduler), sessions_(std::move(sessions)) {
    if (!sessions_) sessions_ = ostrel::makeCaptureSession;
}

std::shared_ptr<ScreenRecording> SystemRecorders::held(std::unique_ptr<ostrel::ScreenRecording> take) {
    return std::make_shared<HeldTake>(std::move(take), tasks_);
}

ostrel::Task<std::vector<SimulatorDevice>> SystemRecorders::bootedSimulators(ostrel::CancelToken token) {
    return ostrel::SimulatorRecording::booted(scheduler_, token.childWith(tasks_.token()));
}

std::vector<IPhoneDevice> SystemRecorders::connectedDevices() { return ostrel::IPhoneRecorder::connected(); }

RecorderFactory SystemRecorders::simulator(const SimulatorDevice& device) {
    return [this, device](fs::path file, ostrel::CancelToken token) {
        return ostrel::keptBy(tasks_, startSimulator(device, std::move(file)), std::move(token));
    };
}

RecorderFactory SystemRecorders::device(const IPhoneDevice& device) {
    return [this, device](fs::path file, ostrel::CancelToken token) {
        return ostrel::keptBy(tasks_, startDevice(device, std::move(file)), std::move(token));
    };
}

ostrel::MacWindowPorts& SystemRecorders::ports() {
    if (!windowPorts_) windowPorts_ = windowPorts ? windowPorts() : ostrel::MacWindowPorts::x11();
    return *windowPorts_;
}

bool SystemRecorders::windowsAllowed() {
    return ports().system && ostrel::MacWindowRecorder::allowed(*ports().system);
}

bool SystemRecorders::requestWindowAccess() {
    return ports().system && ostrel::MacWindowRecorder::requestAccess(*ports().system);
}

ostrel::Task<std::vector<MacWindow>> SystemRecorders::windows(ostrel::CancelToken) {
    std::vector<MacWindow> out;
    if (ports().system)
        for (const ostrel::MacWindow& w : ostrel::MacWindowRecorder::windows(*ports().system))
            out.push_back({w.id, w.appName, w.title});
    co_return out;
}

RecorderFactory SystemRecorders::window(const MacWindow& window) {
    return [this, window](fs::path file, ostrel::CancelToken token) {
        const ostrel::MacWindow shown{window.id, window.appName, window.title};
        return ostrel::keptBy(tasks_, startWindow(shown, std::move(file)), std::move(token));
    };
}

namespace {

// The take `starting` ends with, held, or the sentence saying why it didn't start.
template <class Take, class Hold>
ostrel::Task<StartedTake> handOver(ostrel::Task<std::unique_ptr<Take>> starting, Hold hold) {
    std::unique_ptr<Take> take;
    try {
        take = co_await std::move(starting);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const std::exception& e) {
        co_return ostrel::fail(std::string(e.what()));
    }
    co_return hold(std::move(take));
}

}  // namespace

ostrel::Task<StartedTake> SystemRecorders::startSimulator(ostrel::SimulatorDevice device, fs::path file) {
    ostrel::Task<std::unique_ptr<ostrel::SimulatorRecording>> starting =
        ostrel::SimulatorRecording::start(scheduler_, tasks_.token(), device, file);
    return handOver(std::move(starting), [this](auto take) { return held(std::move(take)); });
}

ostrel::Task<StartedTake> SystemRecorders::startDevice(ostrel::IPhoneDevice device, fs::path file) {
    std::unique_ptr<ostrel::CaptureSession> session = sessions_();
    ostrel::Task<std::unique_ptr<ostrel::IPhoneRecording>> starting =
        ostrel::IPhoneRecording::start(scheduler_, tasks_.token(), std::move(session), device, file);
    return handOver(std::move(starting), [this](auto take) { return held(std::move(take)); });
}

ostrel::Task<StartedTake> SystemRecorders::startWindow(ostrel::MacWindow window, fs::path file) {
    ostrel::MacWindowPorts parts = ports();
    if (!parts.system) co_return ostrel::fail(window.name() + " can't be recorded on this computer.");
    const ostrel::MacWindowRecording::Options options{recordsShortcuts && recordsShortcuts()};
    ostrel::Task<std::unique_ptr<ostrel::MacWindowRecording>> starting =
        ostrel::MacWindowRecording::start(scheduler_, tasks_.token(), std::move(parts), window, file, options);
    auto hold = [this](auto take) { return held(std::move(take)); };
    co_return co_await handOver(std::move(starting), hold);
}

}  // namespace nimbalo
