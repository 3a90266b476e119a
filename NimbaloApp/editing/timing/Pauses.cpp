// Pauses: finding the still stretches of the recording, and shortening each
// to a chosen length by cutting the rest out of the cut as one undo step.
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Slivers.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

using ostrel::EditList;
using ostrel::Pause;

namespace {

constexpr double kShortestPause = 0.8;
constexpr double kFoldBefore = 0.4;  // a fold keeps this much before its moment
constexpr double kFoldAfter = 1.0;   // and this much after its end
constexpr double kSmallestCut = 0.05;
constexpr double kHighlightSlack = 0.001;

}  // namespace

ostrel::Task<PausesAndBeats::OptionalPauses> PausesAndBeats::searchPauses(ostrel::CancelToken token) {
    // A touch always ends a pause.
    std::vector<double> breaks;
    for (const auto& track : model_.touches().tracks) breaks.push_back(ostrel::beginTime(track));
    IdleDetector* detector = idleDetector_;
    if (!detector) co_return std::nullopt;
    const ostrel::Footage searched = *model_.footage();
    co_return co_await detector->find(searched, kShortestPause, std::move(breaks), std::move(token));
}

void PausesAndBeats::findPauses() {
    if (!model_.footage() || model_.query().isStill() || findingPauses()) return;
    setFindingPauses(true);
    model_.tasks().keep(findPausesTask(*model_.footage()));
}

ostrel::Task<> PausesAndBeats::findPausesTask(ostrel::Footage searched) {
    const OptionalPauses found = co_await searchPauses(model_.tasks().token());
    if (model_.sameFootage(searched)) setPauses(found.value_or(std::vector<Pause>{}));
    setFindingPauses(false);
}

ostrel::Task<> PausesAndBeats::ensurePauses(ostrel::CancelToken token) {
    if (!model_.footage() || model_.query().isStill() || pauses()) co_return;
    co_await ostrel::keptBy(model_.tasks(), ensurePausesTask(*model_.footage()), std::move(token));
}

ostrel::Task<> PausesAndBeats::ensurePausesTask(ostrel::Footage searched) {
    const OptionalPauses found = co_await searchPauses(model_.tasks().token());
    if (model_.sameFootage(searched) && !pauses()) setPauses(found.value_or(std::vector<Pause>{}));
}

std::vector<Pause> PausesAndBeats::pauseCuts(double keep) const {
    const EditList list = model_.workingEdits();
    std::vector<Pause> protectedRanges;
    for (const auto& fold : model_.foldMarkers()) {
        const double s = list.sourceTime(fold.at);
        protectedRanges.push_back({s - kFoldBefore, s + fold.duration + kFoldAfter});
    }
    const auto candidates =
        ostrel::IdleDetection::cuts(pauses().value_or(std::vector<Pause>{}), keep, model_.sourceDuration());
    std::vector<Pause> out;
    for (const Pause& cut : ostrel::IdleDetection::cuts(candidates, protectedRanges)) {
        double shown = 0;
        for (const auto& [from, to] : ostrel::editedSpans(list, cut.start, cut.end)) shown += to - from;
        if (shown > kSmallestCut) out.push_back(cut);
    }
    return out;
}

double PausesAndBeats::durationAfterTrimmingPauses(double keep) const {
    EditList list = model_.workingEdits();
    list.removeSource(pauseCuts(keep));
    dropSlivers(list);
    return list.duration();
}

std::vector<PausesAndBeats::Range> PausesAndBeats::pauseHighlights(double keep) const {
    const EditList list = model_.workingEdits();
    std::vector<Range> out;
    for (const Pause& cut : pauseCuts(keep)) {
        const auto from = list.editedTime(cut.start);
        const auto to = list.editedTime(std::max(cut.start, cut.end - kHighlightSlack));
        if (from && to && *from < *to) out.push_back({*from, *to});
    }
    return out;
}

void PausesAndBeats::trimPauses(double keep) {
    if (refused(model_, laneOpen(model_, ostrel::TrackLane::video))) return;
    const auto cuts = pauseCuts(keep);
    if (cuts.empty()) return;
    EditList list = model_.workingEdits();
    list.removeSource(cuts);
    dropSlivers(list);
    model_.apply(list);
}

}  // namespace nimbalo
