// The polish passes over the text and the music: titles, callouts, the
// titles' typeface, the music's beat, backings behind titles hard to read
// over the screen, and the captions' place and size.
#include <algorithm>

#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/ReviewCallouts.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/TitleFixes.h"

namespace nimbalo {

using ostrel::TrackLane;

void Polish::fixTitles(RunState& run) {
    AppModel& m = model_;
    const auto fixes = ostrel::Review::fixTitles(m.titles(), m.aspect(), run.content, samples(),
                                                 ostrel::Review::titleMeasure(measures()));
    if (fixes.lengthened + fixes.enlarged + fixes.moved + fixes.cleared + fixes.retimed < 1) return;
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
}

void Polish::fixCallouts(RunState& run) {
    AppModel& m = model_;
    const auto fixes = ostrel::Review::fixCallouts(reviewInput(), measures());
    if (fixes.ended + fixes.lengthened + fixes.moved < 1) return;
    m.setCallouts(fixes.callouts);
    if (fixes.ended > 0)
        run.phrases.push_back("ended " + Summary::count(fixes.ended, "callout") + " as " +
                              (fixes.ended == 1 ? "its tap happens" : "their taps happen"));
    if (fixes.lengthened > 0)
        run.phrases.push_back("gave " + Summary::count(fixes.lengthened, "callout") + " time to be read");
    if (fixes.moved > 0)
        run.phrases.push_back("moved " + Summary::count(fixes.moved, "callout label") + " where " +
                              (fixes.moved == 1 ? "it has" : "they have") + " room");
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

ostrel::Task<> Polish::backHardTitles(RunState& run, ostrel::CancelToken token) {
    if (!ports.lowContrastTitles) co_return;
    const Ids ids = co_await ports.lowContrastTitles(token);
    if (ids.empty()) co_return;
    AppModel& m = model_;
    const Samples device = samples();
    const ostrel::CaptionTrack noCaptions;
    for (size_t i = 0; i < m.titles().size(); ++i) {
        if (std::find(ids.begin(), ids.end(), m.titles()[i].id) == ids.end()) continue;
        const auto fit = ostrel::Review::fitToShape({ostrel::Review::backed(m.titles()[i])}, noCaptions, m.aspect(),
                                                    device, measures());
        if (fit.titles.empty()) continue;
        auto titles = m.titles();
        titles[i] = fit.titles.front();
        m.setTitles(titles);
    }
    run.phrases.push_back("gave " + Summary::count(int64_t(ids.size()), "title") + " a backing so " +
                          (ids.size() == 1 ? "it reads" : "they read") + " over the screen");
}

void Polish::fixCaptions(RunState& run) {
    AppModel& m = model_;
    const ostrel::CaptionTrack old = m.captions();
    const auto result = ostrel::Review::fixCaptions(old, m.aspect(), measures().captionLayers);
    if (!result.enlarged && !result.moved) return;
    m.setCaptions(result.track);
    if (result.moved)
        run.phrases.push_back(ostrel::captionY(result.track.style.position) < ostrel::captionY(old.style.position)
                                  ? "moved the captions up"
                                  : "moved the captions down");
    if (result.enlarged) run.phrases.push_back("made the captions larger");
}

}  // namespace nimbalo
