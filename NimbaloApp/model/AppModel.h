#pragma once
// The document model of one project window: the whole editable project, the
// state of the editing window around it, the undo history of whole-project
// snapshots and the agents' steps. Everything runs on the interface thread.
//
// Observed properties are Qt bindable properties: read them inside a binding
// or subscribe to their bindable to hear of changes. A write of an equal
// value notifies nobody, but a write through a setter of a project field
// always reaches the preview (PreviewPort::pushed), equal or not.
#include <QProperty>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <QImage>

#include "NimbaloApp/editing/ExportServices.h"
#include "NimbaloApp/editing/LookPictures.h"
#include "NimbaloApp/model/Failure.h"
#include "NimbaloApp/model/KeyTable.h"
#include "NimbaloApp/model/LoadPorts.h"
#include "NimbaloApp/model/ModelField.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/Observed.h"
#include "NimbaloApp/model/PreviewPort.h"
#include "NimbaloApp/model/Prompter.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/model/Scheduler.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/model/Snapshot.h"
#include "NimbaloApp/model/WindowState.h"
#include "NimbaloApp/editing/Beeper.h"
#include "NimbaloApp/editing/EditingPorts.h"
#include "NimbaloApp/editing/TimelineItem.h"
#include "NimbaloApp/editing/RecordingPorts.h"
#include "OstrelKit/media/ClipCheck.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace nimbalo {

class AppWide;
class Defaults;
struct ExportPresetSpec;

// A value that notifies its observers on every write, equal or not.
template <class T>
struct Always {
    T value;
};

// A project field whose setter also runs its change hook, which pushes to
// the preview; `update` changes the value in place as one write.
#define NIMBALO_HOOKED(Type, name, Name, ...)                              \
public:                                                                    \
    decltype(auto) name() const { return name##_.value(); }                \
    void set##Name(const Type& v) {                                        \
        const Type before = name##_.value();                               \
        name##_.setValue(v);                                               \
        fieldWritten(ModelField::name, &before);                           \
    }                                                                      \
    template <class Change>                                                \
    void update##Name(Change&& change) {                                   \
        Type v = name##_.value();                                          \
        change(v);                                                         \
        set##Name(v);                                                      \
    }                                                                      \
    QBindable<Type> bindable##Name() { return QBindable<Type>(&name##_); } \
                                                                           \
private:                                                                   \
    QProperty<Type> name##_{__VA_ARGS__};

class AppModel {
public:
    using Snapshot = nimbalo::Snapshot;
    using Path = std::filesystem::path;
    using OptionalPath = std::optional<Path>;
    using OptionalText = std::optional<std::string>;
    using OptionalNumber = std::optional<double>;
    using OptionalIndex = std::optional<int64_t>;
    using OptionalUuid = std::optional<ostrel::Uuid>;
    using OptionalActivity = Always<std::optional<ActivityRecord>>;
    using Clips = std::vector<ostrel::FootageClip>;
    using Lanes = std::set<ostrel::TrackLane>;
    using Ids = std::set<ostrel::Uuid>;
    using Texts = std::vector<std::string>;
    using TextSet = std::set<std::string>;
    using Paths = std::vector<Path>;
    using Lengths = std::map<Path, double>;
    using Peaks = std::map<Path, std::vector<float>>;
    using BeatGrids = std::map<Path, ostrel::BeatGrid>;
    using Issues = std::optional<std::vector<ostrel::ReviewIssue>>;
    using OptionalFootage = std::optional<ostrel::Footage>;
    using OptionalEdits = std::optional<ostrel::EditList>;
    using OptionalScene = std::optional<ostrel::SceneChoice>;
    using OptionalSnapshot = std::optional<Snapshot>;
    using OptionalCard = std::optional<ostrel::CardKind>;
    using OptionalLayout = std::optional<ostrel::MultiDeviceLayout>;
    using Snapshots = std::vector<Snapshot>;
    using ImagesByName = std::map<std::string, QImage>;

    // The two ends of one undo step.
    struct StepEnds {
        Snapshot from;
        Snapshot to;
    };
    struct AgentStepEntry {
        Snapshot from;
        Snapshot to;
        std::optional<std::string> group;  // the group the step may still merge with
    };
    struct AutoStep {
        Snapshot from;
        Snapshot to;
        std::string name;
    };

    // Why an agent's undo or redo was refused.
    class AgentStepError : public std::exception {
    public:
        enum class Kind : uint8_t { userEditedSince, nothingToUndo, nothingToRedo };
        AgentStepError(Kind kind, std::string stepName = {});
        Kind kind() const { return kind_; }
        const std::string& stepName() const { return stepName_; }
        // The agent interface's code and sentence.
        std::string code() const;
        std::string text() const;
        const char* what() const noexcept override { return text_.c_str(); }

    private:
        Kind kind_;
        std::string stepName_;
        std::string text_;
    };

    // An agent's change left a number that is not finite in the project; the
    // change was taken back.
    class NonFiniteChange : public std::exception {
    public:
        explicit NonFiniteChange(std::string field);
        const std::string& field() const { return field_; }
        const char* what() const noexcept override { return text_.c_str(); }

    private:
        std::string field_;
        std::string text_;
    };

    struct Services {
        std::unique_ptr<PreviewPort> preview;  // required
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

    // ---- collaborators
    PreviewPort& preview() const { return *preview_; }
    ostrel::Workers& workers() const { return *workers_; }
    // What this window shows and how, apart from the document.
    WindowState& window() { return window_; }
    const WindowState& window() const { return window_; }
    const std::string& agentID() const { return agentID_; }
    DocumentLink* document = nullptr;  // the owning document, cleared by it when it goes
    Prompter* prompter = nullptr;      // none: no alerts, and panels choose nothing
    // The ports the editor wires (documents/WindowParts) that are still
    // unset, by name: an unset one silently turns its feature off.
    std::vector<std::string> missingPorts() const;

    // ---- lifecycle
    void tearDown();

    // ---- what the window's features share
    // Every task and delayed block of the window; cancelled in its tear-down.
    ostrel::TaskScope& tasks() { return tasks_; }
    Scheduler& scheduler() const { return *scheduler_; }
    // Runs `block` on the scheduler `seconds` from now unless the window is
    // torn down (or the handle cancelled) first.
    TaskHandle later(double seconds, std::function<void()> block);
    // `step` runs at the start of every tear-down, before the tasks are cancelled.
    void onTearDown(std::function<void()> step);
    // `listener` runs after each write of a project field through its setter
    // (and the field's own push), with the value before it.
    using FieldListener = std::function<void(ModelField field, const void* before)>;
    void onFieldWritten(FieldListener listener);
    void cancelActivity();
    void clearSelections();
    std::string fileName() const;
    static bool harness();

    // ---- the undo history
    Snapshot snapshot() const;
    void startUndo();
    void resetHistory();
    void checkpoint();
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
    bool isEdited() const;
    void didSave(const Path& url);
    bool sameFootage(const ostrel::Footage& other) const;
    // Number of undo steps, undos, redos, resets and rolled-back agent steps.
    int64_t revision = 0;

    // ---- step names
    std::string undoTitle() const;
    std::string redoTitle() const;
    std::string stepName(const Snapshot& from, const Snapshot& to) const;
    static std::string styleStepName(const ostrel::Style& from, const ostrel::Style& to);

    // ---- agent steps
    // Runs `change` as one undo step named for the agent; true when a step
    // was recorded. A change that throws is taken back and its error rethrown.
    bool agentStep(const std::string& name, const std::string& agent, std::optional<std::string> group,
                   const std::function<void()>& change);
    // The same for a change that finishes later: it gets a `finished`
    // callback to call once, with the error it failed with or none. `done`
    // receives the result, or the error.
    using AgentChange = std::function<void(std::function<void(std::exception_ptr)> finished)>;
    void agentStepAsync(const std::string& name, const std::string& agent, std::optional<std::string> group,
                        AgentChange change, std::function<void(bool recorded, std::exception_ptr error)> done);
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

    // ---- document and file
    NIMBALO_OBSERVED(OptionalPath, projectURL, ProjectURL)
    NIMBALO_OBSERVED(OptionalSnapshot, savedSnapshot, SavedSnapshot)
    NIMBALO_OBSERVED(double, sourceDuration, SourceDuration, 0.0)

    // ---- window state
    NIMBALO_OBSERVED(std::string, videoSummary, VideoSummary)

    // ---- long activities
public:
    std::optional<ActivityRecord> activity() const { return activity_.value().value; }
    void setActivity(std::optional<ActivityRecord> a) { activity_.setValue(OptionalActivity{std::move(a)}); }
    QBindable<OptionalActivity> bindableActivity() { return QBindable<OptionalActivity>(&activity_); }

private:
    QProperty<OptionalActivity> activity_;

public:
    std::optional<ActivityRecord> tapActivity;

    // ---- sound
    NIMBALO_OBSERVED(Lengths, audioLengths, AudioLengths)
    NIMBALO_OBSERVED(Peaks, audioPeaks, AudioPeaks)
public:
    std::set<Path> beatsSearched;

    // ---- overlays and camera
    NIMBALO_OBSERVED(bool, transcribingCaptions, TranscribingCaptions, false)
    NIMBALO_OBSERVED(std::string, captionStatus, CaptionStatus)

    // ---- devices
    NIMBALO_OBSERVED(Lanes, lockedLanes, LockedLanes)
    NIMBALO_OBSERVED(Ids, lockedDeviceTracks, LockedDeviceTracks)
    NIMBALO_OBSERVED(OptionalLayout, activeLayout, ActiveLayout)

    // ---- privacy, touches and cut
    NIMBALO_OBSERVED(bool, scanningPrivacy, ScanningPrivacy, false)
    NIMBALO_OBSERVED(std::string, privacyStatus, PrivacyStatus)
    NIMBALO_OBSERVED(bool, detectingTaps, DetectingTaps, false)
public:
    OptionalUuid redrawShot;

    // ---- recording
    NIMBALO_OBSERVED(bool, startingRecording, StartingRecording, false)
    NIMBALO_OBSERVED(std::string, recordingStatus, RecordingStatus)

    // ---- automatic direction and polish
    NIMBALO_OBSERVED(OptionalText, directedSummary, DirectedSummary)
    NIMBALO_OBSERVED(bool, summaryUndoable, SummaryUndoable, true)
    NIMBALO_OBSERVED(OptionalText, summaryUndoHelp, SummaryUndoHelp)
    NIMBALO_OBSERVED(bool, polishing, Polishing, false)
    NIMBALO_OBSERVED(Issues, polishIssues, PolishIssues)
    NIMBALO_OBSERVED(std::string, tapStatus, TapStatus)
public:
    std::optional<bool> directsOnOpen;
    bool directsAfterScan = false;
    bool startedUp = false;
    std::optional<TaskHandle> directedSummaryTask;
    std::optional<Snapshot> directedState;
    std::optional<StepEnds> firstPassStep;
    std::optional<ostrel::CameraShot> lastDirected;
    std::optional<bool> lookFromComputer;
    std::vector<double> blankTaps;
    // Named automatic steps, oldest first, bounded like the history.
    std::vector<AutoStep> autoSteps;
    std::optional<TaskHandle> shapeFitTask;
    // Keeps `autoSteps` within the history's bound after an append.
    void boundAutoSteps();

    // ---- editing surface
public:
    std::optional<TaskHandle> noticeTask;

    // ---- export settings and the running job
    NIMBALO_OBSERVED_THEN(ostrel::OutputKind, outputKind, OutputKind, outputKindWritten, ostrel::OutputKind::mp4)
    NIMBALO_OBSERVED(int64_t, gifFPS, GifFPS, 20)
    NIMBALO_OBSERVED(int64_t, gifWidth, GifWidth, 800)
    NIMBALO_OBSERVED(bool, stillAtPlayhead, StillAtPlayhead, false)
    NIMBALO_OBSERVED_THEN(ostrel::OutputCodec, codec, Codec, codecWritten, ostrel::OutputCodec::hevc)
    NIMBALO_OBSERVED(bool, tenBit, TenBit, false)
    NIMBALO_OBSERVED(ostrel::OutputPreset, quality, Quality, ostrel::OutputPreset::uhd4k)
    NIMBALO_OBSERVED(int64_t, fps, Fps, 60)
    NIMBALO_OBSERVED(OptionalPath, exportURL, ExportURL)
    NIMBALO_OBSERVED(ExportState, exportState, ExportState)
    NIMBALO_OBSERVED(ExportMode, exportMode, ExportMode, ExportMode::single)
    NIMBALO_OBSERVED(TextSet, batchPresets, BatchPresets, TextSet{"youtube-4k", "reels", "app-store"})
    NIMBALO_OBSERVED(OptionalPath, exportFolder, ExportFolder)
    NIMBALO_OBSERVED(OptionalText, exportLabel, ExportLabel)
    NIMBALO_OBSERVED(Paths, exportedFiles, ExportedFiles)
    NIMBALO_OBSERVED(Texts, exportJobIDs, ExportJobIDs)
    NIMBALO_OBSERVED(int64_t, exportJobIndex, ExportJobIndex, 0)
    NIMBALO_OBSERVED(TextSet, exportFailedIDs, ExportFailedIDs)
    NIMBALO_OBSERVED(double, exportJobProgress, ExportJobProgress, 0.0)
public:
    bool exportStopRequested = false;
    OptionalPath replaceConfirmed;

    // ---- recovery and window
    NIMBALO_OBSERVED(bool, hasRecoveredChanges, HasRecoveredChanges, false)
public:
    bool recoveryUnanswered = false;
    // While set, steps do not touch the document's change count.
    bool loadingProject = false;

    // ---- timeline preferences (read from the settings at construction)

    // ---- undo history and bookkeeping (written by the model itself)
public:
    const Snapshots& history() const { return history_.value(); }
    int64_t historyIndex() const { return historyIndex_.value(); }
    QBindable<Snapshots> bindableHistory() { return QBindable<Snapshots>(&history_); }
    QBindable<int64_t> bindableHistoryIndex() { return QBindable<int64_t>(&historyIndex_); }
    static constexpr size_t kMaxHistory = 200;
    // Set from the start of a restore until 0.6 s after its late part.
    bool restoring = false;
    int64_t restoreCount = 0;
    std::optional<TaskHandle> checkpointTask;

    NIMBALO_OBSERVED(bool, findingPauses, FindingPauses, false)
    NIMBALO_OBSERVED(OptionalNumber, pausePreviewKeep, PausePreviewKeep)

    // ---- Live-preview pushes, video summary, stored settings, model operations, hover previews, output size.
public:
    // The background the window's settings compose.
    ostrel::BackgroundChoice background() const;
    // The touches on the output time line.
    ostrel::TouchSet editedTouches() const;
    // The look a project starts from for the current aspect.
    ostrel::Style restingStyle() const;
    // What recordings captured besides the movie, by movie file; shared by
    // every window and kept in memory only.
    static std::map<Path, ostrel::TouchSet>& recordedTouches();

    void updateSummary();
    // One refresh of the thumbnails 0.15 s after the last call.
    void refreshThumbnails();
    std::optional<TaskHandle> thumbnailTask;
    // The motion-tile renderer, 320 x 240, made on the first refresh.
    std::unique_ptr<ostrel::ThumbnailRenderer> thumbnails;
    // The poster the look pictures were last made from (none before).
    std::optional<QImage> lookPoster;
    NIMBALO_OBSERVED(ImagesByName, lookImages, LookImages)
    NIMBALO_OBSERVED(ImagesByName, templateImages, TemplateImages)
public:
    // Takes the preview's poster as `lookPoster` and renders the look and
    // template pictures from it again.
    void renderLooks();

    // The first clip of the footage.
    OptionalPath input() const;
    void setEntrance(std::optional<ostrel::TransitionKind> kind);
    // `step`: record what is pending as its own step first.
    void setExit(std::optional<ostrel::TransitionKind> kind, bool step);
    std::optional<ostrel::TransitionKind> exitMove() const;
    // The recorded pointer's size factor, kept within 0 to 3.
    void setPointerScale(float scale);

    // Hover previews.
public:
    // Where the playhead was, and whether it played, before the first
    // preview that replays the video.
    struct HoverResume {
        double time = 0;
        bool playing = false;
        bool operator==(const HoverResume&) const = default;
    };
    // How a device-track preview replays: from the track's start, or its last 1.6 s.
    enum class TrackPreviewPlay : uint8_t { enter, leave };
    using TrackChange = std::function<void(ostrel::DeviceTrack&)>;

    NIMBALO_OBSERVED(OptionalText, livePreviewName, LivePreviewName)
    NIMBALO_OBSERVED(OptionalNumber, skimAnchor, SkimAnchor)
public:
    std::optional<HoverResume> hoverResume;
    bool skimWasPlaying = false;
    // The built-in looks that templates name.
    std::vector<Look> builtInLooks;
    // Keeps the preview's reduce-motion flag following the desktop's setting.
    std::shared_ptr<void> reduceMotionWatch;
    // The recording is a computer screen, so templates lay titles beside it.
    bool deviceIsWide() const;

    // Each previews its value while given one and puts the committed
    // project back when given none.
    void previewMotion(std::optional<ostrel::MotionPreset> preset, OptionalText name = std::nullopt);
    void previewLook(const std::optional<Look>& look);
    void previewTemplate(const std::optional<Template>& chosen);
    void endTemplatePreview();
    void applyMotion(ostrel::MotionPreset preset);
    void previewBackground(const std::optional<ostrel::BackgroundChoice>& choice, OptionalText name = std::nullopt);
    void previewStyle(const std::optional<ostrel::Style>& shown, OptionalText name = std::nullopt);
    // The outer none ends the preview; an inner none previews no transition.
    void previewTransition(std::optional<std::optional<ostrel::TransitionKind>> kind, bool leaving,
                           OptionalText name = std::nullopt);
    void previewDeviceTrack(const ostrel::Uuid& track, OptionalText name, std::optional<TrackPreviewPlay> play,
                            const TrackChange& change);
    void previewTitleAnim(std::optional<ostrel::TextAnim> anim, const ostrel::Uuid& title, bool leaving,
                          OptionalText name = std::nullopt);
    // Moves the playhead while the pointer is over the timeline; none puts it back.
    void skim(OptionalNumber to);
    // Ends a skim where it is.
    void commitSkim();
    // Sets the preview's reduce-motion flag from `source` now and after each change.
    void watchReduceMotion(ReduceMotion* source);

private:
    void takeResumePoint();
    void giveBackResumePoint();

public:


    // What the current export settings give, before rendering.
    double estimatedBytes() const;
    double estimatedBytes(const ExportPresetSpec& destination) const;

    // The export settings of the last export, read once per window.
    void loadExportSettings();
    void saveExportSettings();
    void toggleSnapping();
    // Multiplies the timeline's zoom, kept within 1 to 12.
    // Saving the project as a package and opening it again.
public:
    // One package build: the project's JSON, the media to copy into "Media"
    // and, for each copied file, where it went (its path -> "Media/<name>").
    struct PackageContents {
        std::string json;
        std::vector<ostrel::ProjectPackage::Copy> copies;
        std::map<std::string, std::string> packaged;
        bool operator==(const PackageContents&) const = default;
    };
    // Why a package could not be built or written.
    using SaveFault = std::variant<ostrel::ProjectError, ostrel::json::EncodeError, ostrel::SafeFs::Error>;
    static std::string describe(const SaveFault& fault);
    // A missing recording's stored path in, the file the user points at out.
    using Locator = std::function<OptionalPath(const std::string& storedPath)>;
    // Puts a resolved project into the window (the model's project loading).
    using ProjectLoader = std::function<void(const ostrel::ProjectFile&, const ostrel::Footage&,
                                             const OptionalPath& from, bool unsaved)>;

    // The window's project as a file record, media paths relative to
    // `savedIn` when given; none without footage.
    std::optional<ostrel::ProjectFile> projectFile(const OptionalPath& savedIn) const;
    // The path from the folder `base` to `target`, "../" for each folder of
    // the base beyond the shared ones. Links are not resolved.
    static std::string relativePath(const Path& base, const Path& target);
    ostrel::Result<PackageContents, SaveFault> packageContents(
        const OptionalPath& savedIn, bool embedOthers, const OptionalPath& current,
        const std::map<std::string, std::string>& lastPackaged, const TextSet& keepOutside) const;
    // Writes the whole project, every media file copied in, as a package at
    // `package`, replacing what is there only once the new one is complete.
    ostrel::Status<SaveFault> write(const Path& package);
    // The project's footage, with a clip of the built-in sample found in
    // this copy of the application wherever the project was made.
    ostrel::Result<ostrel::Footage, ostrel::ProjectError> footage(const ostrel::ProjectFile& project,
                                                                  const OptionalPath& savedIn) const;
    // Finds the project's media (asking `locate` for each missing recording)
    // and hands it to `load`; false when it cannot be shown. A project that
    // needed a question loads as changed.
    bool present(const ostrel::ProjectFile& project, const OptionalPath& from, const OptionalPath& savedIn,
                 const std::string& named, bool unsaved, const Locator& locate, const ProjectLoader& load);

    // Loading projects and media, opening files, key commands and Split.
public:
    LoadPorts ports;
    // Side information a stopped recording leaves for its movie, by its file.
    static std::set<Path>& recordedWindows();
    static std::map<Path, Path>& recordedDuoOuter();
    static std::map<Path, std::vector<ostrel::DeviceFold>>& recordedDuoFolds();

    // Puts a read project into the window. Returns once the window is
    // cleared; the rest follows on later turns. A newer load or tear-down
    // makes the rest stop without a change.
    void loadProject(const ostrel::ProjectFile& file, const ostrel::Footage& footage, const OptionalPath& from,
                     bool recovered, bool unsaved);
    void dismissDirectedSummary();
    // Makes one movie or picture the whole footage of the window.
    void loadMedia(const Path& url);
    void detectTaps(bool amendStep);
    void findRecordedIsland();
    void takeLook(AppModel& other);
    std::vector<double> tapTimes() const;
    // Hands a new cut to the preview; `done` runs once it has reloaded. None
    // (and `done` never runs) without footage.
    std::optional<TaskHandle> reload(const ostrel::EditList& list, std::function<void()> done = {});
    // Makes `list` the cut, moving timed items along; `done` runs once the
    // preview has reloaded.
    void applyEdits(const ostrel::EditList& list, std::function<void()> done = {});

    void open(const Path& url);
    std::optional<Path> chooseFile();
    void chooseVideo();
    void chooseBackgroundVideo();
    void chooseBackgroundImage();
    void chooseEnvironmentImage();
    Path workingFolder() const;
    static std::optional<Path> sampleURL();
    static bool isProjectFile(const Path& url);

    void splitAtPlayhead();

    // Call-throughs to operations other parts of the model provide.
    void pickBezel();
    bool canEdit() const;
    ostrel::EditList workingEdits() const;

    // Exports: options and jobs, runs, confirmations, agent export, snapshot; look pictures.
public:
    // One output file with everything that renders it; `name` is the preset's
    // name in a batch, empty for a single export.
    struct ExportJob {
        Path url;
        ostrel::ExportOptions options;
        std::string name;
        bool operator==(const ExportJob&) const = default;
    };
    // Why an agent's export was refused before it began.
    class AgentExportRefusal : public std::exception {
    public:
        enum class Kind : uint8_t { standIns, previewLength, busy, noVideo };
        static AgentExportRefusal standIns(Texts texts);
        static AgentExportRefusal previewLength(double seconds);
        static AgentExportRefusal busy();
        static AgentExportRefusal noVideo();
        Kind kind() const { return kind_; }
        const Texts& texts() const { return texts_; }
        double seconds() const { return seconds_; }
        const char* what() const noexcept override { return text_.c_str(); }

    private:
        AgentExportRefusal(Kind kind, Texts texts, double seconds);
        Kind kind_;
        Texts texts_;
        double seconds_ = 0;
        std::string text_;
    };
    using AgentExportDone = std::function<void(std::optional<ostrel::ExportStats>, std::exception_ptr)>;

    ExportServices exportServices;
    std::shared_ptr<ostrel::Exporter> exporter;

    ostrel::PixelSize outputSize() const;
    Path defaultExportURL() const;
    void chooseExportURL();
    void chooseExportFolder();
    ostrel::ExportOptions baseOptions() const;
    std::vector<ExportJob> batchJobs() const;

    void startExport(const std::optional<TextSet>& only = std::nullopt);
    // `done` runs once the run has ended or `atMost` seconds have passed.
    void stopExportAndWait(double atMost, std::function<void()> done);
    // Starts `job` (which calls its argument when it ends) and calls `done`
    // once, when the job ends or `within` seconds have passed, whichever is first.
    void finished(double within, const std::function<void(std::function<void()>)>& job, std::function<void()> done);
    void resetExport();
    void retryExport();

    std::vector<ostrel::Title> standInTitles() const;
    bool confirmStandInTitles();
    std::optional<TextSet> confirmPreviewLength(const std::optional<Texts>& batch);
    bool confirmReplacing(const Paths& urls);
    void copySnapshot();
    // Refusals and failures reach `done` as errors (AgentExportRefusal,
    // ExportError), never as a question to the user.
    void agentExport(const Path& to, const std::function<void(ostrel::ExportOptions&)>& adjust, AgentExportDone done);

    using StudioPictures = std::map<ostrel::Studio, QImage>;
    using StagePictures = std::map<ostrel::Stage, QImage>;
    NIMBALO_OBSERVED(StudioPictures, studioImages, StudioImages)
    NIMBALO_OBSERVED(StagePictures, stageImages, StageImages)
public:
    OptionalText studioImagesKey;
    OptionalText stageImagesKey;
    // Makes the short-lived renderers of the pictures; tests put doubles in.
    std::function<std::unique_ptr<ostrel::ThumbnailRenderer>(int width, int height)> makeThumbnailRenderer;
    // The looks (saved ones first) and templates the pictures are made of;
    // the editor fills these from the presets library and its own tables.
    std::function<std::vector<LookPicture>()> pictureLooks;
    std::function<std::vector<TemplatePicture>()> pictureTemplates;
    std::function<bool()> pictureWideDevice;  // a computer screen is recorded; none: false
    std::string studioImageKey() const;
    void refreshStudioImages();
    void refreshStageImages();
    void usePaletteAsGradient();
    // ---- Editing: lanes, timeline notices, the multi-selection, the cut and its clips, pauses.
public:
    using Selections = std::vector<Selection>;
    using OptionalSelection = std::optional<Selection>;
    using OptionalLane = std::optional<ostrel::TrackLane>;
    using OptionalPauses = std::optional<std::vector<ostrel::Pause>>;
    using Range = std::pair<double, double>;
    // One clip of the video track: a segment of the cut in edited seconds.
    struct ClipCell {
        ostrel::Uuid id;
        double start = 0;
        double duration = 0;
        std::optional<std::string> label;
        bool operator==(const ClipCell&) const = default;
    };

    Beeper* beeper = nullptr;                // none: refusals are silent
    ostrel::IdleDetector* idleDetector = nullptr;  // none: no pauses are ever found

    void notify(const std::string& text);
    bool refuseLocked(ostrel::TrackLane lane);
    bool isLocked(const ostrel::Uuid& deviceTrack) const;
    OptionalLane lane(const Selection& item) const;
    bool isOff(ostrel::TrackLane lane) const;
    void setOff(ostrel::TrackLane lane, bool off);
    void setLocked(ostrel::TrackLane lane, bool locked);
    void setDeviceTrackLocked(const ostrel::Uuid& deviceTrack, bool locked);
    std::vector<ostrel::CameraShot> liveShots() const;
    ostrel::AudioSettings liveAudio() const;
    void pushLanes();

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

    void ripple(const ostrel::EditList& from, const ostrel::EditList& to);
    std::vector<ClipCell> clipSegments() const;
    bool canDeleteClip() const;
    void deleteClipAtPlayhead();
    void cutTrimmedRange();

    std::optional<ostrel::TransitionKind> transition(int64_t intoClip) const;
    void setTransition(std::optional<ostrel::TransitionKind> kind, int64_t intoClip);
    void setTransitionAtAllCuts(std::optional<ostrel::TransitionKind> kind);
    void trimClip(int64_t clip, bool leading, double toEdited);
    void slipClip(int64_t clip, double by);
    std::optional<Range> slipPreview(int64_t clip, double by) const;
    bool canRoll(int64_t before) const;
    void rollCut(int64_t before, double toEdited);
    void moveClip(int64_t clip, int64_t to);
    void setClipSpeed(double speed);
    OptionalNumber speedAtPlayhead() const;
    void freezeAtPlayhead(double seconds);
    void setStillLength(double seconds);

    void findPauses();
    // Searches when no pauses are known; `done` runs once they are (or the search ended).
    void ensurePauses(std::function<void()> done);
    std::vector<ostrel::Pause> pauseCuts(double keep) const;
    double durationAfterTrimmingPauses(double keep) const;
    std::vector<Range> pauseHighlights(double keep) const;
    void trimPauses(double keep);

    NIMBALO_OBSERVED(Selections, alsoSelected, AlsoSelected)
    NIMBALO_OBSERVED(OptionalPauses, pauses, Pauses)

    // ---- Editing: taps, camera moves, zoom and blur areas, titles, audio clips, beats, deleting and the clipboard.
public:
    CanvasPoints* canvasPoints = nullptr;
    AudioFiles* audioFiles = nullptr;
    PrivacyScanner* privacyScanner = nullptr;
    // Shared by every window of the application.
    static std::vector<TimelineItem> timelineClipboard;

    void importTapLog();
    void focus(double x, double y);
    void addTap(double previewX, double previewY);
    void removeTaps(const std::vector<int64_t>& indices, bool step);
    void editAsKeyframes(const ostrel::Uuid& id);
    void addShot(ostrel::CameraMoveKind kind);
    void addDeviceMove();
    void removeShot(const ostrel::Uuid& id);
    OptionalUuid selectedShot() const;

    void redrawZoom(const ostrel::Uuid& id);
    bool finishZoomArea(CanvasPoints::Point from, CanvasPoints::Point to);
    bool finishCensorArea(CanvasPoints::Point from, CanvasPoints::Point to);
    void drawCensor();
    void findPrivateInfo();
    void removeCensor(const ostrel::Uuid& id);
    static std::string privacyReport(const std::vector<ostrel::Censor>& found);

    void addTitle();
    void addPicture();
    std::optional<Path> choosePicture(const std::string& message);
    void replacePicture(const ostrel::Uuid& id);
    void toggleBoldOfEditedTitle();
    void removeTitle(const ostrel::Uuid& id);
    void chooseLogo();
    OptionalNumber titleOverZoomedScreen(const ostrel::Title& title) const;

    double outputLength() const;
    double length(const ostrel::AudioClip& clip) const;
    void loadAudioInfo(const Path& url);
    OptionalUuid selectedAudio() const;
    void setSelectedAudio(OptionalUuid id);
    bool splitAudioAtPlayhead(OptionalUuid only = std::nullopt);
    void addAudio(ostrel::AudioLane lane);
    void addAudio(const Paths& urls, ostrel::AudioLane lane);
    void updateAudio(const ostrel::Uuid& id, const std::function<void(ostrel::AudioClip&)>& change);
    void removeAudio(const ostrel::Uuid& id);
    void placeOnEveryTap(const ostrel::Uuid& id);

    using Play = std::pair<double, size_t>;
    struct MusicShape {
        double bpm = 0;
        std::vector<double> bars;
        std::string barEnergy;
        std::vector<double> drops;
        std::vector<std::pair<double, double>> quiet;
        bool operator==(const MusicShape&) const = default;
    };
    void loadBeat(const Path& url);
    std::optional<ostrel::AudioClip> beatClip() const;
    std::vector<Play> plays(const ostrel::AudioClip& clip, const std::vector<double>& fileTimes) const;
    std::vector<double> beats(const ostrel::AudioClip& clip, bool bars) const;
    std::vector<double> musicBeats() const;
    std::vector<double> musicDrops() const;
    std::optional<MusicShape> musicShape() const;

    void deleteAllSelected();
    void deleteSelection();

    void copyTimelineSelection();
    void cutTimelineSelection();
    bool canPasteTimeline() const;
    void pasteTimeline();
    void duplicateTimelineSelection();

    NIMBALO_OBSERVED(BeatGrids, beatGrids, BeatGrids)

private:
    void pushCensors();
    double contentTimeForNewItem() const;
    double recordingTimeAtPlayhead() const;
    std::optional<std::array<double, 4>> mapDrag(CanvasPoints::Point from, CanvasPoints::Point to, double threshold);
    void seekToNewItem(double start, double duration);
    void deleteOf(const Selection& item, std::vector<int64_t>& taps);
    std::pair<double, double> videoSpan(const TimelineItem& item) const;
    void place(const std::vector<TimelineItem>& items, double at);

private:
    QProperty<OptionalSelection> selection_;
    void beep();
    void apply(const ostrel::EditList& list);
    std::optional<int> currentClip(const ostrel::EditList& list) const;
    // The pauses the idle detector finds in the footage; none without one.
    ostrel::Task<OptionalPauses> searchPauses(ostrel::CancelToken token);
    ostrel::Task<> findPausesTask(ostrel::Footage searched);
    ostrel::Task<> ensurePausesTask(ostrel::Footage searched, std::function<void()> done);
    // Waits for the preview to reload `list` (at once without footage).
    ostrel::Task<> reloaded(ostrel::EditList list, ostrel::CancelToken token);
    ostrel::Task<> clearTrimPoints(ostrel::EditList list);
    ostrel::Task<> stillLengthTask(Path url, double seconds);
    ostrel::Task<> audioInfoTask(Path url);
    ostrel::Task<> beatTask(Path url);
    ostrel::Task<> privacyScanTask(ostrel::Footage scanned, ostrel::LatestWork::Ticket scan);

    // ---- Editing: importing a mix of recordings, screenshots and sounds.
public:
    // The type names offered when choosing sounds, in order.
    static const std::vector<std::string>& audioTypes();
    void importMedia();
    // Recordings and screenshots join the footage, sounds the audio lanes;
    // false when no file was of either kind.
    bool importFiles(const Paths& urls);

private:
    ostrel::Task<> dropAudio(Paths urls);

    // ---- Editing: recordings in the footage, recording sources, tap detection, the first pass, the beat.
public:
    RecordingPorts recordingPorts;
    // The type names offered when choosing recordings, in order.
    static const std::vector<std::string>& clipTypes();
    static bool isStillFile(const Path& url);
    static Path shapeReference(const Clips& clips);
    static OptionalIndex recordingIndex(const ostrel::Footage& footage, double atSource);
    void chooseClipsToAdd();
    void addClips(const Paths& urls);
    void chooseClipsToInsert();
    void insertClips(const Paths& urls);
    void chooseReplacement(int64_t recording);
    void replaceRecording(int64_t recording, const Path& url);
    void moveRecording(int64_t recording, int64_t by);
    void removeRecording(int64_t recording);
    OptionalIndex recording(int64_t ofSegment) const;
    OptionalText recordingStartingAt(int64_t segment) const;
    std::string recordingName(int64_t recording) const;
    bool isScreenshot(int64_t recording) const;
    double hold(int64_t recording) const;
    void setHold(int64_t recording, double seconds);
    void rearrange(const Clips& clips, const std::vector<std::optional<int>>& sources, bool checkpointFirst,
                   const std::function<void(ostrel::EditList&)>& adjust = {});

    // The body of a tap scan started by `detectTaps`.
    void scanTaps(const ostrel::Footage& footage, const ostrel::LatestWork::Ticket& scan, bool amendStep);
    // Whether `scan` is the newest tap scan and still running.
    bool isCurrentTapScan(const ostrel::LatestWork::Ticket& scan) const;
    // Tasks of the window not yet ended.
    size_t runningTasks() const;
    // The scan that uses `recordingPorts` and the touch-dot detector.
    static TapScan& touchTapScan();
    std::vector<ScreenActivity> activities;

    void undoFirstPass();
    void showDirectedSummary(const std::string& text, OptionalNumber seconds, bool undoable, OptionalText undoHelp);

    // Phrases of what lining up with the beat changed, in stage order.
    void lineUpWithBeat(std::function<void(Texts)> done);
    void snapToBeat();

    std::vector<RecordingSource> recordingSources() const;
    void refreshRecordingSources();
    void record(const RecordingSource& source);
    void recordSimulator(const SimulatorDevice& device, OptionalText named = std::nullopt);
    void recordIPhone(const IPhoneDevice& device);
    void askToRecordWindows();
    void stopRecording();
    // Abandons the running take; no movie is opened.
    void cancelRecording();
    void finishRecordingAndWait(double atMost, std::function<void()> done);
    static std::map<Path, std::vector<Keystroke>>& recordedKeys();
    NIMBALO_OBSERVED(std::vector<SimulatorDevice>, simulators, Simulators)
    NIMBALO_OBSERVED(std::vector<IPhoneDevice>, iPhones, IPhones)
    NIMBALO_OBSERVED(std::vector<MacWindow>, macWindows, MacWindows)
    NIMBALO_OBSERVED(OptionalNumber, recordingStarted, RecordingStarted)
public:
    std::shared_ptr<ScreenRecording> screenRecording;

private:
    using CheckedClips = ostrel::Result<Clips, ostrel::ClipCheck::InfoError>;
    // The facts of `files` checked against `reference`, read on a worker.
    ostrel::Task<CheckedClips> checkClips(Paths files, Path reference);
    ostrel::Task<> addClipsTask(Paths urls);
    ostrel::Task<> insertClipsTask(Paths urls, double at);
    ostrel::Task<> replaceRecordingTask(int64_t recording, Path url);
    void showClipProblem(const ostrel::ClipCheck::InfoError& error, size_t count);
    void refuseClips(const ostrel::ClipCheck::InfoError& error, const Paths& urls);
    // Starts a tap scan of `footage` on a later turn, outdating the one before.
    void startTapScan(const ostrel::Footage& footage, bool amendStep);
    // Stops the tap and privacy scans; what they find later is dropped.
    void cancelScans();
    ostrel::Task<> tapScanTask(ostrel::Footage footage, ostrel::LatestWork::Ticket scan, bool amendStep);
    ostrel::Task<> directFirstPass(ostrel::Footage scanned, ostrel::CancelToken token);
    void tapScanEnded(const ostrel::LatestWork::Ticket& scan);
    ostrel::Task<> snapToBeatTask();
    ostrel::Task<Texts> lineUp(ostrel::CancelToken token);
    ostrel::Task<> lineUpTask(std::function<void(Texts)> done);
    void startRecording(const std::string& name, RecorderFactory factory);
    ostrel::Task<> startRecordingTask(Path file, RecorderFactory factory);
    ostrel::Task<> stopRecordingTask(std::shared_ptr<ScreenRecording> recorder);
    ostrel::Task<> finishRecordingTask(double atMost, std::function<void()> done);
    ostrel::Task<> listSimulators(Recorders* recorders);
    ostrel::Task<> listWindows(Recorders* recorders);
    bool deviceObserved_ = false;

private:
    QProperty<Snapshots> history_;
    QProperty<int64_t> historyIndex_{0};

    // Entries dropped from the front of the history so far.
    int64_t historyDropped_ = 0;
    std::unique_ptr<PreviewPort> preview_;
    WindowState window_;
    Scheduler* scheduler_;
    ostrel::Workers* workers_;
    // The delayed blocks not yet run, cancelled with the tasks.
    struct LaterBlock {
        TaskHandle handle;
        std::shared_ptr<bool> ran;
    };
    std::vector<LaterBlock> laterBlocks_;
    // Every task and delayed block of the window; cancelled in its tear-down.
    ostrel::TaskScope tasks_;
    // The running tap and privacy scans: a newer one outdates the older.
    ostrel::LatestWork tapWork_{tasks_};
    ostrel::LatestWork privacyWork_{tasks_};
    std::vector<std::function<void()>> tearDownSteps_;
    std::vector<FieldListener> fieldListeners_;
    AppWide* appWide_;
    std::string agentID_;
    std::vector<AgentStepEntry> agentSteps_;
    // The undo watch: notifiers on everything a snapshot reads, and whether
    // the next change still has to be reported.
    std::vector<QPropertyNotifier> watchNotifiers_;
    bool watchArmed_ = false;
    bool watching_ = false;
    // The last snapshot built, whose shared parts the next one reuses.
    mutable std::optional<Snapshot> lastSnapshot_;

    void fieldWritten(ModelField field, const void* before);
    void startWatch();
    void watchFired();
    void setHistory(Snapshots h);
    void setIndex(int64_t index);
    void markDocumentChanged();
    std::optional<int64_t> indexOf(int64_t position) const;
    void restoreLatePart(int64_t count, const Snapshot& s);
    void reloadCut(const ostrel::EditList& edits, std::function<void()> done);
    ostrel::Task<> reloadCutTask(ostrel::Footage footage, ostrel::EditList cut, std::function<void()> done);
    void noteRecent(const Path& url);

    struct AgentRun {
        std::string name;
        std::string agent;
        std::optional<std::string> group;
        int64_t position = 0;  // i: the position right after the first checkpoint
        bool merging = false;
        Snapshot before;
    };
    AgentRun beginAgentStep(const std::string& name, const std::string& agent, std::optional<std::string> group);
    bool finishAgentStep(const AgentRun& run);
    ostrel::Task<> agentStepTask(AgentRun run, AgentChange change,
                                 std::function<void(bool recorded, std::exception_ptr error)> done);
    void rollBack(int64_t position);

    // Exports and look pictures.
    struct ExportRunState;
    std::shared_ptr<ExportRunState> exportRun_;
    ostrel::Task<> exportRunTask(std::shared_ptr<ExportRunState> run);
    // False when the job's end ended the run.
    bool exportJobEnded(const std::shared_ptr<ExportRunState>& run, size_t index, const ExportRunner::Outcome& outcome);
    void exportRunFinished(const std::shared_ptr<ExportRunState>& run);
    void endExportRun(const std::shared_ptr<ExportRunState>& run);
    ostrel::Task<> finishedTask(double within, std::function<void(std::function<void()>)> job,
                                std::function<void()> done);
    ostrel::Task<> agentExportTask(Path to, ostrel::ExportOptions options, double start, AgentExportDone done);
    ostrel::Task<> snapshotTask(ostrel::Footage source, Path file, ostrel::ExportOptions options,
                                ostrel::PixelSize size);
    double exportNow() const;
    // The window's prompter, or none in a scripted run (every question goes on).
    Prompter* exportPrompter() const;
    // Look, template, studio and stage pictures, rendered on a worker.
    struct Pictures {
        ImagesByName looks;
        ImagesByName templates;
        StudioPictures studios;
        StagePictures stages;
    };
    using RendererMaker = std::function<std::unique_ptr<ostrel::ThumbnailRenderer>(int width, int height)>;
    using PictureJob = std::function<Pictures()>;
    RendererMaker pictureRenderers() const;
    ostrel::Task<> picturesTask(ostrel::LatestWork& kind, std::function<void(Pictures)> land, PictureJob job);
    ostrel::LatestWork lookWork_{tasks_};
    ostrel::LatestWork studioWork_{tasks_};
    ostrel::LatestWork stageWork_{tasks_};
    ostrel::Task<> thumbnailsTask();
    // ---- Live-preview pushes, video summary, stored settings, model operations, hover previews, output size.
    Defaults* defaults_ = nullptr;
    // Each push carries its ticket; the preview drops one older than it applied.
    ostrel::Generation backgroundPushes_;
    ostrel::Generation scenePushes_;
    void runHook(ModelField field, const void* before);
    void replayMotion(ostrel::MotionPreset before);
    void aspectWritten(ostrel::OutputAspect before);
    void syncExtraRows(const std::vector<ostrel::DeviceTrack>& before);
    void storeCut(const ostrel::EditList& list);
    void clipSelected();
    void pushTitles();
    void pushBackground(const ostrel::BackgroundChoice& choice);
    void pushScene(const std::optional<ostrel::SceneOptions>& options);
    void codecWritten();
    void outputKindWritten();
    // The window's settings: those it was made with, else the export's.
    Defaults* settingsStore() const;
    void writeSetting(const std::string& key, const QVariant& value);
    // The tap detection's progress line; the privacy scan's line wins.
    void showTapActivity(const ActivityRecord& line);
    // Loading projects and media, opening files, key commands and Split.
    // Only the newest load runs: a newer one or the tear-down cancels it.
    ostrel::LatestWork loads_{tasks_};
    // The load that set `loadingProject`; only it clears the flag.
    std::optional<ostrel::Generation::Ticket> loadingOwner_;
    ostrel::LatestWork::Ticket beginLoad();
    void releaseLoading(ostrel::Generation::Ticket generation);
    void cancelLoads();
    void couldntOpen(const Path& url, const std::string& reason);
    ostrel::Task<> projectLoadTask(ostrel::LatestWork::Ticket load, ostrel::ProjectFile file, ostrel::Footage footage,
                                   OptionalPath from, bool recovered, bool unsaved);
    bool projectFootageLoaded(const ostrel::ProjectFile& file, const ostrel::Footage& footage,
                              std::optional<double> firstClipDuration, const OptionalPath& from, bool recovered);
    void projectLoadFailed(const ostrel::ProjectFile& file, const ostrel::Footage& footage, const OptionalPath& from);
    void projectSettled(ostrel::Generation::Ticket generation, bool recovered, bool unsaved);
    ostrel::Task<> mediaLoadTask(ostrel::LatestWork::Ticket load, Path url);
    // Reads the status-bar island of the footage shown now.
    ostrel::Task<> islandTask(ostrel::CancelToken token);
    void settleIsland(const ostrel::Footage& read, IslandBox box);
    void mediaLoaded(const Path& url);
    void resetForMedia(const Path& url);
};

#undef NIMBALO_HOOKED

}  // namespace nimbalo
