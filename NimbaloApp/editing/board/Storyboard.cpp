#include "NimbaloApp/editing/board/Storyboard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "NimbaloApp/direction/BestStretch.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelKit/analysis/ReadingTime.h"
#include "OstrelKit/analysis/TitleFixes.h"

namespace nimbalo::Storyboard {

using ostrel::TrackLane;
using StoryboardPlan::Plan;

namespace {

ostrel::EditList boardCut(const AppModel& m, const Plan& plan) {
    ostrel::EditList cut;
    cut.exit = m.workingEdits().exit;
    for (const StoryboardPlan::Shot& s : plan.shots) cut.segments.push_back(ostrel::EditSegment::make(s.from, s.to));
    for (size_t i = 0; i < plan.shots.size(); ++i)
        if (std::fabs(plan.shots[i].speed - 1) > 0.001) cut.setSpeed(plan.shots[i].speed, int(i));
    return cut;
}

// Titles beside a device moved to one side of a landscape frame.
void boardBeside(Features& w, std::vector<ostrel::Title>& titles) {
    AppModel& m = w.model;
    const float deviceX = m.style().deviceX;
    if (m.aspect() != ostrel::OutputAspect::landscape || !(std::fabs(deviceX) > 0.05f)) return;
    const bool wide = w.styles.deviceIsWide();
    const ostrel::TitleMeasure& measure = ostrel::Review::titleMeasure(w.review.measures);
    for (ostrel::Title& t : titles) {
        if (t.background != ostrel::TitleBackground::none) continue;
        t.align = ostrel::TitleAlign::left;
        t.y = 0.5f;
        if (!wide) {
            t.x = deviceX > 0 ? 0.27f : 0.73f;
            continue;
        }
        t.size = std::max(t.size, 0.102f);
        t.text = Template::twoLines(t.text);
        const double box = measure.box(t, {1920, 1080}, std::nullopt).width;
        t.x = float(deviceX > 0 ? box / 2 + 0.08 : 0.92 - box / 2);
    }
}

// One title per run of shots with the same words, over the clips they became.
EditStatus boardTitles(Features& w, const Plan& plan) {
    AppModel& m = w.model;
    const ostrel::EditList cut = m.workingEdits();
    const std::vector<double> starts = cut.starts();
    ostrel::Title templ;
    for (const ostrel::Title& t : m.titles())
        if (!t.isPicture()) {
            templ = t;
            break;
        }
    std::vector<ostrel::Title> made;
    for (size_t i = 0; i < plan.shots.size() && i < starts.size(); ++i) {
        const auto& words = plan.shots[i].words;
        if (!words) continue;
        const double k = starts[i], length = cut.segments[i].duration();
        const double reading = ostrel::Review::readingTime(*words);
        if (i >= 1 && plan.shots[i - 1].words == words && !made.empty()) {
            ostrel::Title& last = made.back();
            last.duration = std::max(reading, k + length - 0.15 - last.start);
            continue;
        }
        ostrel::Title t = templ;
        t.id = ostrel::Uuid::random();
        t.text = *words;
        t.start = k + 0.15;
        t.duration = std::max(reading, length - 0.3);
        made.push_back(std::move(t));
    }
    boardBeside(w, made);
    std::vector<ostrel::Title> titles;
    for (const ostrel::Title& t : m.titles())
        if (t.isPicture()) titles.push_back(t);
    titles.insert(titles.end(), made.begin(), made.end());
    if (EditStatus set = w.items.setTitles(std::move(titles)); !set) return set;
    if (const auto s = m.selection(); s && s->kind == Selection::Kind::title) m.select(std::nullopt);
    m.window().setEditingTitle(std::nullopt);
    return ostrel::Ok{};
}

std::optional<std::string> boardFirstWords(const Plan& plan) {
    for (const auto& s : plan.shots)
        if (s.words) return s.words;
    return std::nullopt;
}

}  // namespace

ostrel::Task<EditStatus> build(Features& w, Plan plan, std::optional<std::string> endCard) {
    AppModel& m = w.model;
    std::vector<TrackLane> lanes = {TrackLane::video, TrackLane::camera};
    if (boardFirstWords(plan)) lanes.push_back(TrackLane::titles);
    for (const TrackLane lane : lanes)
        if (EditStatus open = laneOpen(m, lane); !open) co_return open;
    const ostrel::EditList cut = boardCut(m, plan);
    co_await m.applyEdits(cut, m.tasks().token());
    m.push().setTrim(0, m.query().duration());
    if (boardFirstWords(plan))
        if (EditStatus titled = boardTitles(w, plan); !titled) co_return titled;
    if (endCard) endOnCard(m, w.brand.kit().logo, *endCard, boardFirstWords(plan).value_or(""), std::nullopt);
    co_await w.director.direct(m.tasks().token(), plan.beats);
    if (laneOpen(m, TrackLane::titles, LaneUse::automatic).ok()) {
        const double content = std::max(m.query().trimEnd() - m.query().trimStart(), 0.1);
        co_return w.items.setTitles(ostrel::Review::fixTitles(m.titles(), m.aspect(), content,
                                                              w.review.deviceSamples(),
                                                              ostrel::Review::titleMeasure(w.review.measures))
                                        .titles);
    }
    co_return ostrel::Ok{};
}

}  // namespace nimbalo::Storyboard
