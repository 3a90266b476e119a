// Making one movie or picture the whole footage of the window: the reset that
// keeps only the look, the device fitted to the recording's pixel size, the
// side information a just-stopped recording left for it, the tap scan and
// the status-bar island; and the look a new window takes from the last one.
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/editing/pictures/Pictures.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/OpenReasons.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/DeviceSizeInfo.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace {

constexpr double kMediaStillDuration = 6;

}  // namespace

void Loading::loadMedia(const Path& url) {
    std::error_code ec;
    if (!std::filesystem::exists(url, ec)) {
        // A recent file went away; a name never opened here is called what it is.
        bool known = false;
        if (AppWide* appWide = model_.appWide()) {
            const auto& recent = appWide->recentFiles();
            known = std::find(recent.begin(), recent.end(), url) != recent.end();
            appWide->forgetRecent(url);
        }
        couldntOpen(url, OpenReasons::missing(url, known));
        return;
    }
    qCInfo(documentLog, "load media %s", url.filename().string().c_str());
    const ostrel::LatestWork::Ticket load = beginLoad();
    model_.cancelActivity();
    // A recording is loading too: the window takes no agent's change until it shows.
    model_.setLoadingProject(true);
    loadingOwner_ = load.generation;
    resetForMedia(url);
    model_.tasks().keep(mediaLoadTask(load, url));
}

ostrel::Task<> Loading::mediaLoadTask(ostrel::LatestWork::Ticket load, Path url) {
    const ostrel::CancelToken token = load.token;
    co_await ostrel::sleep(model_.scheduler(), token, 0);
    const bool loaded = co_await model_.push().loadFile(url, token);
    const auto ended = [this, generation = load.generation] { releaseLoading(generation); };
    const auto& f = model_.footage();
    // Another file may have taken the window since, outside any load.
    if (!f || f->first() != url) co_return ended();
    if (!loaded) {
        model_.setFootage(std::nullopt);
        model_.resetHistory();
        ended();
        // The preview's own reason when it refused the file (too short, no picture size).
        couldntOpen(url, OpenReasons::reasonIn(model_.query().error(), url).value_or(OpenReasons::unreadable()));
        co_return;
    }
    mediaLoaded(url);
    try {
        co_await scans_.islandTask(token);
    } catch (...) {
        ended();
        throw;
    }
    ended();
}

void Loading::resetForMedia(const Path& url) {
    AppModel& m = model_;
    m.setHasRecoveredChanges(false);
    m.setProjectURL(std::nullopt);
    m.setSavedSnapshot(std::nullopt);
    if (m.window().mode() != AppMode::style) m.window().setMode(AppMode::style);
    m.window().setDismissedSuggestions({});
    scans_.resetForMedia();
    m.clearAutoSteps();
    m.setFootage(ostrel::Footage::single(url, 0));
    resetExport();
    m.setVideoSummary({});
    m.setTouches(ostrel::TouchSet{});
    timing_.setPauses(std::nullopt);
    m.setEdits(std::nullopt);
    m.setCensors({});
    m.setTitles({});
    m.setCallouts({});
    m.setCaptions(ostrel::CaptionTrack{});
    m.setCaptionStatus({});
    m.setShots({});
    m.setAudio(ostrel::AudioSettings{});
    m.setCards(ostrel::CardSettings{});
    m.setCrop(ostrel::CropSettings{});
    m.setExtraTracks({});
    m.setPrimaryPlacement(ostrel::PrimaryPlacement{});
    m.setPrimaryVisibleEnd(std::nullopt);
    m.setRotationMarkers({});
    m.setFoldMarkers({});
    m.setOuterVideo(std::nullopt);
    m.setOuterVideoOffset(0);
    m.setActiveLayout(std::nullopt);
    m.setOffLanes({});
    m.setLockedLanes({});
    m.setLockedDeviceTracks({});
    m.clearSelections();
    m.window().setAddingTaps(false);
    m.push().setStillDuration(kMediaStillDuration);
}

void Loading::mediaLoaded(const Path& url) {
    AppModel& m = model_;
    const ostrel::PreviewQuery& preview = m.query();
    m.noteRecent(url);
    m.setSourceDuration(preview.primaryDuration());
    m.setFootage(ostrel::Footage::single(url, m.sourceDuration()));
    const double w = preview.videoSize().width;
    const double h = preview.videoSize().height;

    // Each change of the look is its own assignment, so each one is pushed.
    ostrel::Style st = m.style();
    st.deviceSize = ostrel::DeviceSizes::matching(w, h);
    m.setStyle(st);

    if (ostrel::DeviceSizes::isDuoOuter(w, h)) {
        st = m.style();
        st.foldcast = ostrel::Foldcast::closed;
        st.duoFoldDeg = 0;
        m.setStyle(st);
    } else if (ostrel::isDuoInner(w, h)) {
        st = m.style();
        st.foldcast = ostrel::Foldcast::open;
        st.duoFoldDeg = 180;
        m.setStyle(st);
    }

    if (auto outer = AppModel::recordedDuoOuter().extract(url)) {
        st = m.style();
        st.deviceSize = ostrel::DeviceSize::duo;
        m.setStyle(st);
        m.setOuterVideo(outer.mapped());
    }

    if (auto folds = AppModel::recordedDuoFolds().extract(url); folds && !folds.mapped().empty()) {
        std::vector<ostrel::DeviceFold> markers = std::move(folds.mapped());
        st = m.style();
        st.deviceSize = ostrel::DeviceSize::duo;
        m.setStyle(st);
        if (markers.front().at <= 0) {
            st = m.style();
            st.foldcast = markers.front().ruvi;
            st.duoFoldDeg = markers.front().foldDeg;
            m.setStyle(st);
            markers.erase(markers.begin());
        }
        m.setFoldMarkers(markers);
    }

    const bool computer = ostrel::isComputerScreen(w, h);
    bool screenOnly = false;
    if (AppModel::recordedWindows().count(url)) {
        screenOnly = true;
    } else if (computer) {
        screenOnly = !ostrel::isWholeScreen(w, h);
    }
    if (computer) {
        st = m.style();
        st.deviceSize = ostrel::DeviceSize::laptop;
        m.setStyle(st);
    }
    st = m.style();
    st.screenOnly = screenOnly;
    m.setStyle(st);

    m.pickBezel();

    if (lookFromComputer_ && *lookFromComputer_ != computer) {
        m.setAspect(ostrel::OutputAspect::landscape);
        st = m.style();
        st.deviceScale = 0.9f;
        st.deviceX = 0;
        st.deviceY = 0;
        st.deviceYawDeg = 0;
        st.devicePitchDeg = 0;
        st.deviceRollDeg = 0;
        m.setStyle(st);
    }
    lookFromComputer_.reset();

    qCInfo(documentLog, "device for %ld\u00D7%ld: %s", long(std::lround(w)), long(std::lround(h)),
           m.style().screenOnly ? "screen only" : "device");
    m.resetHistory();
    if (!preview.isStill()) scans_.detectTaps(false);
    m.updateSummary();
    pictures_.refreshThumbnails();
    if (ports_.document) ports_.document->projectLoaded();
}

void Loading::takeLook(AppModel& other) {
    const auto& f = other.footage();
    if (!f || f->clips.empty()) {
        lookFromComputer_.reset();
    } else {
        const ostrel::Size size = other.query().videoSize();
        lookFromComputer_ = ostrel::isComputerScreen(size.width, size.height);
    }
    AppModel& m = model_;
    m.setMotion(other.motion());
    m.setAspect(other.aspect());
    m.setBackgroundMode(other.backgroundMode());
    m.setColor1(other.color1());
    m.setColor2(other.color2());
    m.setBackgroundImage(other.backgroundImage());
    m.setBackgroundVideo(other.backgroundVideo());
    m.setStyle(other.style());
    m.setEnvironmentImage(other.environmentImage());
    m.setScene(other.scene());
}

}  // namespace nimbalo
