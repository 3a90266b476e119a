// Putting a saved project into the window, and what every load shares: the
// generation that makes an older load stop after each wait, the loading flag
// that only its own load clears, and the one report of a failed open.
#include <QLoggingCategory>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/media/MovieFacts.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace {

constexpr double kSettleAfterLoad = 0.7;  // the load's own restore settles before the history starts
constexpr double kDefaultStillDuration = 6;

// The length of a clip's file; none when it cannot be read.
std::optional<double> fileDuration(const std::filesystem::path& file) {
    auto facts = ostrel::MovieFacts::load(file);
    if (!facts.ok()) return std::nullopt;
    return facts->duration;
}

ModelColor modelColor(const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; }

}  // namespace

// ---- what every load shares

int64_t AppModel::beginLoad() {
    loadGeneration_ += 1;
    // An older load's tasks stop at their next wait; the flag it held goes
    // with it, or it would stay set and hide the user's edits.
    if (loadingOwner_) {
        loadingOwner_.reset();
        loadingProject = false;
    }
    for (auto& task : loadTasks_) task.cancel();
    loadTasks_.clear();
    return loadGeneration_;
}

bool AppModel::loadIsCurrent(int64_t generation, const std::weak_ptr<bool>& alive) const {
    return !alive.expired() && generation == loadGeneration_;
}

void AppModel::releaseLoading(int64_t generation) {
    if (loadingOwner_ != generation) return;
    loadingOwner_.reset();
    loadingProject = false;
}

void AppModel::cancelLoads() {
    // A load finishing after tear-down finds its generation gone.
    loadGeneration_ += 1;
    for (auto& task : loadTasks_) task.cancel();
    loadTasks_.clear();
    loadingOwner_.reset();
    loadingProject = false;
}

void AppModel::couldntOpen(const Path& url, const std::string& reason) {
    qCCritical(documentLog, "couldn't open %s: %s", url.string().c_str(), reason.c_str());
    if (harness()) return;
    if (ports.alerter) ports.alerter->alert("Couldn't open \u201C" + url.filename().string() + "\u201D", reason);
    if (ports.document) ports.document->openFailed();
}

void AppModel::dismissDirectedSummary() {
    if (directedSummaryTask) directedSummaryTask->cancel();
    setDirectedSummary(std::nullopt);
    directedState.reset();
    setPolishIssues(std::nullopt);
    setSummaryUndoable(true);
    setSummaryUndoHelp(std::nullopt);
}

// ---- project load

void AppModel::loadProject(const ostrel::ProjectFile& file, const ostrel::Footage& footage, const OptionalPath& from,
                           bool recovered, bool unsaved) {
    const int64_t generation = beginLoad();
    cancelActivity();
    loadingProject = true;
    loadingOwner_ = generation;
    setHasRecoveredChanges(false);

    dismissDirectedSummary();
    firstPassStep.reset();
    autoSteps.clear();
    directsAfterScan = false;

    setDismissedSuggestions({});
    clearSelections();

    setFootage(footage);
    setExportURL(std::nullopt);
    if (!std::holds_alternative<ExportState::Running>(exportState().value)) setExportState(ExportState{});

    setTapStatus({});
    setPrivacyStatus({});
    setVideoSummary({});
    setAddingTaps(false);
    setEdits(file.edits);

    std::weak_ptr<bool> alive = alive_;
    loadTasks_.push_back(scheduler_->after(0, [=, this] {
        if (!loadIsCurrent(generation, alive)) return;
        ostrel::Footage filled = footage;
        for (auto& clip : filled.clips)
            if (clip.duration <= 0) clip.duration = fileDuration(clip.url).value_or(0);
        setFootage(filled);
        preview_->setStillDuration(file.stillDuration.value_or(kDefaultStillDuration));
        if (filled.clips.empty()) {
            // Nothing to play: the same report as a recording that can't be read.
            projectLoadFailed(file, filled, from);
            return;
        }
        preview_->loadFootage(filled, file.edits, [=, this](bool loaded) {
            if (!loadIsCurrent(generation, alive)) return;
            if (loaded) {
                projectFootageLoaded(generation, file, filled, from, recovered, unsaved);
            } else {
                projectLoadFailed(file, filled, from);
            }
        });
    }));
}

void AppModel::projectFootageLoaded(int64_t generation, const ostrel::ProjectFile& file,
                                    const ostrel::Footage& footage, const OptionalPath& from, bool recovered,
                                    bool unsaved) {
    if (footage.clips.size() == 1) {
        setSourceDuration(fileDuration(footage.clips.front().url).value_or(preview_->primaryDuration()));
    } else {
        setSourceDuration(footage.duration());
    }

    Snapshot s;
    s.clips = footage.clips;
    s.motion = file.motion;
    s.aspect = file.aspect;
    s.backgroundMode = file.backgroundMode;
    s.color1 = modelColor(file.color1);
    s.color2 = modelColor(file.color2);
    s.backgroundImage = file.backgroundImage;
    s.backgroundVideo = file.backgroundVideo;
    s.style = file.style;
    s.audio = file.audio;
    s.titles = file.titles;
    s.cards = file.cards;
    s.shots = file.shots;
    s.crop = file.crop;
    s.censors = file.censors;
    s.touches = file.touches;
    s.edits = file.edits;
    const bool toEnd = file.trimEnd >= preview_->duration() - 0.01;
    s.trim = Trim{file.trimStart, toEnd ? std::nullopt : std::optional<double>(file.trimEnd)};
    s.extraTracks = file.extraTracks.value_or(std::vector<ostrel::DeviceTrack>{});
    s.primaryPlacement = file.primaryPlacement.value_or(ostrel::PrimaryPlacement{});
    s.primaryVisibleEnd = file.primaryVisibleEnd;
    s.rotationMarkers = file.rotationMarkers.value_or(std::vector<ostrel::DeviceRotation>{});
    s.foldMarkers = file.foldMarkers.value_or(std::vector<ostrel::DeviceFold>{});
    s.outerVideo = file.outerVideo;
    s.outerVideoOffset = file.outerVideoOffset.value_or(0);
    s.captions = file.captions.value_or(ostrel::CaptionTrack{});
    s.callouts = file.callouts.value_or(std::vector<ostrel::Callout>{});
    if (file.offLanes) s.offLanes = Lanes(file.offLanes->begin(), file.offLanes->end());
    s.environmentImage = file.environmentImage;
    s.scene = file.scene;
    if (!restore(s)) {
        // The reader lets no such number through; refuse rather than half-load.
        projectLoadFailed(file, footage, from);
        return;
    }

    setLockedLanes(file.lockedLanes ? Lanes(file.lockedLanes->begin(), file.lockedLanes->end()) : Lanes{});
    setLockedDeviceTracks(file.lockedDeviceTracks
                              ? Ids(file.lockedDeviceTracks->begin(), file.lockedDeviceTracks->end())
                              : Ids{});

    preview_->setTouches(editedTouches());
    preview_->setTrim(file.trimStart, file.trimEnd);
    preview_->seek(file.trimStart);

    setProjectURL(from);
    if (from && !recovered) noteRecent(*from);

    std::weak_ptr<bool> alive = alive_;
    loadTasks_.push_back(scheduler_->after(kSettleAfterLoad, [=, this] {
        if (!loadIsCurrent(generation, alive)) return;
        projectSettled(generation, recovered, unsaved);
    }));
}

void AppModel::projectSettled(int64_t generation, bool recovered, bool unsaved) {
    resetHistory();
    if (recovered) {
        setSavedSnapshot(std::nullopt);
    } else {
        setSavedSnapshot(snapshot());
    }
    setHasRecoveredChanges(recovered || unsaved);
    updateSummary();
    refreshThumbnails();
    releaseLoading(generation);
    if (ports.document) ports.document->projectLoaded();
    if (preview_->reduceMotion()) {
        preview_->showSettled();
    } else {
        preview_->play();
    }
}

void AppModel::projectLoadFailed(const ostrel::ProjectFile& file, const ostrel::Footage& footage,
                                 const OptionalPath& from) {
    (void)file;
    // Another footage by now: this load is over without a word.
    if (!footage.clips.empty() && !sameFootage(footage)) return;
    loadingOwner_.reset();
    loadingProject = false;
    setFootage(std::nullopt);
    setProjectURL(std::nullopt);
    setSavedSnapshot(std::nullopt);
    resetHistory();
    const Path firstClip = footage.first().value_or(Path{});
    const Path url = from.value_or(firstClip);
    const std::string reason =
        FileAccess::sandboxed()
            ? "Trevanta can't read the recording it uses (" + firstClip.string() +
                  "). If it is still there, open the recording itself once with File > Open, then open the project "
                  "again."
            : "The recording it uses can't be read. It may be damaged, or no longer a video or picture.";
    couldntOpen(url, reason);
}

}  // namespace nimbalo
