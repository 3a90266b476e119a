#pragma once
// Whether a project window may close now: not while its export runs or its
// recording is on or starting, until the user chooses to stop them.
// Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "NimbaloApp/model/Prompter.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

// The export and the recording of one window, as closing it sees them.
class BusyWork {
public:
    virtual ~BusyWork() = default;
    // A recorder exists (it may still be starting its capture).
    virtual bool isRecording() const = 0;
    // What the running recorder records, shown in the question.
    virtual std::string recordingDeviceName() const = 0;
    // Each ends once the work has ended or `atMost` seconds have passed.
    virtual ostrel::Task<> stopExport(double atMost, ostrel::CancelToken token) = 0;
    virtual ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken token) = 0;
};

// A window's own export and recording, as its features run them.
std::unique_ptr<BusyWork> featuresBusyWork(Features& features);

namespace WindowClosing {

inline constexpr double waitLimit = 5.0;  // seconds for each of the export and the recording

// True once the window may close: nothing is busy, or the user chose "Stop
// and Close" and the export was stopped, then the recording, each awaited
// for at most 5 s (work still going after that is asked about again).
// False: the window stays. `work` must outlive the task, or cancel `token`.
ostrel::Task<bool> mayClose(Features& features, BusyWork* work, Prompter* prompter, ostrel::CancelToken token);

}  // namespace WindowClosing

}  // namespace nimbalo
