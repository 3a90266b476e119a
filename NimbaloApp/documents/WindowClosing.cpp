#include "NimbaloApp/documents/WindowClosing.h"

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
