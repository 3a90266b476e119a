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

bool shouldClose(Features& features, BusyWork* work, Prompter* prompter, const std::function<void()>& closeAgain) {
    if (AppModel::harness()) return true;
    const bool exporting = std::holds_alternative<ExportState::Running>(features.exports.exportState().value);
    const bool recording = work && work->isRecording();
    if (!exporting && !recording && !features.recording.startingRecording()) return true;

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
    // Without a way to stop the work the window stays open.
    if (!prompter || prompter->alert(q) != size_t(1) || !work) return false;
    work->stopExportAndWait(waitLimit, [work, closeAgain] {
        work->finishRecordingAndWait(waitLimit, [closeAgain] {
            if (closeAgain) closeAgain();
        });
    });
    return false;
}

}  // namespace nimbalo::WindowClosing
