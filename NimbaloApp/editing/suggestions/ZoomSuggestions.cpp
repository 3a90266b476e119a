#include "NimbaloApp/editing/suggestions/ZoomSuggestions.h"

#include <set>

#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/selection/SelectionEdits.h"
#include "NimbaloApp/editing/suggestions/SuggestedZooms.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

ZoomSuggestions::ZoomSuggestions(AppModel& model, Scans& scans, SelectionEdits& selection)
    : model_(model), scans_(scans), selection_(selection) {}

std::vector<double> ZoomSuggestions::zoomSuggestions() const {
    if (!model_.canEdit()) return {};
    const ostrel::PreviewQuery& preview = model_.query();
    return SuggestedZooms::compute({preview.trimStart(), preview.trimEnd(), model_.shots(), model_.touches(),
                                    scans_.activities(), model_.edits(), model_.window().dismissedSuggestions()});
}

void ZoomSuggestions::acceptSuggestion(double t) { selection_.zoomToTap(t); }

void ZoomSuggestions::acceptAllSuggestions() {
    const auto times = zoomSuggestions();
    if (times.empty()) return;
    // A locked camera lane refuses before anything changes, as accepting one does.
    if (noticed(model_, laneOpen(model_, ostrel::TrackLane::camera))) return;
    // What is still pending becomes a step of its own; the zooms make the next one.
    model_.checkpoint();
    for (double t : times) selection_.addTapZoom(t);
}

void ZoomSuggestions::dismissSuggestion(double t) {
    const auto key = SuggestedZooms::key(t);
    if (!key) return;
    auto dismissed = model_.window().dismissedSuggestions();
    if (!dismissed.insert(*key).second) return;
    model_.window().setDismissedSuggestions(dismissed);
}

void ZoomSuggestions::dismissAllSuggestions() {
    const auto times = zoomSuggestions();
    if (times.empty()) return;
    auto dismissed = model_.window().dismissedSuggestions();
    for (double t : times)
        if (const auto key = SuggestedZooms::key(t)) dismissed.insert(*key);
    model_.window().setDismissedSuggestions(dismissed);
}

bool ZoomSuggestions::aboutTaps() const { return !model_.touches().isEmpty(); }

ostrel::Task<> ZoomSuggestions::FirstPassDirector::findTapTargets(ostrel::CancelToken token) {
    if (directing) co_await directing->findTapTargets(std::move(token));
}

ostrel::Task<bool> ZoomSuggestions::FirstPassDirector::direct(ostrel::CancelToken token, LateShots late) {
    if (!directing) co_return false;
    co_return co_await directing->direct(std::move(token), std::move(late));
}

std::vector<double> ZoomSuggestions::FirstPassDirector::zoomSuggestions() { return owner_.zoomSuggestions(); }

void ZoomSuggestions::FirstPassDirector::addTapZoom(double atEdited) { owner_.selection_.addTapZoom(atEdited); }

}  // namespace nimbalo
