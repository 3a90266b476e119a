// Putting a saved project into the window, and what every load shares: only
// the newest load runs (a newer one cancels the older at its wait), the
// loading flag that only its own load clears, and the one report of a failed
// open.
#include "NimbaloApp/editing/loading/Loading.h"

#include <QLoggingCategory>

#include <charconv>
#include <cmath>
#include <string>

#include "NimbaloApp/editing/pictures/Pictures.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AgentStepState.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "NimbaloApp/model/Prompter.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/platform/FileTypes.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/project/ProjectFileRanges.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace {

constexpr double kSettleAfterLoad = 0.7;  // the load's own restore settles before the history starts
constexpr double kDefaultStillDuration = 6;

// The length of a clip's file; none when it cannot be read.
std::optional<double> clipFileDuration(const std::filesystem::path& file) {
    auto facts = ostrel::MovieFacts::load(file);
    if (!facts.ok()) return std::nullopt;
    return facts->duration;
}

// The file keeps 32-bit components: each comes back as the shortest decimal
// that the file stores alike, which is the value a look, a brand kit or a
// script gave (0.05 rather than 0.0500000007), so a project reopens equal.
double loadedComponent(float v) {
    if (!std::isfinite(v)) return v;
    const std::string text = ostrel::NumText::shortest(v);
    double out = v;
    std::from_chars(text.data(), text.data() + text.size(), out);  // the locale's decimal point aside
    return out;
}

ModelColor loadedColor(const ostrel::Rgb& c) {
    return ModelColor{loadedComponent(c.r), loadedComponent(c.g), loadedComponent(c.b), 1};
}

void showProjectLookFirst(AppModel& m, const ostrel::ProjectFile& file) {
    // The preview takes the project's look before its recording, so that the
    // first picture it shows is in that look, never the default one. The
    // shape and the motion go to the preview alone: in the model they would
    // refit the titles and replay the motion before anything loaded.
    m.push().setAspect(file.aspect);
    m.push().setMotion(file.motion);
    m.setBackgroundMode(file.backgroundMode);
    m.setColor1(loadedColor(file.color1));
    m.setColor2(loadedColor(file.color2));
    m.setBackgroundImage(file.backgroundImage);
    m.setBackgroundVideo(file.backgroundVideo);
    m.setEnvironmentImage(file.environmentImage);
    m.setScene(file.scene);
    m.setStyle(file.style);
}

// The recording's length as the model will take it, where it is known
// before the preview has loaded: a lone picture's is its hold, known later.
std::optional<double> knownLength(const ostrel::Footage& footage, std::optional<double> firstClip) {
    if (footage.clips.size() == 1 && ostrel::FileTypes::isPicture(footage.clips.front().url)) return std::nullopt;
    const double length = footage.clips.size() == 1 ? firstClip.value_or(footage.duration()) : footage.duration();
    if (!(length > 0)) return std::nullopt;
    return length;
}

// The window stays until its alert is read: closing it first would take the
// alert, and the only word of why the file didn't open, with it.
ostrel::Task<> reportFailedOpen(AppModel& model, DocumentPort* document, AlertQuestion question) {
    if (Prompter* prompter = model.prompter()) co_await prompter->alerted(std::move(question), model.tasks().token());
    if (document) document->openFailed();
}

}  // namespace

Loading::Loading(AppModel& model, Pictures& pictures, PausesAndBeats& timing, Scans& scans)
    : model_(model), pictures_(pictures), timing_(timing), scans_(scans), loads_(model.tasks()) {
    model_.onTearDown([this] {
        cancelLoads();
        setAgentStepCheck(model_, {});
    });
    // An agent's change holds to the ranges the project reader keeps: what
    // it stores then comes back from the file as it was sent.
    setAgentStepCheck(model_, [this]() -> std::vector<std::string> {
        std::optional<ostrel::ProjectFile> file = projectFile(std::nullopt);
        if (!file) return {};
        return ostrel::ProjectFileRanges::bringIntoRange(*file, std::nullopt);
    });
}

void Loading::missingPorts(std::vector<std::string>& out) const {
    if (!ports_.document) out.emplace_back("ports.document");
}

// ---- what every load shares

ostrel::LatestWork::Ticket Loading::beginLoad() {
    // An older load stops at its wait; the flag it held goes with it, or it
    // would stay set and hide the user's edits.
    if (loadingOwner_) {
        loadingOwner_.reset();
        model_.setLoadingProject(false);
    }
    return loads_.begin();
}

void Loading::releaseLoading(ostrel::Generation::Ticket generation) {
    if (loadingOwner_ != generation) return;
    loadingOwner_.reset();
    model_.setLoadingProject(false);
}

void Loading::cancelLoads() {
    loads_.cancel();
    loadingOwner_.reset();
    model_.setLoadingProject(false);
}

void Loading::couldntOpen(const Path& url, const std::string& reason) {
    qCCritical(documentLog, "couldn't open %s: %s", url.string().c_str(), reason.c_str());
    // A package folder may be named with a closing slash.
    const Path named = url.has_filename() ? url : url.parent_path();
    const std::string title = "Couldn't open \u201C" + named.filename().string() + "\u201D";
    // A scripted run's prompter writes the alert down, and the run ends on it.
    if (AppModel::harness()) {
        if (model_.prompter()) model_.prompter()->tell(title, reason);
        return;
    }
    AlertQuestion question{title, reason, {"OK"}};
    question.escape = 0;
    model_.tasks().keep(reportFailedOpen(model_, ports_.document, std::move(question)));
}

void Loading::resetExport() {
    if (exportReset_) exportReset_();
}

// ---- project load

void Loading::loadProject(const ostrel::ProjectFile& file, const ostrel::Footage& footage, const OptionalPath& from,
                          bool recovered, bool unsaved) {
    AppModel& m = model_;
    const ostrel::LatestWork::Ticket load = beginLoad();
    m.cancelActivity();
    m.setLoadingProject(true);
    loadingOwner_ = load.generation;
    m.setHasRecoveredChanges(false);

    scans_.resetForProject();
    m.clearAutoSteps();

    timing_.setPauses(std::nullopt);
    m.window().setDismissedSuggestions({});
    m.clearSelections();

    // Values no edit makes never reach the model: held to their ranges here,
    // and the cut to the recording once the task knows its length.
    ostrel::Footage inRange = footage;
    ostrel::ProjectFileRanges::bringIntoRange(inRange);
    ostrel::ProjectFile early = file;
    ostrel::ProjectFileRanges::bringIntoRange(early, std::nullopt);
    m.setFootage(inRange);
    resetExport();

    m.setVideoSummary({});
    m.window().setAddingTaps(false);
    m.setEdits(early.edits);
    showProjectLookFirst(m, early);
    if (loadNotes_) loadNotes_(file.notes.value_or(std::vector<ostrel::ProjectNote>{}));

    m.tasks().keep(projectLoadTask(load, file, inRange, from, recovered, unsaved));
}

ostrel::Task<> Loading::projectLoadTask(ostrel::LatestWork::Ticket load, ostrel::ProjectFile file,
                                        ostrel::Footage footage, OptionalPath from, bool recovered, bool unsaved) {
    const ostrel::CancelToken token = load.token;
    co_await ostrel::sleep(model_.scheduler(), token, 0);
    // Reading the files' lengths blocks, so it happens on a worker.
    struct Read {
        ostrel::Footage filled;
        std::optional<double> firstClip;
    };
    auto readLengths = [footage] {
        Read r{footage, std::nullopt};
        for (auto& clip : r.filled.clips)
            if (clip.duration <= 0) clip.duration = clipFileDuration(clip.url).value_or(0);
        if (r.filled.clips.size() == 1) r.firstClip = clipFileDuration(r.filled.clips.front().url);
        return r;
    };
    const Read read = co_await ostrel::onWorker(model_.workers(), token, readLengths);
    const ostrel::Footage& filled = read.filled;
    const std::vector<std::string> outOfRange =
        ostrel::ProjectFileRanges::bringIntoRange(file, knownLength(filled, read.firstClip));
    model_.setFootage(filled);
    model_.push().setStillDuration(file.stillDuration.value_or(kDefaultStillDuration));
    if (filled.clips.empty()) {
        // Nothing to play: the same report as a recording that can't be read.
        projectLoadFailed(file, filled, from);
        co_return;
    }
    const bool loaded = co_await model_.push().loadFootage(filled, file.edits, token);
    if (!loaded || !projectFootageLoaded(file, filled, read.firstClip, from, recovered)) {
        projectLoadFailed(file, filled, from);
        co_return;
    }
    co_await ostrel::sleep(model_.scheduler(), token, kSettleAfterLoad);
    projectSettled(load.generation, recovered, unsaved);
    if (!outOfRange.empty()) {
        const std::string notice = ostrel::ProjectFileRanges::notice(outOfRange);
        qCWarning(documentLog, "%s", notice.c_str());
        model_.notify(notice);
    }
}

// The stored form has rules of its own per field, so the mapping is by hand.
static_assert(kProjectFieldCount == 31, "read the new project field from the project file here");

bool Loading::projectFootageLoaded(const ostrel::ProjectFile& file, const ostrel::Footage& footage,
                                   std::optional<double> firstClipDuration, const OptionalPath& from, bool recovered) {
    AppModel& m = model_;
    ostrel::Footage shown = footage;
    if (shown.clips.size() == 1 && m.query().isStill()) {
        // A picture's file has no length: it shows for its hold, as when it
        // is loaded by itself.
        shown.clips.front().duration = m.query().primaryDuration();
        m.setFootage(shown);
        m.setSourceDuration(m.query().primaryDuration());
    } else if (shown.clips.size() == 1) {
        m.setSourceDuration(firstClipDuration.value_or(m.query().primaryDuration()));
    } else {
        m.setSourceDuration(shown.duration());
    }

    AppModel::Snapshot s;
    s.clips = shown.clips;
    s.motion = file.motion;
    s.aspect = file.aspect;
    s.backgroundMode = file.backgroundMode;
    s.color1 = loadedColor(file.color1);
    s.color2 = loadedColor(file.color2);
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
    const bool toEnd = file.trimEnd >= m.query().duration() - 0.01;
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
    if (file.offLanes) s.offLanes = AppModel::Lanes(file.offLanes->begin(), file.offLanes->end());
    s.environmentImage = file.environmentImage;
    s.scene = file.scene;
    // The reader lets no such number through; refuse rather than half-load.
    if (!m.restore(s)) return false;

    m.setLockedLanes(file.lockedLanes ? AppModel::Lanes(file.lockedLanes->begin(), file.lockedLanes->end())
                                      : AppModel::Lanes{});
    m.setLockedDeviceTracks(file.lockedDeviceTracks
                                ? AppModel::Ids(file.lockedDeviceTracks->begin(), file.lockedDeviceTracks->end())
                                : AppModel::Ids{});

    m.push().setTouches(m.editedTouches());
    m.push().setTrim(file.trimStart, file.trimEnd);
    m.transport().seek(file.trimStart);

    m.setProjectURL(from);
    if (from && !recovered) m.noteRecent(*from);
    return true;
}

void Loading::projectSettled(ostrel::Generation::Ticket generation, bool recovered, bool unsaved) {
    AppModel& m = model_;
    m.resetHistory();
    if (recovered) {
        m.setSavedSnapshot(std::nullopt);
    } else {
        m.setSavedSnapshot(m.snapshot());
    }
    m.setHasRecoveredChanges(recovered || unsaved);
    m.updateSummary();
    pictures_.refreshThumbnails();
    releaseLoading(generation);
    if (ports_.document) ports_.document->projectLoaded();
    if (m.query().reduceMotion()) {
        m.transport().showSettled();
    } else {
        m.transport().play();
    }
}

void Loading::projectLoadFailed(const ostrel::ProjectFile& file, const ostrel::Footage& footage,
                                const OptionalPath& from) {
    (void)file;
    AppModel& m = model_;
    // Another footage by now: this load is over without a word.
    if (!footage.clips.empty() && !m.sameFootage(footage)) return;
    loadingOwner_.reset();
    m.setLoadingProject(false);
    m.setFootage(std::nullopt);
    m.setProjectURL(std::nullopt);
    m.setSavedSnapshot(std::nullopt);
    m.resetHistory();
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
