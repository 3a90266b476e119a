#include "NimbaloApp/direction/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Refusals.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {

namespace {

using ostrel::Point;

const ostrel::TitleMeasure& directorMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

// What a plan read beside the project's snapshot is still the same (the cut
// is left to the snapshot: a missing cut reads as a new identity each time).
bool directorSameReads(const DirectorPlanInput& a, const DirectorPlanInput& b) {
    return a.plan == b.plan && a.sources.trimStart == b.sources.trimStart && a.sources.trimEnd == b.sources.trimEnd &&
           a.sources.activities == b.sources.activities && a.sources.tapTargets == b.sources.tapTargets &&
           a.sources.sections == b.sources.sections && a.video == b.video && a.titlesOff == b.titlesOff &&
           a.blankTaps == b.blankTaps && a.tapOutcomes == b.tapOutcomes && a.musicBeats == b.musicBeats &&
           a.bars == b.bars && a.drops == b.drops && a.measure == b.measure;
}

}  // namespace

CameraDirector::CameraDirector(AppModel& model, PausesAndBeats& timing, Scans& scans)
    : model_(model), timing_(timing), scans_(scans) {}

void CameraDirector::setFound(std::vector<ostrel::TapTarget> targets, std::vector<TapOutcome> outcomes,
                              std::vector<double> blanks) {
    tapTargets_ = std::move(targets);
    tapOutcomes_ = std::move(outcomes);
    blankTaps_ = std::move(blanks);
}

const ostrel::TitleMeasure& CameraDirector::measure() const {
    return ports.measure ? *ports.measure : directorMeasure();
}

std::optional<Point> CameraDirector::framePointAt(double outputTime, float x, float y) const {
    if (!ports.framePoint) return model_.query().framePoint(outputTime, x, y);
    return ports.framePoint(outputTime, x, y);
}

std::vector<ostrel::DeviceSample> CameraDirector::sweepSamples() const {
    if (ports.sweep) return ports.sweep(model_.aspect());
    const double len = std::max(model_.query().trimEnd() - model_.query().trimStart(), 1.0);
    return samplesAt(ostrel::Review::deviceTimes(len, false, false));
}

std::vector<ostrel::DeviceSample> CameraDirector::samplesAt(const std::vector<double>& times) const {
    if (ports.deviceSamples) return ports.deviceSamples(times, model_.aspect());
    return model_.query().deviceSamples(times, model_.aspect());
}

BeatSources CameraDirector::beatSources(const ostrel::EditList& edits) const {
    BeatSources s;
    s.trimStart = model_.query().trimStart();
    s.trimEnd = model_.query().trimEnd();
    s.edits = edits;
    s.touches = model_.editedTouches();
    s.activities = scans_.activities();
    s.tapTargets = tapTargets_;
    s.sections = sections_;
    return s;
}

// ---- measures

DirectorZoom CameraDirector::directorZoom() const {
    const ostrel::PreviewQuery& preview = model_.query();
    const double mid = std::max((preview.trimEnd() - preview.trimStart()) * 0.5, 0.5);
    const auto out = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    const double outAspect = out.width > 0 ? double(out.height) / double(out.width) : 1;
    return BeatPlan::directorZoom(preview.videoSize(), outAspect, double(out.width), framePointAt(mid, 0.5f, 0),
                                  framePointAt(mid, 0.5f, 1));
}

float CameraDirector::sharpest(double screenWidth) const {
    const auto out = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    return BeatPlan::sharpest(model_.query().videoSize(), double(out.width), screenWidth);
}

// ---- directing

bool CameraDirector::hasDirectorMove() const {
    const auto& shots = model_.shots();
    const ostrel::CameraShot* only = nullptr;
    for (const auto& shot : shots) {
        if (shot.isDevice()) continue;
        if (only) return false;
        only = &shot;
    }
    if (!only) return false;
    const double span = std::max(model_.query().trimEnd() - model_.query().trimStart(), 0.1);
    return only->kind == ostrel::CameraMoveKind::keyframes && only->start < 0.05 && only->duration > 0.7 * span;
}

bool CameraDirector::hasUntouchedDirectorMove() const {
    if (!lastDirected_) return false;
    const auto& shots = model_.shots();
    const auto it = std::find_if(shots.begin(), shots.end(),
                                 [&](const ostrel::CameraShot& s) { return s.id == lastDirected_->id; });
    return it != shots.end() && *it == *lastDirected_ && hasDirectorMove();
}

void CameraDirector::directCamera() {
    if (noticed(model_, laneOpen(model_, ostrel::TrackLane::camera))) return;
    model_.tasks().keep(directCameraTask(model_.tasks().token()));
}

ostrel::Task<> CameraDirector::directCameraTask(ostrel::CancelToken token) {
    const bool directed = co_await direct(token, std::nullopt, true);
    if (!directed) refuse(model_, kNothingToFollow);
}

DirectorPlanInput CameraDirector::planInput(const std::optional<std::vector<PlannedBeat>>& given) const {
    DirectorPlanInput in;
    // A storyboard's plan is followed while its shot is still there.
    in.plan = given;
    const std::vector<ostrel::CameraShot>& shots = model_.shots();
    if (!in.plan && boardPlan_) {
        const bool kept = std::any_of(shots.begin(), shots.end(),
                                      [&](const ostrel::CameraShot& s) { return s.id == boardPlan_->shot; });
        if (kept) in.plan = boardPlan_->beats;
    }
    // Device moves stay; the camera moves go.
    for (const auto& shot : shots)
        if (shot.isDevice()) in.kept.push_back(shot);
    in.sources = beatSources(model_.edits().value_or(ostrel::EditList::identity(model_.sourceDuration())));
    in.video = model_.query().videoSize();
    in.aspect = model_.aspect();
    in.style = model_.style();
    in.titles = model_.titles();
    in.titlesOff = model_.offLanes().count(ostrel::TrackLane::titles) > 0;
    in.working = model_.workingEdits();
    in.blankTaps = blankTaps_;
    in.tapOutcomes = tapOutcomes_;
    in.musicBeats = timing_.musicBeats();
    if (const auto clip = timing_.beatClip()) in.bars = timing_.beats(*clip, true);
    in.drops = timing_.musicDrops();
    in.frontOn = model_.motion() == ostrel::MotionPreset::frontOn;
    in.measure = &measure();
    return in;
}

DirectorProbe CameraDirector::previewProbe() {
    const auto show = [this](const DirectorProbe::Shots& shots) {
        if (model_.shots() != shots) model_.setShots(shots);
    };
    DirectorProbe probe;
    probe.sweep = [this, show](const DirectorProbe::Shots& shots) {
        show(shots);
        return sweepSamples();
    };
    probe.samplesAt = [this, show](const DirectorProbe::Shots& shots, const std::vector<double>& times) {
        show(shots);
        return samplesAt(times);
    };
    probe.framePoint = [this, show](const DirectorProbe::Shots& shots, double t, float x, float y) {
        show(shots);
        return framePointAt(t, x, y);
    };
    return probe;
}

ostrel::Workers& CameraDirector::planWorkers() const { return workers ? *workers : model_.workers(); }

void CameraDirector::putBack() {
    if (!replaced_) return;
    const Replaced was = *replaced_;
    replaced_.reset();
    model_.setShots(was.shots);
    model_.select(was.selection);
}

void CameraDirector::remember(const DirectorPlanInput& input, const ostrel::CameraShot& shot,
                              std::vector<ostrel::CameraShot> shots) {
    replaced_ = Replaced{std::move(shots), model_.selection()};
    lastDirected_ = shot;
    boardPlan_ = input.plan ? std::optional<BoardPlan>(BoardPlan{shot.id, *input.plan}) : std::nullopt;
}

void CameraDirector::keep(const DirectorPlanInput& input, const ostrel::CameraShot& shot) {
    remember(input, shot, model_.shots());
    std::vector<ostrel::CameraShot> shots;
    for (const auto& s : model_.shots())
        if (s.isDevice()) shots.push_back(s);
    shots.push_back(shot);
    model_.setShots(shots);
    model_.select(Selection::shot(shot.id));
}

bool CameraDirector::applyDirector(const std::optional<std::vector<PlannedBeat>>& given) {
    const std::vector<ostrel::CameraShot> before = model_.shots();
    const DirectorPlanInput input = planInput(given);
    const auto shot = DirectorPlan::shot(input, previewProbe());
    if (!shot) {
        if (model_.shots() != before) model_.setShots(before);
        return false;
    }
    keep(input, *shot);
    return true;
}

ostrel::Task<bool> CameraDirector::direct(ostrel::CancelToken token, std::optional<std::vector<PlannedBeat>> given,
                                          bool ownStep, Director::LateShots late) {
    for (;;) {
        std::optional<DirectorProbe> probe = ports.planningProbe ? ports.planningProbe() : std::nullopt;
        if (!probe) {
            if (ownStep) model_.checkpoint();
            co_return applyDirector(given);
        }
        const AppModel::Snapshot project = model_.snapshot();
        const DirectorPlanInput input = planInput(given);
        auto work = [input, planner = *probe] {
            auto planned = DirectorPlan::shot(input, planner);
            if (planner.release) planner.release();
            return planned;
        };
        const std::optional<ostrel::CameraShot> shot = co_await ostrel::onWorker(planWorkers(), token, work);
        const bool edited = !(model_.snapshot() == project);
        if (edited && late) {
            // Planned for the project as it was: the caller puts it in its place.
            if (!shot) co_return false;
            std::vector<ostrel::CameraShot> shots = input.kept;
            shots.push_back(*shot);
            const std::vector<ostrel::CameraShot> now = model_.shots();
            if (!late(shots)) co_return false;
            remember(input, *shot, now);
            co_return true;
        }
        // Planned for a project that changed meanwhile: planned again for this one.
        if (edited || !directorSameReads(planInput(given), input)) continue;
        if (!shot) co_return false;
        if (ownStep) model_.checkpoint();
        keep(input, *shot);
        co_return true;
    }
}


}  // namespace nimbalo
