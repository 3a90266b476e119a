#pragma once
// The project window a take opened in, as its recording and its videos use
// it: tap detection, the first pass shown on opening, the snapshot every
// video starts from and one make-video as one agent undo step.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/agent/AgentWindows.h"
#include "NimbaloApp/direction/Destination.h"
#include "NimbaloApp/model/Snapshot.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;

class TakeWindow {
public:
    virtual ~TakeWindow() = default;
    virtual std::optional<std::filesystem::path> firstClip() const = 0;
    virtual bool detectingTaps() const = 0;
    virtual bool restoring() const = 0;
    // The summary an automatic edit shows, here the first pass on opening.
    virtual bool directed() const = 0;
    virtual std::string recordingStatus() const = 0;
    virtual void setKnownControls(std::vector<ostrel::KnownControl> controls) = 0;
    virtual ostrel::Task<> findTapTargets() = 0;
    virtual void undoFirstPass() = 0;
    virtual Snapshot snapshot() const = 0;
    virtual void restore(const Snapshot& base) = 0;
    // One make-video inside one undo step named `step` for `agent`; its
    // refusal or export error is thrown and the step taken back.
    virtual ostrel::Task<MadeVideo> makeVideo(std::string step, std::string agent, MakeVideoRequest request) = 0;
    // The project summary agents read.
    virtual ostrel::json::Value describe() const = 0;
};

using TakeWindows = std::vector<std::shared_ptr<TakeWindow>>;

// An open project window; it must outlive the take's use of it. `front`:
// the window in front, for the summary; none: no window counts as in front.
std::shared_ptr<TakeWindow> takeWindowOf(AgentWindow window, std::function<const AppModel*()> front = {});

}  // namespace nimbalo
