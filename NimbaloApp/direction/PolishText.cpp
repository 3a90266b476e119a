// The polish passes over the text and the music: titles, callouts, the
// titles' typeface, the music's beat, backings behind titles hard to read
// over the screen, and the captions' place and size.
#include <algorithm>

#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewCallouts.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/TitleFixes.h"

namespace nimbalo {

using ostrel::TrackLane;

ostrel::Task<bool> Polish::fixTitles(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    const auto fixed = [&m, content = run.content](const Samples& device, const ostrel::Review::Measures& checks) {
        return ostrel::Review::fixTitles(m.titles(), m.aspect(), content, device, ostrel::Review::titleMeasure(checks));
    };
    std::optional<decltype(fixed(Samples{}, measures()))> found;
    while (!found) {
        const Trials* trials = trialsNow(run);
        if (!trials) {
            found = fixed(samples(), measures());
            break;
        }
        const auto unchanged = unchangedFromNow();
        auto work = [t = *trials, titles = m.titles(), shape = m.aspect(), content = run.content, look = m.style(),
                     shots = m.shots(), checks = measures()] {
            return ostrel::Review::fixTitles(titles, shape, content, t.samples(look, shots, shape),
                                             ostrel::Review::titleMeasure(checks));
        };
        auto judged = co_await ostrel::onWorker(trialWorkers(), token, work);
        if (!stillSameFootage(run)) co_return false;
        // Judged again on the project as it is now when it was edited meanwhile.
        if (unchanged() && laneOpen(m, TrackLane::titles, LaneUse::automatic).ok()) found = std::move(judged);
        if (!laneOpen(m, TrackLane::titles, LaneUse::automatic).ok()) co_return true;
    }
    const auto& fixes = *found;
    if (fixes.lengthened + fixes.enlarged + fixes.moved + fixes.cleared + fixes.retimed < 1) co_return true;
    m.setTitles(fixes.titles);
    if (fixes.lengthened > 0)
        run.phrases.push_back("gave " + Summary::count(fixes.lengthened, "title") + " time to be read");
    if (fixes.enlarged > 0) run.phrases.push_back("made " + Summary::count(fixes.enlarged, "title") + " larger");
    if (fixes.moved > 0) run.phrases.push_back("moved " + Summary::count(fixes.moved, "title") + " clear of the edges");
    // Whether these really left the device is known after the last review.
    if (fixes.cleared >= 1) {
        run.titleInsertion = run.phrases.size();
        run.clearedTitles = fixes.clearedTitles;
    }
    if (fixes.retimed > 0)
        run.phrases.push_back("kept " + Summary::count(fixes.retimed, "title") + " from overlapping");
    co_return true;
}

ostrel::Task<bool> Polish::fixCallouts(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    std::optional<decltype(ostrel::Review::fixCallouts(reviewInput(), measures()))> found;
    while (!found) {
        const Trials* trials = trialsNow(run);
        if (!trials) {
            found = ostrel::Review::fixCallouts(reviewInput(), measures());
            break;
        }
        const auto unchanged = unchangedFromNow();
        std::vector<ostrel::OutputAspect> shapes;
        ostrel::ReviewInput bare = ports.bareReviewInput(shapes);
        auto work = [t = *trials, input = std::move(bare), shapes, look = m.style(), shots = m.shots(),
                     checks = measures()] {
            ostrel::ReviewInput in = input;
            for (ostrel::OutputAspect shape : shapes) in.device[shape] = t.samples(look, shots, shape);
            return ostrel::Review::fixCallouts(in, checks);
        };
        auto judged = co_await ostrel::onWorker(trialWorkers(), token, work);
        if (!stillSameFootage(run)) co_return false;
        if (!laneOpen(m, TrackLane::titles, LaneUse::automatic).ok() || m.callouts().empty()) co_return true;
        if (unchanged()) found = std::move(judged);
    }
    const auto& fixes = *found;
    if (fixes.ended + fixes.lengthened + fixes.moved < 1) co_return true;
    m.setCallouts(fixes.callouts);
    if (fixes.ended > 0)
        run.phrases.push_back("ended " + Summary::count(fixes.ended, "callout") + " as " +
                              (fixes.ended == 1 ? "its tap happens" : "their taps happen"));
    if (fixes.lengthened > 0)
        run.phrases.push_back("gave " + Summary::count(fixes.lengthened, "callout") + " time to be read");
    if (fixes.moved > 0)
        run.phrases.push_back("moved " + Summary::count(fixes.moved, "callout label") + " where " +
                              (fixes.moved == 1 ? "it has" : "they have") + " room");
    co_return true;
}

void Polish::fixTypefaces(RunState& run) {
    AppModel& m = model_;
    const ostrel::CaptionTrack considered = m.isOff(TrackLane::captions) ? ostrel::CaptionTrack{} : m.captions();
    const auto result = ostrel::Review::fixTypefaces(m.titles(), considered);
    if (!result) return;
    m.setTitles(result->titles);
    run.phrases.push_back("set " + Summary::count(result->changed, "title") + " in the video's main typeface");
}

ostrel::Task<bool> Polish::lineUpWithBeat(RunState& run, ostrel::CancelToken token) {
    const Texts phrases = co_await timing_.lineUpWithBeat(token);
    run.phrases.insert(run.phrases.end(), phrases.begin(), phrases.end());
    co_return stillSameFootage(run);
}

ostrel::Task<bool> Polish::backHardTitles(RunState& run, ostrel::CancelToken token) {
    if (!ports.lowContrastTitles) co_return true;
    const Ids ids = co_await ports.lowContrastTitles(token);
    if (ids.empty()) co_return true;
    AppModel& m = model_;
    // Each title read on a backing, fitted to the shape; none where it needs no fit.
    const auto backings = [ids](const std::vector<ostrel::Title>& titles, ostrel::OutputAspect shape,
                                const Samples& device, const ostrel::Review::Measures& checks) {
        const ostrel::CaptionTrack noCaptions;
        std::vector<std::optional<ostrel::Title>> fitted(titles.size());
        for (size_t i = 0; i < titles.size(); ++i) {
            if (std::find(ids.begin(), ids.end(), titles[i].id) == ids.end()) continue;
            const auto fit =
                ostrel::Review::fitToShape({ostrel::Review::backed(titles[i])}, noCaptions, shape, device, checks);
            if (!fit.titles.empty()) fitted[i] = fit.titles.front();
        }
        return fitted;
    };
    std::optional<std::vector<std::optional<ostrel::Title>>> found;
    while (!found) {
        const Trials* trials = trialsNow(run);
        if (!trials) {
            found = backings(m.titles(), m.aspect(), samples(), measures());
            break;
        }
        const auto unchanged = unchangedFromNow();
        auto work = [t = *trials, backings, titles = m.titles(), shape = m.aspect(), look = m.style(),
                     shots = m.shots(), checks = measures()] {
            return backings(titles, shape, t.samples(look, shots, shape), checks);
        };
        auto judged = co_await ostrel::onWorker(trialWorkers(), token, work);
        if (!stillSameFootage(run)) co_return false;
        if (!laneOpen(m, TrackLane::titles, LaneUse::automatic).ok()) co_return true;
        if (unchanged()) found = std::move(judged);
    }
    auto titles = m.titles();
    bool fitted = false;
    for (size_t i = 0; i < titles.size() && i < found->size(); ++i)
        if ((*found)[i]) {
            titles[i] = *(*found)[i];
            fitted = true;
        }
    if (fitted) m.setTitles(titles);
    run.phrases.push_back("gave " + Summary::count(int64_t(ids.size()), "title") + " a backing so " +
                          (ids.size() == 1 ? "it reads" : "they read") + " over the screen");
    co_return true;
}

ostrel::Task<bool> Polish::fixCaptions(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    ostrel::CaptionTrack old = m.captions();
    std::optional<decltype(ostrel::Review::fixCaptions(old, m.aspect(), measures().captionLayers))> found;
    while (!found) {
        old = m.captions();
        if (!ports.trials) {
            found = ostrel::Review::fixCaptions(old, m.aspect(), measures().captionLayers);
            break;
        }
        // With trials the caption bands are drawn on a worker too.
        const auto unchanged = unchangedFromNow();
        auto work = [old, shape = m.aspect(), layers = measures().captionLayers] {
            return ostrel::Review::fixCaptions(old, shape, layers);
        };
        auto judged = co_await ostrel::onWorker(trialWorkers(), token, work);
        if (!stillSameFootage(run)) co_return false;
        if (!laneOpen(m, TrackLane::captions, LaneUse::automatic).ok()) co_return true;
        if (unchanged()) found = std::move(judged);
    }
    const auto& result = *found;
    if (!result.enlarged && !result.moved) co_return true;
    m.setCaptions(result.track);
    if (result.moved)
        run.phrases.push_back(ostrel::captionY(result.track.style.position) < ostrel::captionY(old.style.position)
                                  ? "moved the captions up"
                                  : "moved the captions down");
    if (result.enlarged) run.phrases.push_back("made the captions larger");
    co_return true;
}

}  // namespace nimbalo
