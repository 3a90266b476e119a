#include "NimbaloApp/editing/agent/BoardOp.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/board/Storyboard.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/editing/agent/StoryboardPlan.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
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

// The board's form in the agent's step: its refusal takes the step back.
ostrel::Task<> buildBoard(Features* window, Plan plan, std::optional<std::string> endCard) {
    accepted(co_await Storyboard::build(*window, std::move(plan), std::move(endCard)));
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
    const auto board = AgentArgs::parse<StoryboardPlan::Board>(args);
    std::vector<StoryboardPlan::Shot> shots = StoryboardPlan::readShots(board, m.sourceDuration());
    CameraDirector& director = window.director;
    if (director.tapTargets().size() < m.touches().tracks.size()) co_await director.findTapTargets(m.tasks().token());

    const StoryboardPlan::Recording recording{m.touches().tracks, director.tapTargets(), window.scans.activities()};
    Plan plan = StoryboardPlan::plan(std::move(shots), recording);
    StoryboardPlan::Ending ending;
    ending.appName = board.appName;
    ending.brandName = window.brand.kit().name;
    ending.aspect = m.aspect();
    ending.video = m.query().videoSize();
    ending.titlesLocked = !laneOpen(m, TrackLane::titles).ok();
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
