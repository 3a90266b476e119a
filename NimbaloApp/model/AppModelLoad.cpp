// Putting a saved project into the window, and what every load shares: only
// the newest load runs (a newer one cancels the older at its wait), the
// loading flag that only its own load clears, and the one report of a failed
// open.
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

ostrel::LatestWork::Ticket AppModel::beginLoad() {
    // An older load stops at its wait; the flag it held goes with it, or it
    // would stay set and hide the user's edits.
    if (loadingOwner_) {
        loadingOwner_.reset();
        loadingProject = false;
    }
    return loads_.begin();
}

void AppModel::releaseLoading(ostrel::Generation::Ticket generation) {
    if (loadingOwner_ != generation) return;
    loadingOwner_.reset();
    loadingProject = false;
}

void AppModel::cancelLoads() {
    loads_.cancel();
    loadingOwner_.reset();
    loadingProject = false;
}

void AppModel::couldntOpen(const Path& url, const std::string& reason) {
    qCCritical(documentLog, "couldn't open %s: %s", url.string().c_str(), reason.c_str());
    if (harness()) return;
    // A package folder may be named with a closing slash.
    const Path named = url.has_filename() ? url : url.parent_path();
    if (prompter) prompter->tell("Couldn't open \u201C" + named.filename().string() + "\u201D", reason);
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
    const ostrel::LatestWork::Ticket load = beginLoad();
    cancelActivity();
    loadingProject = true;
    loadingOwner_ = load.generation;
    setHasRecoveredChanges(false);

    dismissDirectedSummary();
    firstPassStep.reset();
    autoSteps.clear();
    directsAfterScan = false;

    setPauses(std::nullopt);
    window().setDismissedSuggestions({});
    clearSelections();

    setFootage(footage);
    setExportURL(std::nullopt);
    if (!std::holds_alternative<ExportState::Running>(exportState().value)) setExportState(ExportState{});

    setTapStatus({});
    setPrivacyStatus({});
    setVideoSummary({});
    window().setAddingTaps(false);
    setEdits(file.edits);

    tasks_.keep(projectLoadTask(load, file, footage, from, recovered, unsaved));
}

ostrel::Task<> AppModel::projectLoadTask(ostrel::LatestWork::Ticket load, ostrel::ProjectFile file,
                                         ostrel::Footage footage, OptionalPath from, bool recovered, bool unsaved) {
    const ostrel::CancelToken token = load.token;
    co_await ostrel::sleep(*scheduler_, token, 0);
    // Reading the files' lengths blocks, so it happens on a worker.
    struct Read {
        ostrel::Footage filled;
        std::optional<double> firstClip;
    };
    auto readLengths = [footage] {
        Read r{footage, std::nullopt};
        for (auto& clip : r.filled.clips)
            if (clip.duration <= 0) clip.duration = fileDuration(clip.url).value_or(0);
        if (r.filled.clips.size() == 1) r.firstClip = fileDuration(r.filled.clips.front().url);
        return r;
    };
    const Read read = co_await ostrel::onWorker(workers(), token, readLengths);
    const ostrel::Footage& filled = read.filled;
    setFootage(filled);
    preview_->setStillDuration(file.stillDuration.value_or(kDefaultStillDuration));
    if (filled.clips.empty()) {
        // Nothing to play: the same report as a recording that can't be read.
        projectLoadFailed(file, filled, from);
        co_return;
    }
    auto loadingStart = [&](std::function<void(bool)> answer) {
        preview_->loadFootage(filled, file.edits, std::move(answer));
    };
    const bool loaded = co_await ostrel::answered<bool>(token, loadingStart);
    if (!loaded || !projectFootageLoaded(file, filled, read.firstClip, from, recovered)) {
        projectLoadFailed(file, filled, from);
        co_return;
    }
    co_await ostrel::sleep(*scheduler_, token, kSettleAfterLoad);
    projectSettled(load.generation, recovered, unsaved);
}

// The stored form has rules of its own per field, so the mapping is by hand.
static_assert(kProjectFieldCount == 31, "read the new project field from the project file here");

bool AppModel::projectFootageLoaded(const ostrel::ProjectFile& file, const ostrel::Footage& footage,
                                    std::optional<double> firstClipDuration, const OptionalPath& from, bool recovered) {
    if (footage.clips.size() == 1) {
        setSourceDuration(firstClipDuration.value_or(preview_->primaryDuration()));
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
    // The reader lets no such number through; refuse rather than half-load.
    if (!restore(s)) return false;

    setLockedLanes(file.lockedLanes ? Lanes(file.lockedLanes->begin(), file.lockedLanes->end()) : Lanes{});
    setLockedDeviceTracks(file.lockedDeviceTracks
                              ? Ids(file.lockedDeviceTracks->begin(), file.lockedDeviceTracks->end())
                              : Ids{});

    preview_->setTouches(editedTouches());
    preview_->setTrim(file.trimStart, file.trimEnd);
    preview_->seek(file.trimStart);

    setProjectURL(from);
    if (from && !recovered) noteRecent(*from);
    return true;
}

void AppModel::projectSettled(ostrel::Generation::Ticket generation, bool recovered, bool unsaved) {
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
