// The polish passes over the camera and the device: tap targets or
// sections, the director once more when the camera needs it, brief and
// grazing zooms, a smaller device clear of the frame's edge, and the device
// turned toward titles its screen faces away from. Device trials are pushed
// to the preview only; the model's look changes once at most per pass.
#include <algorithm>
#include <array>

#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/TitleFixes.h"

namespace nimbalo {

using ostrel::TrackLane;

namespace {
constexpr std::array<float, 4> kPolishScales{0.96f, 0.92f, 0.88f, 0.85f};
constexpr float kPolishTurnStep = 10;
constexpr int kPolishTurnTries = 3;
constexpr double kPolishShotShortfall = 0.5;

bool polishSubset(const std::set<ostrel::Uuid>& a, const std::set<ostrel::Uuid>& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

size_t polishEdgeRanges(const Polish::Samples& samples) { return ostrel::Review::deviceAtEdge(samples, {}).size(); }
}  // namespace

ostrel::Task<> Polish::cameraPasses(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    if (!laneLocked(m, TrackLane::camera)) {
        // Tap targets when some touch has none yet (the sections come with them), else the sections.
        const bool needTargets = (ports.tapTargetCount ? ports.tapTargetCount() : 0) < m.touches().tracks.size();
        const auto& find = needTargets ? ports.findTapTargets : ports.findSections;
        if (find) co_await find(token);

        const bool directorCalled = co_await directCamera(run, token);
        if (!directorCalled) {
            const auto zooms = ostrel::Review::fixZooms(m.shots(), run.content);
            if (zooms.lengthened >= 1) {
                m.setShots(zooms.shots);
                run.phrases.push_back("lengthened " + Summary::count(zooms.lengthened, "zoom"));
            }
        }
        const int64_t reframed = ports.reframeGrazingZooms ? ports.reframeGrazingZooms() : 0;
        if (reframed > 0)
            run.phrases.push_back("reframed " + Summary::count(reframed, "zoom") +
                                  " so the device isn't just cut off at the frame's edge");
    }
    smallerDevice(run);
}

ostrel::Task<bool> Polish::directCamera(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    if (!ports.direct) co_return false;
    const auto& measure = ostrel::Review::titleMeasure(measures());
    const auto aspect = m.aspect();
    bool anyCamera = false;
    const ostrel::CameraShot* first = nullptr;
    for (const auto& shot : m.shots())
        if (!shot.isDevice()) {
            anyCamera = true;
            if (!first) first = &shot;
        }
    const bool director = (ports.hasDirectorMove && ports.hasDirectorMove()) ||
                          (ports.hasUntouchedDirectorMove && ports.hasUntouchedDirectorMove());
    // The user's own camera moves are left to the brief-zoom pass, unmeasured.
    if (anyCamera && !director) co_return false;

    Samples before = samples();
    const auto onBefore = ostrel::Review::titlesOnDevice(titlesThatCount(), aspect, run.content, before, measure);
    size_t edgesBefore = 0;
    if (anyCamera) {
        edgesBefore = polishEdgeRanges(before);
        const bool again = (ports.hasUntouchedDirectorMove && ports.hasUntouchedDirectorMove()) ||
                           first->duration < run.content - kPolishShotShortfall || edgesBefore > 0 || !onBefore.empty();
        if (!again) co_return false;
    }

    const auto savedShots = m.shots();
    const auto savedSelection = m.selection();
    const bool directed = co_await ports.direct(token);
    if (!directed) co_return true;

    // The model as it is after the wait.
    const Samples after = samples();
    const auto shape = m.aspect();
    auto afterTitles = titlesThatCount();
    if (!laneLocked(m, TrackLane::titles))
        afterTitles = ostrel::Review::fixTitles(afterTitles, shape, run.content, after, measure).titles;
    const auto onAfter = ostrel::Review::titlesOnDevice(afterTitles, shape, run.content, after, measure);
    const bool keep = polishSubset(onAfter, onBefore) && (!anyCamera || polishEdgeRanges(after) <= edgesBefore);
    if (keep) {
        run.phrases.push_back(anyCamera ? "directed the camera again for how the video looks now"
                                        : "directed the camera");
    } else if (ports.undoDirect) {
        ports.undoDirect();
    } else {
        m.setShots(savedShots);
        m.select(savedSelection);
    }
    co_return true;
}

void Polish::smallerDevice(RunState& run) {
    AppModel& m = model_;
    if (ostrel::Review::deviceAtEdge(samples(), {}).empty()) return;
    const ostrel::Style kept = m.style();
    for (const float f : kPolishScales) {
        ostrel::Style trial = kept;
        trial.deviceScale = kept.deviceScale * f;
        m.preview().setStyle(trial);
        if (ostrel::Review::deviceAtEdge(samples(), {}).empty()) {
            m.setStyle(trial);
            run.phrases.push_back("made the device a little smaller to clear the frame's edge");
            return;
        }
    }
    m.preview().setStyle(kept);
}

void Polish::turnDevice(RunState& run) {
    AppModel& m = model_;
    const auto& measure = ostrel::Review::titleMeasure(measures());
    const auto aspect = m.aspect();
    const Samples now = samples();
    const auto turned = ostrel::Review::turnedAwayTitles(m.titles(), aspect, run.content, now, measure);
    std::set<int> sides;
    for (const auto& [id, side] : turned) sides.insert(side);
    if (sides.size() != 1) return;
    const int side = *sides.begin();

    const auto onBefore = ostrel::Review::titlesOnDevice(m.titles(), aspect, run.content, now, measure);
    const size_t edgesBefore = polishEdgeRanges(now);
    const ostrel::Style kept = m.style();
    for (int k = 1; k <= kPolishTurnTries; ++k) {
        ostrel::Style trial = kept;
        trial.deviceYawDeg = kept.deviceYawDeg + kPolishTurnStep * float(side * k);
        m.preview().setStyle(trial);
        const Samples tried = samples();
        const bool faces = ostrel::Review::turnedAwayTitles(m.titles(), aspect, run.content, tried, measure).empty();
        const bool covers =
            polishSubset(ostrel::Review::titlesOnDevice(m.titles(), aspect, run.content, tried, measure), onBefore);
        if (faces && covers && (edgesBefore > 0 || polishEdgeRanges(tried) == 0)) {
            m.setStyle(trial);
            run.phrases.push_back(std::string("turned the device toward ") +
                                  (turned.size() == 1 ? "its title" : "its titles"));
            return;
        }
    }
    m.preview().setStyle(kept);
}

}  // namespace nimbalo
