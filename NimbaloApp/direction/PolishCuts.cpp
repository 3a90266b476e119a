// The polish passes that change the cut: dead air removed, cuts moved out of
// gestures, the last frame held, an App Store preview's ending held. Each
// ripples the timeline items to the new cut and waits for the preview.
#include <algorithm>
#include <limits>

#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/ReviewPacing.h"

namespace nimbalo {

using ostrel::EditList;

namespace {
constexpr double kPolishStoreFloor = 15.25;  // an App Store preview is never cut or held below this
constexpr double kPolishLeastShortfall = 0.05;
constexpr double kPolishLeastStoreHold = 0.02;
constexpr double kPolishMostStoreHold = 2.5;
constexpr double kPolishTrimSlack = 0.01;
// Lengths are sums of seconds: one that reads as a limit (a shortfall of
// 0.05 s, a store preview 12.75 s long) counts as that limit.
constexpr double kPolishLimitSlack = 1e-9;

bool polishEndTrimmed(const ostrel::PreviewQuery& preview) {
    return preview.trimEnd() < preview.duration() - kPolishTrimSlack;
}

// The frozen piece at the end shows the last frame the video showed, not the
// source frame at the old end.
void polishHoldLastFrame(const EditList& old, EditList& held) {
    if (held.segments.empty() || !held.segments.back().freeze) return;
    const double at = old.sourceTime(std::max(0.0, old.duration() - 1.0 / 30));
    held.segments.back().sourceStart = at;
    held.segments.back().sourceEnd = at;
}
}  // namespace

ostrel::Task<bool> Polish::applyCut(RunState& run, const EditList& old, const EditList& cut, bool followTrim,
                                    std::string phrase, ostrel::CancelToken token) {
    AppModel& m = model_;
    std::optional<double> trimEnd;
    if (followTrim && polishEndTrimmed(m.query()))
        trimEnd = m.query().trimEnd() - (old.duration() - cut.duration());
    m.ripple(old, cut);
    co_await m.reloaded(cut, token);
    if (!stillSameFootage(run)) co_return false;
    if (trimEnd) m.push().setTrimEnds(std::nullopt, *trimEnd);
    run.phrases.push_back(std::move(phrase));
    co_return true;
}

ostrel::Task<bool> Polish::cutPasses(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    if (!m.canEdit() || !laneOpen(m, ostrel::TrackLane::video).ok()) co_return true;

    // Dead air; an App Store preview keeps its store length.
    {
        const EditList old = m.workingEdits();
        const ostrel::ReviewInput input = cutInput();
        const double budget = ostrel::isAppStore(m.aspect()) ? std::max(input.timing.total() - kPolishStoreFloor, 0.0)
                                                             : std::numeric_limits<double>::infinity();
        const double from = m.query().trimStart();
        std::vector<ostrel::SourceSpan> spans;
        for (const auto& range : ostrel::Review::deadAirCuts(input, budget))
            for (const auto& span : old.sourceRanges(from + range.lower, from + range.upper)) spans.push_back(span);
        EditList cut = old;
        cut.removeSource(spans);
        if (!(cut == old)) {
            const bool kept =
                co_await applyCut(run, old, cut, true,
                                  "cut " + seconds(old.duration() - cut.duration()) + " where nothing happens", token);
            if (!kept) co_return false;
        }
    }

    // Cuts inside gestures.
    {
        const EditList old = m.workingEdits();
        if (const auto fix = ostrel::Review::fixGestureCuts(cutInput(), m.sourceDuration())) {
            const std::string phrase = "put back " + std::to_string(fix->fixed) +
                                       (fix->fixed == 1 ? " touch" : " touches") + " a cut had clipped";
            const bool kept = co_await applyCut(run, old, fix->edits, true, phrase, token);
            if (!kept) co_return false;
        }
    }

    // The last frame held when the video stops too soon after its last change.
    {
        const EditList old = m.workingEdits();
        const auto ending = ostrel::Review::ending(cutInput());
        if (ending && ending->shortfall > kPolishLeastShortfall + kPolishLimitSlack && !polishEndTrimmed(m.query())) {
            EditList held = old;
            held.freeze(old.duration(), ending->shortfall);
            polishHoldLastFrame(old, held);
            const bool kept = co_await applyCut(run, old, held, false,
                                                "held the last frame " + seconds(ending->shortfall) + " longer", token);
            if (!kept) co_return false;
        }
    }

    // An App Store preview held to the store's length.
    if (ostrel::isAppStore(m.aspect()) && !polishEndTrimmed(m.query())) {
        const EditList old = m.workingEdits();
        const double total = cutInput().timing.total();
        const double need = kPolishStoreFloor - total;
        if (need > kPolishLeastStoreHold + kPolishLimitSlack && need <= kPolishMostStoreHold + kPolishLimitSlack) {
            EditList held = old;
            held.freeze(old.duration(), need);
            polishHoldLastFrame(old, held);
            const bool kept = co_await applyCut(
                run, old, held, false, "held the ending " + seconds(need) + " longer, for an App Store preview's 15 s",
                token);
            if (!kept) co_return false;
        }
    }
    co_return true;
}

}  // namespace nimbalo
