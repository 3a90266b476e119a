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
    void stopExportAndWait(double atMost, std::function<void()> done) override {
        f_.exports.stopExportAndWait(atMost, std::move(done));
    }
    void finishRecordingAndWait(double atMost, std::function<void()> done) override {
        f_.recording.finishRecordingAndWait(atMost, std::move(done));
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
        auto stopExport = [work](std::function<void()> done) { work->stopExportAndWait(waitLimit, std::move(done)); };
        co_await ostrel::answered(token, stopExport);
        auto finishTake = [work](std::function<void()> done) {
            work->finishRecordingAndWait(waitLimit, std::move(done));
        };
        co_await ostrel::answered(token, finishTake);
    }
    co_return true;
}

}  // namespace nimbalo::WindowClosing
