// Titles and captions refitted after the output shape changes: a burst of
// changes gives one refit, 0.7 s after the last, recorded as one named step.
#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewFixes.h"

namespace nimbalo {

using ostrel::TrackLane;

namespace {
constexpr double kShapeFitSettle = 0.7;
constexpr double kShapeFitBanner = 12;
}  // namespace

void Polish::shapeChanged() {
    if (shapeFitTask_) shapeFitTask_->cancel();
    shapeFitTask_ = model_.later(kShapeFitSettle, [this] {
        shapeFitTask_.reset();
        fitTextToShape();
    });
}

Polish::~Polish() {
    if (shapeFitTask_) shapeFitTask_->cancel();
}

bool Polish::refitPending() const { return shapeFitTask_ && !shapeFitTask_->isCancelled(); }

void Polish::fitTextToShape() {
    AppModel& m = model_;
    if (!m.footage() || !m.footage()->first()) return;
    const bool titlesMove = laneOpen(m, TrackLane::titles, LaneUse::automatic).ok();
    const bool captionsMove = laneOpen(m, TrackLane::captions, LaneUse::automatic).ok();
    const auto fit = ostrel::Review::fitToShape(titlesMove ? m.titles() : std::vector<ostrel::Title>{},
                                                captionsMove ? m.captions() : ostrel::CaptionTrack{}, m.aspect(),
                                                samples(), measures());
    if (fit.movedTitles < 1 && !fit.movedCaptions) return;

    m.checkpoint();
    const int64_t from = m.historyPosition();
    if (titlesMove) m.setTitles(fit.titles);
    if (captionsMove && fit.movedCaptions) m.setCaptions(fit.captions);
    const std::string label = shapeLabel(m.aspect());
    if (const auto step = m.endOneStep(from))
        m.addAutoStep(AppModel::AutoStep{step->from, step->to, "Fit Text to " + label});

    std::string moved;
    if (fit.movedTitles >= 1) moved = Summary::count(fit.movedTitles, "title");
    if (fit.movedCaptions) moved += (moved.empty() ? "" : " and ") + std::string("the captions");
    m.setPolishIssues(std::nullopt);
    scans_.showDirectedSummary("Moved " + moved + " clear of the edges for " + label, kShapeFitBanner, true,
                               std::string("Put the titles and captions back where they were"));
}

}  // namespace nimbalo
