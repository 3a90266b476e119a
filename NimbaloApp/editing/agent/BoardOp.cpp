#include "NimbaloApp/editing/agent/BoardOp.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/direction/BestStretch.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/editing/agent/StoryboardPlan.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelKit/analysis/ReadingTime.h"
#include "OstrelKit/analysis/TitleFixes.h"
#include "base/Num.h"

namespace nimbalo::BoardOp {

namespace json = ostrel::json;
using ostrel::TrackLane;
using StoryboardPlan::Plan;

namespace {

constexpr const char* kBoardNote =
    "The camera is the director's, made from your board, and is made again from it when the shape or template "
    "changes. polish_project keeps it, holds the ending, lines it up with the music and makes the titles readable; "
    "it also cuts stretches inside your shots where nothing happens.";
constexpr float kBoardSharpClose = 1.25f;

// The recording's width in whole pixels, the fraction dropped.
std::string boardPixelsAcross(const AppModel& m) {
    return std::to_string(base::num::sat_cast<int64_t>(std::trunc(m.query().videoSize().width)));
}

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
void boardTitles(Features& w, const Plan& plan) {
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
    accepted(w.items.setTitles(std::move(titles)));
    if (const auto s = m.selection(); s && s->kind == Selection::Kind::title) m.select(std::nullopt);
    m.window().setEditingTitle(std::nullopt);
}

std::optional<std::string> boardFirstWords(const Plan& plan) {
    for (const auto& s : plan.shots)
        if (s.words) return s.words;
    return std::nullopt;
}

ostrel::Task<> buildBoard(Features* window, Plan plan, std::optional<std::string> endCard) {
    Features& w = *window;
    AppModel& m = w.model;
    const ostrel::EditList cut = boardCut(m, plan);
    co_await m.applyEdits(cut, m.tasks().token());
    m.push().setTrim(0, m.query().duration());
    if (boardFirstWords(plan)) boardTitles(w, plan);
    if (endCard) endOnCard(m, w.brand.kit().logo, *endCard, boardFirstWords(plan).value_or(""), std::nullopt);
    co_await w.director.direct(m.tasks().token(), plan.beats);
    if (laneFree(m, TrackLane::titles)) {
        const double content = std::max(m.query().trimEnd() - m.query().trimStart(), 0.1);
        accepted(w.items.setTitles(ostrel::Review::fixTitles(m.titles(), m.aspect(), content, w.review.deviceSamples(),
                                                             ostrel::Review::titleMeasure(w.review.measures))
                                       .titles));
    }
}

json::Value boardShotReplies(const AppModel& m, const Plan& plan, bool blurry) {
    const ostrel::EditList cut = m.workingEdits();
    const std::vector<double> starts = cut.starts();
    const double trimStart = m.query().trimStart();
    const std::string across = boardPixelsAcross(m);
    json::Value list = json::Value::array();
    for (size_t i = 0; i < plan.shots.size(); ++i) {
        json::Value s = {{"shot", int64_t(i + 1)}};
        s["framed"] = blurry && plan.close[i]
                          ? "wide: the recording is " + across + " px across, too few to close in without blurring"
                          : plan.framing[i];
        if (i < starts.size()) {
            s["start"] = starts[i] - trimStart;
            s["end"] = starts[i] + cut.segments[i].duration() - trimStart;
        }
        if (plan.shots[i].words) s["words"] = *plan.shots[i].words;
        if (const auto hint = plan.hints.find(i); hint != plan.hints.end()) s["hint"] = hint->second;
        list.push_back(std::move(s));
    }
    return list;
}

}  // namespace

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& m = window.model;
    std::vector<StoryboardPlan::Shot> shots = StoryboardPlan::readShots(args, m.sourceDuration());
    // The board replaces the cut, the camera moves and (with words) the titles
    // at once, and no feature has one form for all three: each lane's rule is
    // asked before anything changes.
    std::vector<TrackLane> lanes = {TrackLane::video, TrackLane::camera};
    if (std::any_of(shots.begin(), shots.end(), [](const auto& s) { return s.words.has_value(); }))
        lanes.push_back(TrackLane::titles);
    for (const TrackLane lane : lanes) accepted(laneOpen(m, lane));
    CameraDirector& director = window.director;
    if (director.tapTargets().size() < m.touches().tracks.size()) co_await director.findTapTargets(m.tasks().token());

    const StoryboardPlan::Recording recording{m.touches().tracks, director.tapTargets(), window.scans.activities()};
    Plan plan = StoryboardPlan::plan(std::move(shots), recording);
    StoryboardPlan::Ending ending;
    ending.appName = AgentArgs::text(args, "app_name");
    ending.brandName = window.brand.kit().name;
    ending.aspect = m.aspect();
    ending.video = m.query().videoSize();
    ending.titlesLocked = laneLocked(m, TrackLane::titles);
    const std::optional<std::string> endCard = StoryboardPlan::endCardName(ending);

    Features* w = &window;
    const OpSteps::Body body = [w, plan, endCard] { return buildBoard(w, plan, endCard); };
    co_await OpSteps::awaitStep(m, "Storyboard", agent, AgentArgs::group(args), body);
    const std::vector<ostrel::ReviewIssue> left = co_await window.review.fullReview(std::nullopt, m.tasks().token());

    const bool blurry = director.directorZoom().close < kBoardSharpClose;
    json::Value keys = json::Value::object();
    keys["shots"] = boardShotReplies(m, plan, blurry);
    if (endCard)
        keys["ending"] = "It ends on " + *endCard + "'s end card.";
    else if (StoryboardPlan::uprightPortrait(m.aspect(), m.query().videoSize()) && !m.cards().outro)
        keys["ending"] =
            "No ending yet: pass app_name for an end card (the app's name, your first words, where to get it).";
    else
        keys["ending"] = nullptr;
    keys["clips"] = TimelineOp::clips(m);
    keys["left_to_check"] = OpSteps::issues(left);
    const bool anyClose = std::find(plan.close.begin(), plan.close.end(), true) != plan.close.end();
    if (blurry && anyClose)
        keys["close_ups"] = "None: the recording is " + boardPixelsAcross(m) +
                            " px across, so every shot plays wide. A recording at the Mac's full (Retina) size closes "
                            "in; a zoom added with edit_camera magnifies the recording's pixels.";
    else
        keys["close_ups"] = nullptr;
    keys["note"] = kBoardNote;
    co_return keys;
}

}  // namespace nimbalo::BoardOp
