#include "NimbaloApp/documents/WindowClosing.h"

namespace nimbalo {

namespace {

class FeaturesBusyWork final : public BusyWork {
public:
    explicit FeaturesBusyWork(Features& f) : f_(f) {}
    bool isRecording() const override { return f_.recording.screenRecording() != nullptr; }
    std::string recordingDeviceName() const override {
        const auto& take = f_.recording.screenRecording();
        const std::string name = take ? take->deviceName() : std::string();
        return name.empty() ? std::string("A screen") : name;
    }
    ostrel::Task<> stopExport(double atMost, ostrel::CancelToken token) override {
        return f_.exports.stopExport(atMost, std::move(token));
    }
    ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken token) override {
        return f_.recording.finishRecording(atMost, std::move(token));
    }

private:
    Features& f_;
};

}  // namespace

std::unique_ptr<BusyWork> featuresBusyWork(Features& features) { return std::make_unique<FeaturesBusyWork>(features); }

}  // namespace nimbalo

namespace nimbalo::WindowClosing {

namespace {

bool windowBusy(Features& features, BusyWork* work) {
    const bool exporting = std::holds_alternative<ExportState::Running>(features.exports.exportState().value);
    return exporting || (work && work->isRecording()) || features.recording.startingRecording();
}

AlertQuestion windowBusyQuestion(Features& features, BusyWork* work) {
    const bool exporting = std::holds_alternative<ExportState::Running>(features.exports.exportState().value);
    const bool recording = work && work->isRecording();
    AlertQuestion q;
    if (exporting) {
        q.message = "An export is still running";
        q.informative = "Closing the window stops it before the file is finished.";
        q.buttons = {"Keep Exporting", "Stop and Close"};
    } else {
        q.message = (recording ? work->recordingDeviceName() : std::string("A screen")) + " is still being recorded";
        q.informative =
            "Closing the window stops the recording. What's been recorded so far is kept in the Kestrune folder in "
            "Movies.";
        q.buttons = {"Keep Recording", "Stop and Close"};
    }
    return q;
}

}  // namespace

ostrel::Task<bool> mayClose(Features& features, BusyWork* work, Prompter* prompter, ostrel::CancelToken token) {
    if (AppModel::harness()) co_return true;
    // Work still going after the waits is asked about again.
    while (windowBusy(features, work)) {
        if (!prompter) co_return false;
        const AlertQuestion question = windowBusyQuestion(features, work);
        const auto answer = co_await prompter->alerted(question, token);
        // Without a way to stop the work the window stays open.
        if (answer != size_t(1) || !work) co_return false;
        co_await work->stopExport(waitLimit, token);
        co_await work->finishRecording(waitLimit, token);
    }
    co_return true;
}

}  // namespace nimbalo::WindowClosing
