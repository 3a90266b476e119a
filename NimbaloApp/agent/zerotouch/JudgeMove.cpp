// One move of the model played and judged: it enters the take only when it
// could be played, stayed where a video can show, and visibly did something.
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;
namespace TakeBrain = ostrel::TakeBrain;

namespace {

constexpr double kJudgeFirstLook = 1.0;
constexpr double kJudgeSecondLook = 1.5;
constexpr int kJudgePicture = 768;

// Where `after` is that a video can't show, or none.
std::optional<std::string> judgeNowhere(const SimulatorTree& after, const std::string& app) {
    if (const auto wall = TakePlanner::wall(after, app))
        return std::string(*wall == TakePlanner::Wall::signIn ? "a sign-in" : "out of the app");
    if (TakePlanner::paywall(after)) return std::string("a paywall");
    if (TakePlanner::failed(after)) return std::string("an error or an empty result");
    return std::nullopt;
}

}  // namespace

ostrel::Task<> AppTake::judge(Step step, std::string why, std::optional<QByteArray> picture, bool pictured) {
    RunState& s = take->state;
    const std::string said = words(step);
    const SimulatorTree before = exploring.current;
    tell("Trying to " + said + " in " + s.appName);
    const bool byPlace = std::holds_alternative<TakePlanner::TapAtStep>(step);
    const bool byName = std::holds_alternative<TakePlanner::TapStep>(step);
    if (!co_await take->play(step, false)) {
        exploring.last = byPlace && s.lastRefusal
                             ? "refused: " + *s.lastRefusal + " It isn't in the take."
                             : std::string("that wasn't found on the screen. It isn't in the take.");
        co_return;
    }
    co_await wait(kJudgeFirstLook);
    SimulatorTree after = co_await take->settled();
    if (byName && take->unchanged(before, after)) {
        co_await wait(kJudgeSecondLook);
        after = co_await take->settled();
    }

    if (const auto what = judgeNowhere(after, s.bundleID)) {
        exploring.last = "to " + said + " led to " + *what +
                         ", which the video can't show. It isn't in the take, and the app is back where it was "
                         "before it.";
        take->say("left out Claude's " + said + ": " + *what);
        exploring.current = co_await replay(s.steps, true);
        co_return;
    }
    if (byName && take->unchanged(before, after)) {
        exploring.last = "to " + said + " changed nothing on the screen. It isn't in the take.";
        exploring.current = std::move(after);
        co_return;
    }
    if (byPlace && pictured && picture) {
        std::optional<QByteArray> second;
        try {
            second = co_await s.hands->look(s.screen, kJudgePicture);
        } catch (const ostrel::SimulatorError&) {
            // Without a second picture the tap is given the benefit of the doubt.
        }
        if (second && !TakeBrain::differ(std::string_view(picture->constData(), size_t(picture->size())),
                                         std::string_view(second->constData(), size_t(second->size())))) {
            exploring.last = "to " + said +
                             " changed nothing in the picture: nothing there takes a tap. It isn't in "
                             "the take.";
            take->say("left out Claude's " + said + ": the picture didn't change");
            exploring.current = std::move(after);
            co_return;
        }
    }

    s.steps.push_back(step);
    exploring.last = "done, and it's in the take.";
    if (!TakeBrain::needsPicture(after)) {
        for (size_t i = 0; i < s.screens.size(); ++i) {
            if (!TakePlanner::same(s.screens[i], after)) continue;
            *exploring.last += " But this is the screen the take already showed " +
                               (i == 0 ? std::string("at its start") : "after move " + std::to_string(i)) +
                               ": a viewer has seen it, so go somewhere new from here or undo.";
            break;
        }
    }
    s.screens.push_back(after);
    take->say("will " + said + " (Claude: " + why + ")");
    exploring.current = std::move(after);
}

}  // namespace nimbalo
