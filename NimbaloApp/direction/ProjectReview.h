#pragma once
// The review of the open project: its review input for the canvas and the
// shapes to be exported, the quick review (no pictures) and the full one
// (titles hard to read over the app's screen, close-ups on an empty part of
// it), reframing zooms that graze the frame's edge, and the actions on the
// findings: whether polish may run, going to an issue, starting polish and
// awaiting it. Interface thread only; only the reframing changes the model.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;
class Modes;
class Scans;
class PausesAndBeats;
class ItemEdits;
class Exports;

class ProjectReview {
public:
    // None: the shapes come from the export settings.
    using Shapes = std::optional<std::vector<ostrel::OutputAspect>>;
    // One polish run of the whole video on the model; throws Cancelled once
    // its token is.
    using PolishRun = std::function<ostrel::Task<>(ostrel::CancelToken)>;

    ProjectReview(AppModel& model, Modes& modes, Scans& scans, PausesAndBeats& timing, ItemEdits& items,
                  Exports& exports);
    ProjectReview(const ProjectReview&) = delete;
    ProjectReview& operator=(const ProjectReview&) = delete;

    // How titles, caption bands and callout labels measure; the overlay
    // renderers unless a test gives its own.
    ostrel::Review::Measures measures;
    // The polish that the two polish actions run; none: a run that changes nothing.
    PolishRun polishRun;
    // Where the full review's checks run; none: the model's workers.
    ostrel::Workers* workers = nullptr;
    // Where the device stands and which recording point lies under a frame
    // point, owning what it reads so that a worker may ask.
    struct Probe {
        std::function<std::vector<ostrel::DeviceSample>(ostrel::OutputAspect)> deviceSamples;  // over the content
        ostrel::Review::ScreenPoint screenPoint;
        // Lets go of what it holds where the checks ran; none: nothing held.
        std::function<void()> release;
    };
    // A probe made from the project as it is now, for the checks to ask on a
    // worker; none: they ask the preview on the interface thread.
    std::function<std::optional<Probe>()> probe;

    // ---- the review
    ostrel::ReviewInput reviewInput(const Shapes& exportShapes = std::nullopt) const;
    // The review input without device outlines, and the shapes they are wanted in.
    ostrel::ReviewInput bareInput(const Shapes& exportShapes, std::vector<ostrel::OutputAspect>& sampled) const;
    // The content times the device outlines are sampled at.
    std::vector<double> deviceTimes() const;
    // Device outlines over the whole content in a shape (none: the canvas's).
    std::vector<ostrel::DeviceSample> deviceSamples(std::optional<ostrel::OutputAspect> shape = std::nullopt) const;
    std::vector<ostrel::ReviewIssue> reviewIssues(const Shapes& exportShapes = std::nullopt) const;
    // Everything, pictures too, in issue order. Never fails; throws Cancelled
    // once `token` is (the window's tear-down cancels its own).
    ostrel::Task<std::vector<ostrel::ReviewIssue>> fullReview(Shapes exportShapes, ostrel::CancelToken token);
    ostrel::Task<std::vector<ostrel::ReviewIssue>> fullReview(Shapes exportShapes = std::nullopt);

    // ---- the checks on pictures of the recording
    // The ids of the titles hard to read over the screen behind them, in the
    // order found, each once.
    ostrel::Task<std::vector<ostrel::Uuid>> lowContrastTitles(ostrel::CancelToken token);
    // closeUpEmpty issues of the canvas shape.
    ostrel::Task<std::vector<ostrel::ReviewIssue>> emptyCloseUps(ostrel::CancelToken token);
    // Gives each camera zoom during which the device grazes the frame's edge
    // the first of a few tighter or wider framings that clears it; the
    // number of zooms reframed. No undo step of its own (polish makes one).
    int64_t reframeGrazingZooms();
    // The same search over `shots`, the device's outlines over the content
    // drawn by `sample` with the shots tried: the shots with each grazing
    // zoom reframed, and how many were. Reads nothing else, so a worker may
    // run it.
    struct Reframed {
        std::vector<ostrel::CameraShot> shots;
        int64_t count = 0;
    };
    using ShotSampler = std::function<std::vector<ostrel::DeviceSample>(const std::vector<ostrel::CameraShot>&)>;
    static Reframed reframedZooms(std::vector<ostrel::CameraShot> shots, const ShotSampler& sample);

    // ---- actions
    // A recording is loaded and neither a polish nor a tap scan runs.
    bool canPolish() const;
    // Edit mode, paused at the issue, its item selected when it still exists.
    void show(const ostrel::ReviewIssue& issue);
    // Starts a polish of the whole video and returns at once; while taps are
    // still being looked up it says so instead.
    void polishWholeVideo();
    // Runs a polish to its end: whether one ran (false, silently, when it
    // may not start now).
    ostrel::Task<bool> polishNow(ostrel::CancelToken token);
    ostrel::Task<bool> polishNow();

private:
    AppModel& model_;
    Modes& modes_;
    Scans& scans_;
    PausesAndBeats& timing_;
    ItemEdits& items_;
    Exports& exports_;

    // Content length: the trimmed part, at least 0.1 s.
    double contentLength() const;
    bool entrance() const;
    bool exit() const;
    bool off(ostrel::TrackLane lane) const;
    ostrel::Workers& checkWorkers() const;
    // The quick review's checks on a worker, again while the model changed
    // meanwhile, so the issues are those of the project as it is now.
    ostrel::Task<std::vector<ostrel::ReviewIssue>> checkedIssues(Shapes exportShapes, ostrel::CancelToken token);
    ostrel::Task<> polishTask(ostrel::CancelToken token);
    ostrel::Task<> runPolish(ostrel::CancelToken token);
};

}  // namespace nimbalo
