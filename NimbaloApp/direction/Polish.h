#pragma once
// Refining the current video: one run of fixed passes over the window's cut,
// camera, device, titles, callouts, typefaces, music and captions, folded into
// one undo step and told in one sentence; and the refit of titles and
// captions after the output shape changes. Interface thread only; with
// trials given, its device outlines are drawn and its passes judged on the
// workers, each result applied here once the project is still the one it
// was judged on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/model/Scheduler.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel {
struct Style;
}

namespace nimbalo {

class AppModel;
class Scans;
class PausesAndBeats;

class Polish {
public:
    using Texts = std::vector<std::string>;
    using Issues = std::vector<ostrel::ReviewIssue>;
    using Samples = std::vector<ostrel::DeviceSample>;
    using Ids = std::vector<ostrel::Uuid>;

    // Device outlines of the project with a look and camera moves in place of
    // its own, in a shape, over the content, drawn through a renderer of its
    // own so that a worker may ask.
    struct Trials {
        std::function<Samples(const ostrel::Style&, const std::vector<ostrel::CameraShot>&, ostrel::OutputAspect)>
            samples;
        // Lets go of the renderer where the trials ran; none: nothing held.
        std::function<void()> release;
    };

    // Which titles show on the device, and at how many stretches the device
    // meets the frame's edge.
    struct DeviceView {
        std::set<ostrel::Uuid> onDevice;
        size_t edges = 0;
    };

    // What polish asks of the window's review and its director; Features
    // fills them. Unset: no review input beyond the shape, no device, no
    // issue, no low-contrast title, no zoom reframed, no director.
    struct Ports {
        std::function<ostrel::ReviewInput()> reviewInput;  // export shapes from the settings
        std::function<Samples()> deviceSamples;            // the canvas shape, over the content
        std::function<ostrel::Task<Issues>(ostrel::CancelToken)> fullReview;
        std::function<ostrel::Task<Ids>(ostrel::CancelToken)> lowContrastTitles;
        std::function<int64_t()> reframeGrazingZooms;
        std::function<const ostrel::Review::Measures&()> measures;  // none: nothing measures
        std::function<size_t()> tapTargetCount;
        std::function<ostrel::Task<>(ostrel::CancelToken)> findTapTargets;  // finds the sections too
        std::function<ostrel::Task<>(ostrel::CancelToken)> findSections;
        // No plan; false when it found no beat. Throws Cancelled once its token is.
        std::function<ostrel::Task<bool>(ostrel::CancelToken)> direct;
        // Puts back what the last direct replaced; none: the shots and
        // selection from before the direct.
        std::function<void()> undoDirect;
        std::function<bool()> hasDirectorMove;
        std::function<bool()> hasUntouchedDirectorMove;
        // Trials made from the project as it is now; none: polish asks the
        // preview on the interface thread. With them polish also tries the
        // zoom framings itself, on a worker, where `reframeGrazingZooms` is
        // given.
        std::function<std::optional<Trials>()> trials;
        // With trials: the review input without device outlines, and the
        // shapes they are wanted in.
        std::function<ostrel::ReviewInput(std::vector<ostrel::OutputAspect>&)> bareReviewInput;
        // Where the trials run; none: the model's workers.
        ostrel::Workers* workers = nullptr;
    };

    Polish(AppModel& model, Scans& scans, PausesAndBeats& timing);
    // A refit still pending never runs once the features are gone.
    ~Polish();
    Polish(const Polish&) = delete;
    Polish& operator=(const Polish&) = delete;

    Ports ports;

    // One whole run; whoever starts it sets and clears the model's
    // `polishing`. Ends early, with no step and no summary, when another
    // recording is loaded during one of its waits.
    ostrel::Task<> run(ostrel::CancelToken token);

    // After a real change of the output shape: refits 0.7 s later, a newer
    // change putting the refit off again.
    void shapeChanged();
    // Moves titles and captions clear of the current shape's edges as one
    // named step, with a summary.
    void fitTextToShape();
    bool refitPending() const;

    // "16:9", "9:16", ..., "the App Store shape" for both App Store shapes.
    static std::string shapeLabel(ostrel::OutputAspect aspect);
    // "%.1f s" below 9.95 s, "%.0f s" from there.
    static std::string seconds(double v);

private:
    // The run's trials and the project they were made from.
    struct Sampling;
    struct RunState {
        ostrel::Footage footage;
        int64_t start = 0;  // history position the step folds from
        Texts phrases;
        double content = 0.1;
        size_t titleInsertion = 0;
        std::set<ostrel::Uuid> clearedTitles;
        std::shared_ptr<Sampling> sampling;
    };

    AppModel& model_;
    Scans& scans_;
    PausesAndBeats& timing_;
    std::optional<TaskHandle> shapeFitTask_;

    ostrel::ReviewInput reviewInput() const;
    Samples samples() const;
    const ostrel::Review::Measures& measures() const;
    std::vector<ostrel::Title> titlesThatCount() const;
    bool stillSameFootage(const RunState& run) const;
    ostrel::Workers& trialWorkers() const;
    // Answers whether the project is still as it is now.
    std::function<bool()> unchangedFromNow() const;
    // The trials for the project as it is now, made again once it changed
    // otherwise than in its shots and texts; none: ask the preview.
    const Trials* trialsNow(RunState& run);
    // The canvas's view as the project is now, the titles that count refitted
    // first when `refit`: judged on a worker with trials, else from the
    // preview. None when another recording was loaded meanwhile.
    ostrel::Task<std::optional<DeviceView>> viewNow(RunState& run, bool refit, ostrel::CancelToken token);
    // For the cut: the review input, whose device outlines the cut never reads.
    ostrel::ReviewInput cutInput() const;
    void stopEarly();
    void finish(RunState& run, const Issues& issues, bool changed);

    // The cut passes (1 to 4); false when the run must stop.
    ostrel::Task<bool> cutPasses(RunState& run, ostrel::CancelToken token);
    ostrel::Task<bool> applyCut(RunState& run, const ostrel::EditList& old, const ostrel::EditList& cut,
                                bool followTrim, std::string phrase, ostrel::CancelToken token);
    // The camera passes (5 to 8) and the smaller device (9); false when the
    // run must stop.
    ostrel::Task<bool> cameraPasses(RunState& run, ostrel::CancelToken token);
    // true when the director was called; none when the run must stop.
    ostrel::Task<std::optional<bool>> directCamera(RunState& run, ostrel::CancelToken token);
    ostrel::Task<std::optional<int64_t>> reframeZooms(RunState& run, ostrel::CancelToken token);
    ostrel::Task<bool> smallerDevice(RunState& run, ostrel::CancelToken token);
    ostrel::Task<bool> turnDevice(RunState& run, ostrel::CancelToken token);
    // Titles, callouts (10, 11), then after the turn (12) typefaces, the
    // beat, backings and captions (13 to 16); false when the run must stop.
    ostrel::Task<bool> fixTitles(RunState& run, ostrel::CancelToken token);
    ostrel::Task<bool> fixCallouts(RunState& run, ostrel::CancelToken token);
    void fixTypefaces(RunState& run);
    ostrel::Task<bool> lineUpWithBeat(RunState& run, ostrel::CancelToken token);
    ostrel::Task<bool> backHardTitles(RunState& run, ostrel::CancelToken token);
    ostrel::Task<bool> fixCaptions(RunState& run, ostrel::CancelToken token);
};

}  // namespace nimbalo
