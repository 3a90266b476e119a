#pragma once
// The window's automatic director: it learns from the recording what each
// tap hit, which taps landed on empty screen, what changed after them and
// where scrolled screens settled, then directs the camera for the whole video
// as one flowing keyframes shot, checked on the live preview against the
// device grazing a frame edge, turning away or covering a title. Its working
// state lives here for the window: it is not saved, observed or undone.
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "NimbaloApp/direction/BeatPlan.h"
#include "NimbaloApp/direction/DirectorPlan.h"
#include "NimbaloApp/direction/DirectorWriter.h"
#include "NimbaloApp/direction/TapTargets.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/editing/styles/StylePorts.h"
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace nimbalo {

class AppModel;
class PausesAndBeats;
class Scans;
class Callouts;

class CameraDirector {
public:
    struct Ports {
        TapTargets* targets = nullptr;    // none: no tap finds a control
        TapOutcomes* outcomes = nullptr;  // none: no tap changes the screen
        // The device outlines at content times for a shape; none: the preview's.
        std::function<std::vector<ostrel::DeviceSample>(const std::vector<double>&, ostrel::OutputAspect)> deviceSamples;
        // Where a recorded screen point lies in the output frame at a content time; none: the preview's.
        std::function<std::optional<ostrel::Point>(double, float, float)> framePoint;
        // The device samples over the whole video for a shape; none: every
        // quarter second through `deviceSamples`.
        std::function<std::vector<ostrel::DeviceSample>(ostrel::OutputAspect)> sweep;
        const ostrel::TitleMeasure* measure = nullptr;  // none: the renderer's
        // A probe owning what it reads, made from the project as it is now,
        // for planning on a worker; none: the plan asks the preview on the
        // interface thread.
        std::function<std::optional<DirectorProbe>()> planningProbe;
    };
    struct BoardPlan {
        ostrel::Uuid shot;
        std::vector<PlannedBeat> beats;
        bool operator==(const BoardPlan&) const = default;
    };

    CameraDirector(AppModel& model, PausesAndBeats& timing, Scans& scans);
    CameraDirector(const CameraDirector&) = delete;
    CameraDirector& operator=(const CameraDirector&) = delete;

    Ports ports;
    // Where a plan runs when there is a planning probe; none: the model's workers.
    ostrel::Workers* workers = nullptr;
    // Runs after each search for tap targets stores what it found.
    std::function<void(const std::vector<ostrel::TapTarget>&)> targetsFound;

    // ---- working state
    const std::vector<ostrel::TapTarget>& tapTargets() const { return tapTargets_; }
    const std::vector<TapOutcome>& tapOutcomes() const { return tapOutcomes_; }
    const std::vector<double>& blankTaps() const { return blankTaps_; }
    const std::vector<ScreenSection>& sections() const { return sections_; }
    const std::optional<BoardPlan>& boardPlan() const { return boardPlan_; }
    const std::optional<ostrel::CameraShot>& lastDirected() const { return lastDirected_; }
    // Controls known from the app's accessibility tree; none yet from anywhere.
    std::vector<ostrel::KnownControl> knownControls;
    void setFound(std::vector<ostrel::TapTarget> targets, std::vector<TapOutcome> outcomes, std::vector<double> blanks);
    void setSections(std::vector<ScreenSection> sections) { sections_ = std::move(sections); }
    // What a directing run with `plan` reads, as it is now.
    DirectorPlanInput planInput(const std::optional<std::vector<PlannedBeat>>& plan = std::nullopt) const;

    // ---- looking at the recording (interface thread; pictures read meanwhile)
    ostrel::Task<> findSections(ostrel::CancelToken token);
    ostrel::Task<> findTapTargets(ostrel::CancelToken token);
    // The output time a zoom-to-area shot should start at so the pointer is
    // already in place at a blank tap inside it; none otherwise.
    std::optional<double> pointerReadyStart(const ostrel::CameraShot& shot) const;

    // ---- measures
    DirectorZoom directorZoom() const;
    float sharpest(double screenWidth) const;

    // ---- directing
    // Replaces every camera move with one director shot; false (nothing
    // changed) without a beat. The plan runs on a worker when there is a
    // planning probe and is made again when the project changed meanwhile,
    // unless `late` takes the shots planned for the project as it was (the
    // selection then stays); the shot lands on the interface thread. Callers
    // checkpoint first (`ownStep`: it checkpoints itself just before the shot
    // lands). Throws Cancelled once `token` is.
    ostrel::Task<bool> direct(ostrel::CancelToken token, std::optional<std::vector<PlannedBeat>> plan = std::nullopt,
                              bool ownStep = false, Director::LateShots late = {});
    // The same, planned on the interface thread through the preview, for the
    // callers that cannot wait.
    bool applyDirector(const std::optional<std::vector<PlannedBeat>>& plan = std::nullopt);
    // The scripted and menu command: refused on a locked camera lane, beeps
    // when nothing is directed; the shot lands later, as its own step.
    void directCamera();
    bool hasDirectorMove() const;
    bool hasUntouchedDirectorMove() const;
    // Puts back the shots and selection the last directed shot replaced.
    void putBack();

    // The director as the first pass and templates reach it.
    Director& port() { return port_; }
    TemplateDirector& templatePort() { return templatePort_; }

private:
    class Port final : public Director {
    public:
        explicit Port(CameraDirector& owner) : owner_(owner) {}
        ostrel::Task<> findTapTargets(ostrel::CancelToken token) override;
        ostrel::Task<bool> direct(ostrel::CancelToken token, LateShots late) override {
            return owner_.direct(std::move(token), std::nullopt, false, std::move(late));
        }
        std::vector<double> zoomSuggestions() override { return {}; }
        void addTapZoom(double) override {}

    private:
        CameraDirector& owner_;
    };
    class ForTemplates final : public TemplateDirector {
    public:
        explicit ForTemplates(CameraDirector& owner) : owner_(owner) {}
        bool hasDirectorMove() const override { return owner_.hasDirectorMove(); }
        bool applyDirector() override { return owner_.applyDirector(); }

    private:
        CameraDirector& owner_;
    };

    BeatSources beatSources(const ostrel::EditList& edits) const;
    // Asks the preview with the model's shots set to those asked about.
    DirectorProbe previewProbe();
    ostrel::Workers& planWorkers() const;
    // Puts the planned shot in beside the device moves and remembers it.
    void keep(const DirectorPlanInput& input, const ostrel::CameraShot& shot);
    // Remembers `shot` as the directed one, replacing `shots` and the selection now.
    void remember(const DirectorPlanInput& input, const ostrel::CameraShot& shot, std::vector<ostrel::CameraShot> shots);
    ostrel::Task<> directCameraTask(ostrel::CancelToken token);
    std::vector<ostrel::DeviceSample> sweepSamples() const;
    std::vector<ostrel::DeviceSample> samplesAt(const std::vector<double>& times) const;
    std::optional<ostrel::Point> framePointAt(double outputTime, float x, float y) const;
    const ostrel::TitleMeasure& measure() const;

    AppModel& model_;
    PausesAndBeats& timing_;
    Scans& scans_;
    std::vector<ostrel::TapTarget> tapTargets_;
    std::vector<TapOutcome> tapOutcomes_;
    std::vector<double> blankTaps_;
    std::vector<ScreenSection> sections_;
    // The scroll starts the last finished search looked at.
    std::optional<std::set<double>> sectionsLookedAt_;
    std::optional<BoardPlan> boardPlan_;
    std::optional<ostrel::CameraShot> lastDirected_;
    struct Replaced {
        std::vector<ostrel::CameraShot> shots;
        std::optional<Selection> selection;
    };
    std::optional<Replaced> replaced_;
    Port port_{*this};
    ForTemplates templatePort_{*this};
};

}  // namespace nimbalo
