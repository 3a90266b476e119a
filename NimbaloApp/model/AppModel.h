#pragma once
// The document model of one project window: the project, its snapshot undo history, the agents' steps
// and what every feature reads (selection, lanes, the cut, the activity line); the features are classes
// of their own (editing/Features.h). Interface thread only. Observed values are Qt bindable properties;
// an equal write notifies nobody, but a project field's setter always reaches the preview and listeners.
#include <QProperty>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/model/Beeper.h"
#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/model/TimelineItem.h"
#include "NimbaloApp/model/AgentSteps.h"
#include "NimbaloApp/model/Failure.h"
#include "NimbaloApp/model/ModelField.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/Observed.h"
#include "NimbaloApp/model/DocumentLink.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "NimbaloApp/model/Prompter.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/model/Scheduler.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/model/Snapshot.h"
#include "NimbaloApp/model/WindowState.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppWide;
class Defaults;

class AppModel {
public:
    using Snapshot = nimbalo::Snapshot;
    using Snapshots = std::vector<Snapshot>;
    using StepEnds = nimbalo::StepEnds;
    using AgentStepEntry = nimbalo::AgentStepEntry;
    using AutoStep = nimbalo::AutoStep;
    using AgentStepError = nimbalo::AgentStepError;
    using NonFiniteChange = nimbalo::NonFiniteChange;
    using Path = std::filesystem::path;
    using Paths = std::vector<Path>;
    using OptionalPath = std::optional<Path>;
    using OptionalText = std::optional<std::string>;
    using OptionalNumber = std::optional<double>;
    using OptionalIndex = std::optional<int64_t>;
    using OptionalUuid = std::optional<ostrel::Uuid>;
    using OptionalActivity = Always<std::optional<ActivityRecord>>;
    using OptionalSnapshot = std::optional<Snapshot>;
    using OptionalScene = std::optional<ostrel::SceneChoice>;
    using Clips = std::vector<ostrel::FootageClip>;
    using Lanes = std::set<ostrel::TrackLane>;
    using Ids = std::set<ostrel::Uuid>;
    using Texts = std::vector<std::string>;
    using TextSet = std::set<std::string>;
    using Selections = std::vector<Selection>;
    using OptionalSelection = std::optional<Selection>;
    using OptionalLane = std::optional<ostrel::TrackLane>;
    using Range = std::pair<double, double>;

    struct Services {
        ostrel::PreviewFaces preview;  // required
        Scheduler* scheduler = nullptr;        // none: the application's Qt timers
        Defaults* defaults = nullptr;          // none: every preference at its default
        AppWide* appWide = nullptr;            // none: saves note no recent file
        ReduceMotion* reduceMotion = nullptr;  // none: the preview keeps its own flag
        ostrel::Workers* workers = nullptr;    // none: the application's pool
    };

    explicit AppModel(Services services);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // ---- collaborators: the preview's faces (only the model and its features push), ...
    ostrel::PreviewWatch& watch() const { return *faces_.watch; }
    ostrel::PreviewTransport& transport() const { return *faces_.transport; }
    ostrel::PreviewPush& push() const { return *faces_.push; }
    ostrel::PreviewQuery& query() const { return *faces_.query; }
    ostrel::PreviewReadBack& readBack() const { return *faces_.readBack; }
    const ostrel::PreviewFaces& faces() const { return faces_; }  // for the code that composes a window
    bool previewPushesPending() const { return pushesOnTheWay_ > 0; }  // background and scene go a turn later
    ostrel::Workers& workers() const { return *workers_; }
    AppWide* appWide() const { return appWide_; }  // none: no recent files
    // What this window shows and how, apart from the document.
    WindowState& window() { return window_; }
    const WindowState& window() const { return window_; }
    const std::string& agentID() const { return agentID_; }
    DocumentLink* document() const { return document_; }  // the owner, cleared by it when it goes
    void setDocument(DocumentLink* document) { document_ = document; }
    Prompter* prompter() const { return prompter_; }  // none: no alerts, and panels choose nothing
    void setPrompter(Prompter* prompter) { prompter_ = prompter; }
    Beeper* beeper() const { return beeper_; }  // none: refusals are silent
    void setBeeper(Beeper* beeper) { beeper_ = beeper; }
    Defaults* defaults() const { return defaults_; }  // the window's own; none: every preference at its default
    // The window's settings: those it was made with, else the ones
    // `fallback` gives (the exports').
    Defaults* settingsStore() const;
    void setSettingsFallback(std::function<Defaults*()> fallback);
    // The model's own ports that are still unset, by name (the features name theirs).
    std::vector<std::string> missingPorts() const;

    // ---- lifecycle and what the window's features share
    void tearDown();
    // Every task and delayed block of the window; cancelled in its tear-down.
    ostrel::TaskScope& tasks() { return tasks_; }
    Scheduler& scheduler() const { return *scheduler_; }
    // Runs `block` on the scheduler `seconds` from now unless the window is
    // torn down (or the handle cancelled) first.
    TaskHandle later(double seconds, std::function<void()> block);
    // Hooks features register: a step runs at the start of every tear-down
    // (before tasks are cancelled), cancelActivity or clearSelections; a field
    // listener after each project field's setter, with the value before it.
    using FieldListener = std::function<void(ModelField field, const void* before)>;
    void onTearDown(std::function<void()> step);
    void onCancelActivity(std::function<void()> step);
    void onClearSelections(std::function<void()> step);
    void onFieldWritten(FieldListener listener);
    void forgetHooks();
    // Stops every long activity of the window and clears its line.
    void cancelActivity();
    void clearSelections();
    std::string fileName() const;
    static bool harness();

    // ---- the undo history
    Snapshot snapshot() const;
    void startUndo();
    void resetHistory();
    void checkpoint();
    // Replace the history, or move in it, without restoring a snapshot: the
    // first pass folds its steps into one this way.
    void setHistory(Snapshots h);
    void setIndex(int64_t index);
    const Snapshots& history() const { return history_.value(); }
    int64_t historyIndex() const { return historyIndex_.value(); }
    QBindable<Snapshots> bindableHistory() { return QBindable<Snapshots>(&history_); }
    static constexpr size_t kMaxHistory = 200;
    // Positions in the history are absolute: the index plus the entries
    // dropped from the front so far, so a remembered position keeps naming
    // its entry after the cap drops older ones.
    int64_t historyPosition() const { return historyDropped_ + historyIndex(); }
    // Folds every step after `position` into one and returns its ends, or
    // none when no step resulted or the position is no longer held.
    std::optional<StepEnds> endOneStep(int64_t position);
    void amendLastStep();
    void foldTrimIntoLastStep();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // Puts a snapshot into the model and the preview. Refuses (false) a
    // snapshot holding a number that is not finite.
    bool restore(const Snapshot& s);
    // From the start of a restore until 0.6 s after its late part.
    bool restoring() const { return restoring_; }
    bool isEdited() const;
    void didSave(const Path& url);
    // Adds `url` to the recent files, unless it came with the application.
    void noteRecent(const Path& url);
    bool sameFootage(const ostrel::Footage& other) const;
    // Number of undo steps, undos, redos, resets and rolled-back agent steps.
    int64_t revision() const { return revision_; }
    // While set, steps do not touch the document's change count.
    bool loadingProject() const { return loadingProject_; }
    void setLoadingProject(bool loading) { loadingProject_ = loading; }

    // ---- step names
    std::string undoTitle() const;
    std::string redoTitle() const;
    std::string stepName(const Snapshot& from, const Snapshot& to) const;
    static std::string styleStepName(const ostrel::Style& from, const ostrel::Style& to);
    // The first pass's undo step, which step names call "Automatic Edit".
    const std::optional<StepEnds>& firstPassStep() const { return firstPassStep_; }
    void setFirstPassStep(std::optional<StepEnds> step) { firstPassStep_ = std::move(step); }
    // Named automatic steps, oldest first, bounded like the history.
    const std::vector<AutoStep>& autoSteps() const { return autoSteps_; }
    void addAutoStep(AutoStep step);
    void clearAutoSteps() { autoSteps_.clear(); }

    // ---- agent steps
    // Runs `change` as one undo step named for the agent; true when a step
    // was recorded. A change that throws is taken back and its error rethrown.
    bool agentStep(const std::string& name, const std::string& agent, std::optional<std::string> group,
                   const std::function<void()>& change);
    // The same for a change that finishes later: a task, kept by the model
    // to its end, whose error takes the step back. The step is the model's:
    // only the window's tear-down ends its wait.
    using AgentChange = std::function<ostrel::Task<>()>;
    ostrel::Task<bool> agentStepAsync(std::string name, std::string agent, std::optional<std::string> group,
                                      AgentChange change);
    std::string agentUndo();
    std::string agentRedo();
    void sealAgentGroup();
    const std::vector<AgentStepEntry>& agentSteps() const { return agentSteps_; }
    static constexpr size_t kMaxAgentSteps = 200;

    // ---- error texts
    static std::string friendly(const Failure& failure);
    static std::string friendly(std::exception_ptr thrown) { return friendly(Failure::from(thrown)); }

    // ---- the project (written through the setters, which push to the preview)
    // Every field of ProjectFields.h that the model holds.
#define NIMBALO_HOOKED_FIELD(Type, name, Name, held, ...) NIMBALO_HOOKED(Type, name, Name, __VA_ARGS__)
#define NIMBALO_HOOKED_OWN(Type, name, Name, ...) NIMBALO_HOOKED(Type, name, Name)
#define NIMBALO_NOT_HOOKED(...)
    NIMBALO_PROJECT_FIELDS(NIMBALO_HOOKED_FIELD, NIMBALO_HOOKED_OWN, NIMBALO_NOT_HOOKED)
#undef NIMBALO_HOOKED_FIELD
#undef NIMBALO_HOOKED_OWN
#undef NIMBALO_NOT_HOOKED
    NIMBALO_HOOKED(OptionalIndex, selectedClip, SelectedClip)

    // ---- the document, the recording and the window's shared lines
    NIMBALO_OBSERVED(OptionalPath, projectURL, ProjectURL)
    NIMBALO_OBSERVED(OptionalSnapshot, savedSnapshot, SavedSnapshot)
    NIMBALO_OBSERVED(double, sourceDuration, SourceDuration, 0.0)
    NIMBALO_OBSERVED(std::string, videoSummary, VideoSummary)
    NIMBALO_OBSERVED(bool, transcribingCaptions, TranscribingCaptions, false)
    NIMBALO_OBSERVED(std::string, captionStatus, CaptionStatus)
    NIMBALO_OBSERVED(Lanes, lockedLanes, LockedLanes)
    NIMBALO_OBSERVED(Ids, lockedDeviceTracks, LockedDeviceTracks)
    NIMBALO_OBSERVED(std::optional<ostrel::MultiDeviceLayout>, activeLayout, ActiveLayout)
    NIMBALO_OBSERVED(bool, polishing, Polishing, false)
    NIMBALO_OBSERVED(std::optional<std::vector<ostrel::ReviewIssue>>, polishIssues, PolishIssues)
    NIMBALO_OBSERVED(bool, hasRecoveredChanges, HasRecoveredChanges, false)
    NIMBALO_OBSERVED(Selections, alsoSelected, AlsoSelected)

public:
    // The long activity the window shows a line for; every write notifies.
    std::optional<ActivityRecord> activity() const { return activity_.value().value; }
    void setActivity(std::optional<ActivityRecord> a) { activity_.setValue(OptionalActivity{std::move(a)}); }
    QBindable<OptionalActivity> bindableActivity() { return QBindable<OptionalActivity>(&activity_); }
    // A recovered copy is waiting for the user's answer.
    bool recoveryUnanswered() const { return recoveryUnanswered_; }
    void setRecoveryUnanswered(bool waiting) { recoveryUnanswered_ = waiting; }

    // ---- what the project shows, read by every feature
    // The background the window's settings compose.
    ostrel::BackgroundChoice background() const;
    // The touches on the output time line.
    ostrel::TouchSet editedTouches() const;
    // The look a project starts from for the current aspect.
    ostrel::Style restingStyle() const;
    // What recordings captured besides the movie, by movie file; shared by
    // every window and kept in memory only.
    static std::map<Path, ostrel::TouchSet>& recordedTouches();
    static std::set<Path>& recordedWindows();
    static std::map<Path, Path>& recordedDuoOuter();
    static std::map<Path, std::vector<ostrel::DeviceFold>>& recordedDuoFolds();
    void updateSummary();
    // The first clip of the footage.
    OptionalPath input() const;
    void setEntrance(std::optional<ostrel::TransitionKind> kind);
    // `step`: record what is pending as its own step first.
    void setExit(std::optional<ostrel::TransitionKind> kind, bool step);
    std::optional<ostrel::TransitionKind> exitMove() const;
    // The recorded pointer's size factor, kept within 0 to 3.
    void setPointerScale(float scale);
    void pickBezel();
    void toggleSnapping();
    // Sets the preview's reduce-motion flag from `source` now and after each change.
    void watchReduceMotion(ReduceMotion* source);
    // The live pushes the features' previews reuse.
    void pushTitles();
    void pushBackground(const ostrel::BackgroundChoice& choice);
    // Hands the blur areas to the preview.
    void pushCensors();
    void pushLanes();

    // ---- the cut
    bool canEdit() const;
    ostrel::EditList workingEdits() const;
    // Hands a new cut to the preview (the model's reload); false without footage.
    bool reload(const ostrel::EditList& list);
    // Makes `list` the cut, moving timed items along; ends once the preview
    // has reloaded it.
    ostrel::Task<> applyEdits(ostrel::EditList list, ostrel::CancelToken token);
    // Makes `list` the cut as one step, moving timed items along when effects follow clips.
    void apply(const ostrel::EditList& list);
    // Moves what lies on the timeline from its frames in `from` to the same frames in `to`.
    void ripple(const ostrel::EditList& from, const ostrel::EditList& to);
    // The selected clip of `list`, else the one at the playhead.
    std::optional<int> currentClip(const ostrel::EditList& list) const;
    // Ends once the preview has reloaded `list` (at once without footage);
    // cancelling `token` ends the await, never the model's reload.
    ostrel::Task<> reloaded(ostrel::EditList list, ostrel::CancelToken token);
    // Reloads `list`, then clears the In and Out points.
    ostrel::Task<> clearTrimPoints(ostrel::EditList list);
    // The trimmed length of the timeline, at least 0.1 s.
    double outputLength() const;

    // ---- notices, lanes and the selection
    void notify(const std::string& text);
    void beep();
    bool isLocked(const ostrel::Uuid& deviceTrack) const;
    OptionalLane lane(const Selection& item) const;
    bool isOff(ostrel::TrackLane lane) const;
    void setOff(ostrel::TrackLane lane, bool off);
    void setLocked(ostrel::TrackLane lane, bool locked);
    void setDeviceTrackLocked(const ostrel::Uuid& deviceTrack, bool locked);
    std::vector<ostrel::CameraShot> liveShots() const;
    ostrel::AudioSettings liveAudio() const;
    OptionalSelection selection() const { return selection_.value(); }
    QBindable<OptionalSelection> bindableSelection() { return QBindable<OptionalSelection>(&selection_); }
    // Sets the primary selection, refusing items that are locked.
    void select(OptionalSelection item);
    Selections allSelected() const;
    bool isSelected(const Selection& item) const;
    void setSelection(const Selections& items);
    void toggleInSelection(const Selection& item);
    void selectAllTimelineItems();
    bool hasTimelineSelection() const;
    std::vector<TimelineItem> selectedItems() const;

private:
    QProperty<OptionalActivity> activity_;
    QProperty<OptionalSelection> selection_;
    QProperty<Snapshots> history_;
    QProperty<int64_t> historyIndex_{0};
    int64_t historyDropped_ = 0;  // entries dropped from the front of the history so far
    int64_t revision_ = 0;
    bool restoring_ = false;
    int64_t restoreCount_ = 0;
    RestoreLanding landing_;
    bool loadingProject_ = false;
    bool recoveryUnanswered_ = false;
    std::optional<StepEnds> firstPassStep_;
    std::vector<AutoStep> autoSteps_;
    std::optional<TaskHandle> checkpointTask_;
    std::optional<TaskHandle> noticeTask_;
    ostrel::PreviewFaces faces_;
    WindowState window_;
    Scheduler* scheduler_;
    ostrel::Workers* workers_;
    DocumentLink* document_ = nullptr;
    Prompter* prompter_ = nullptr;
    Beeper* beeper_ = nullptr;
    // The delayed blocks not yet run, cancelled with the tasks.
    struct LaterBlock {
        TaskHandle handle;
        std::shared_ptr<bool> ran;
    };
    std::vector<LaterBlock> laterBlocks_;
    ostrel::TaskScope tasks_;
    std::vector<std::function<void()>> tearDownSteps_;
    std::vector<std::function<void()>> cancelSteps_;
    std::vector<std::function<void()>> clearSteps_;
    std::vector<FieldListener> fieldListeners_;
    AppWide* appWide_;
    std::string agentID_;
    std::vector<AgentStepEntry> agentSteps_;
    // The undo watch: notifiers on what a snapshot reads; whether the next change is still to report.
    std::vector<QPropertyNotifier> watchNotifiers_;
    bool watchArmed_ = false;
    bool watching_ = false;
    // The last snapshot built, whose shared parts the next one reuses.
    mutable std::optional<Snapshot> lastSnapshot_;
    Defaults* defaults_ = nullptr;
    std::function<Defaults*()> settingsFallback_;
    // Keeps the preview's reduce-motion flag following the desktop's setting.
    std::shared_ptr<void> reduceMotionWatch_;
    ostrel::Generation backgroundPushes_, scenePushes_;  // each push's ticket: the preview drops older ones
    int pushesOnTheWay_ = 0;

    void fieldWritten(ModelField field, const void* before);
    void startWatch();
    void watchFired();
    void markDocumentChanged();
    std::optional<int64_t> indexOf(int64_t position) const;
    void restoreLatePart(int64_t count, const Snapshot& s);
    // Stores the cut and reloads it; reloadTask also pushes what it moves.
    ostrel::Task<> reloadCut(ostrel::EditList list);
    ostrel::Task<> reloadTask(ostrel::EditList list);
    ostrel::Task<> restoreCut(int64_t count, Snapshot s, ostrel::EditList list);

    AgentRun beginAgentStep(const std::string& name, const std::string& agent, std::optional<std::string> group);
    bool finishAgentStep(const AgentRun& run);
    void rollBack(int64_t position);

    void runHook(ModelField field, const void* before);
    void replayMotion(ostrel::MotionPreset before);
    void aspectWritten(ostrel::OutputAspect before);
    void syncExtraRows(const std::vector<ostrel::DeviceTrack>& before);
    void storeCut(const ostrel::EditList& list);
    void clipSelected();
    void pushScene(const std::optional<ostrel::SceneOptions>& options);
};

}  // namespace nimbalo
