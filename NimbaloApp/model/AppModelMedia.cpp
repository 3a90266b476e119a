// Making one movie or picture the whole footage of the window: the reset that
// keeps only the look, the device fitted to the recording's pixel size, the
// side information a just-stopped recording left for it, the tap scan and
// the status-bar island; and handing a new cut to the preview.
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/DeviceSizeInfo.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace {

constexpr double kStillDuration = 6;

const char* const kMissingFile = "The file isn't there any more. It may have been moved, renamed or deleted.";
const char* const kUnreadableFile =
    "It isn't a video or picture Trevanta can read, or the file is damaged. Try a MOV or MP4 screen recording, or a "
    "PNG, JPEG or HEIC screenshot.";

}  // namespace

void AppModel::loadMedia(const Path& url) {
    std::error_code ec;
    if (!std::filesystem::exists(url, ec)) {
        if (appWide_) appWide_->forgetRecent(url);
        couldntOpen(url, kMissingFile);
        return;
    }
    qCInfo(documentLog, "load media %s", url.filename().string().c_str());
    const ostrel::LatestWork::Ticket load = beginLoad();
    cancelActivity();
    resetForMedia(url);
    tasks_.keep(mediaLoadTask(load, url));
}

ostrel::Task<> AppModel::mediaLoadTask(ostrel::LatestWork::Ticket load, Path url) {
    const ostrel::CancelToken token = load.token;
    co_await ostrel::sleep(*scheduler_, token, 0);
    auto loadingStart = [&](std::function<void(bool)> answer) { preview_->loadFile(url, std::move(answer)); };
    const bool loaded = co_await ostrel::answered<bool>(token, loadingStart);
    const auto& f = footage();
    // Another file may have taken the window since, outside any load.
    if (!f || f->first() != url) co_return;
    if (!loaded) {
        setFootage(std::nullopt);
        resetHistory();
        couldntOpen(url, kUnreadableFile);
        co_return;
    }
    mediaLoaded(url);
    co_await islandTask(token);
}

void AppModel::resetForMedia(const Path& url) {
    setHasRecoveredChanges(false);
    setProjectURL(std::nullopt);
    setSavedSnapshot(std::nullopt);
    if (window().mode() != AppMode::style) window().setMode(AppMode::style);
    window().setDismissedSuggestions({});
    if (directsOnOpen) {
        directsAfterScan = *directsOnOpen;
    } else {
        directsAfterScan = defaults_ ? defaults_->boolOrTrue("firstPassOnOpen") : true;
    }
    dismissDirectedSummary();
    firstPassStep.reset();
    autoSteps.clear();
    setFootage(ostrel::Footage::single(url, 0));
    setExportURL(std::nullopt);
    if (!std::holds_alternative<ExportState::Running>(exportState().value)) setExportState(ExportState{});
    setVideoSummary({});
    setTouches(ostrel::TouchSet{});
    setPauses(std::nullopt);
    setEdits(std::nullopt);
    setCensors({});
    setTitles({});
    setCallouts({});
    setCaptions(ostrel::CaptionTrack{});
    setCaptionStatus({});
    setShots({});
    setAudio(ostrel::AudioSettings{});
    setCards(ostrel::CardSettings{});
    setCrop(ostrel::CropSettings{});
    setExtraTracks({});
    setPrimaryPlacement(ostrel::PrimaryPlacement{});
    setPrimaryVisibleEnd(std::nullopt);
    setRotationMarkers({});
    setFoldMarkers({});
    setOuterVideo(std::nullopt);
    setOuterVideoOffset(0);
    setActiveLayout(std::nullopt);
    setOffLanes({});
    setLockedLanes({});
    setLockedDeviceTracks({});
    clearSelections();
    setTapStatus({});
    setPrivacyStatus({});
    window().setAddingTaps(false);
    preview_->setStillDuration(kStillDuration);
}

void AppModel::mediaLoaded(const Path& url) {
    noteRecent(url);
    setSourceDuration(preview_->primaryDuration());
    setFootage(ostrel::Footage::single(url, sourceDuration()));
    const double w = preview_->videoSize().width;
    const double h = preview_->videoSize().height;

    // Each change of the look is its own assignment, so each one is pushed.
    ostrel::Style st = style();
    st.deviceSize = ostrel::DeviceSizes::matching(w, h);
    setStyle(st);

    if (ostrel::DeviceSizes::isDuoOuter(w, h)) {
        st = style();
        st.foldcast = ostrel::Foldcast::closed;
        st.duoFoldDeg = 0;
        setStyle(st);
    } else if (ostrel::isDuoInner(w, h)) {
        st = style();
        st.foldcast = ostrel::Foldcast::open;
        st.duoFoldDeg = 180;
        setStyle(st);
    }

    if (auto outer = recordedDuoOuter().extract(url)) {
        st = style();
        st.deviceSize = ostrel::DeviceSize::duo;
        setStyle(st);
        setOuterVideo(outer.mapped());
    }

    if (auto folds = recordedDuoFolds().extract(url); folds && !folds.mapped().empty()) {
        std::vector<ostrel::DeviceFold> markers = std::move(folds.mapped());
        st = style();
        st.deviceSize = ostrel::DeviceSize::duo;
        setStyle(st);
        if (markers.front().at <= 0) {
            st = style();
            st.foldcast = markers.front().ruvi;
            st.duoFoldDeg = markers.front().foldDeg;
            setStyle(st);
            markers.erase(markers.begin());
        }
        setFoldMarkers(markers);
    }

    const bool computer = ostrel::isComputerScreen(w, h);
    bool screenOnly = false;
    if (recordedWindows().count(url)) {
        screenOnly = true;
    } else if (computer) {
        screenOnly = !ostrel::isWholeScreen(w, h);
    }
    if (computer) {
        st = style();
        st.deviceSize = ostrel::DeviceSize::laptop;
        setStyle(st);
    }
    st = style();
    st.screenOnly = screenOnly;
    setStyle(st);

    pickBezel();

    if (lookFromComputer && *lookFromComputer != computer) {
        setAspect(ostrel::OutputAspect::landscape);
        st = style();
        st.deviceScale = 0.9f;
        st.deviceX = 0;
        st.deviceY = 0;
        st.deviceYawDeg = 0;
        st.devicePitchDeg = 0;
        st.deviceRollDeg = 0;
        setStyle(st);
    }
    lookFromComputer.reset();

    qCInfo(documentLog, "device for %ld\u00D7%ld: %s", long(std::lround(w)), long(std::lround(h)),
           style().screenOnly ? "screen only" : "device");
    resetHistory();
    if (!preview_->isStill()) detectTaps(false);
    updateSummary();
    refreshThumbnails();
    if (ports.document) ports.document->projectLoaded();
}

void AppModel::detectTaps(bool amendStep) {
    const auto& f = footage();
    if (!f || f->clips.empty() || preview_->isStill()) return;
    setDetectingTaps(true);
    setTapStatus({});
    showTapActivity(ActivityRecord{"Looking for taps", std::nullopt});
    startTapScan(*f, amendStep);
}

void AppModel::findRecordedIsland() { tasks_.keep(islandTask(tasks_.token())); }

ostrel::Task<> AppModel::islandTask(ostrel::CancelToken token) {
    const auto& f = footage();
    if (!f) co_return;
    const ostrel::Footage read = *f;
    const double w = preview_->videoSize().width;
    const double h = preview_->videoSize().height;
    const double d = preview_->duration();
    const bool phone = h > 0 && w / h >= 0.43 && w / h <= 0.49;
    co_await ostrel::sleep(*scheduler_, token, 0);
    if (!phone) {
        settleIsland(read, IslandBox{});
        co_return;
    }
    auto readingStart = [&](std::function<void(std::vector<PreviewPort::Picture>)> answer) {
        preview_->videoFrames({d * 0.1, d * 0.5, d * 0.9}, 800, std::move(answer));
    };
    const std::vector<PreviewPort::Picture> pictures =
        co_await ostrel::answered<std::vector<PreviewPort::Picture>>(token, readingStart);
    std::vector<IslandBox> found;
    for (const auto& picture : pictures) {
        if (!picture || !ports.islands) continue;
        if (auto box = ports.islands->find(*picture)) found.push_back(*box);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const IslandBox& a, const IslandBox& b) { return a.width < b.width; });
    settleIsland(read, found.size() >= 2 ? found[found.size() / 2] : IslandBox{});
}

// Sets the three fields, one assignment each, when the window still shows
// the footage read.
void AppModel::settleIsland(const ostrel::Footage& read, IslandBox box) {
    if (!sameFootage(read)) return;
    const ostrel::Style now = style();
    if (now.islandWidth == float(box.width) && now.islandHeight == float(box.height) && now.islandY == float(box.y))
        return;
    ostrel::Style st = style();
    st.islandWidth = float(box.width);
    setStyle(st);
    st = style();
    st.islandHeight = float(box.height);
    setStyle(st);
    st = style();
    st.islandY = float(box.y);
    setStyle(st);
}

void AppModel::takeLook(AppModel& other) {
    const auto& f = other.footage();
    if (!f || f->clips.empty()) {
        lookFromComputer.reset();
    } else {
        const ostrel::Size size = other.preview().videoSize();
        lookFromComputer = ostrel::isComputerScreen(size.width, size.height);
    }
    setMotion(other.motion());
    setAspect(other.aspect());
    setBackgroundMode(other.backgroundMode());
    setColor1(other.color1());
    setColor2(other.color2());
    setBackgroundImage(other.backgroundImage());
    setBackgroundVideo(other.backgroundVideo());
    setStyle(other.style());
    setEnvironmentImage(other.environmentImage());
    setScene(other.scene());
}

std::vector<double> AppModel::tapTimes() const {
    std::vector<double> out;
    for (const auto& track : editedTouches().tracks)
        out.push_back(track.points.empty() ? 0.0 : double(track.points.front().t));
    return out;
}

std::optional<TaskHandle> AppModel::reload(const ostrel::EditList& list, std::function<void()> done) {
    const bool hasFootage = footage().has_value();
    TaskHandle handle = TaskHandle::make();
    reloadCut(list, [this, handle, hasFootage, done = std::move(done)] {
        if (!hasFootage || handle.isCancelled()) return;
        preview_->setTouches(editedTouches());
        preview_->setCensors(ostrel::censorRegions(censors(), edits()));
        updateSummary();
        if (done) done();
    });
    if (!hasFootage) return std::nullopt;
    return handle;
}

void AppModel::applyEdits(const ostrel::EditList& list, std::function<void()> done) {
    checkpoint();
    ripple(workingEdits(), list);
    if (!reload(list, done) && done) done();
}

}  // namespace nimbalo
