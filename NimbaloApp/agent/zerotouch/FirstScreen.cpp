// The app past its first-run screens, walls refused, and the explorer chosen:
// the language model when a conversation can be had, else the rules.
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;
namespace TakeBrain = ostrel::TakeBrain;

namespace {

constexpr int kFirstRunTaps = 6;
constexpr double kFirstRunWait = 1.2;
constexpr int kQuestionPicture = 768;

}  // namespace

ostrel::Task<SimulatorTree> AppTake::firstScreen(SimulatorTree tree) {
    RunState& s = take->state;
    for (int i = 0; i < kFirstRunTaps; ++i) {
        if (TakePlanner::wall(tree, s.bundleID)) break;
        const std::optional<TakePlanner::Element> onward = TakePlanner::onwardButton(tree);
        if (!onward) break;
        co_await take->tap(*onward, false);
        take->say("tapped \u201C" + onward->label.value_or("") + "\u201D to get past the first run");
        co_await wait(kFirstRunWait);
        tree = co_await take->read();
    }
    if (const auto wall = TakePlanner::wall(tree, s.bundleID)) {
        if (*wall == TakePlanner::Wall::signIn)
            throw Refusal("SIGN_IN", s.appName + " asks to be signed into before it shows anything. Sign in on " +
                                         s.device.name + " once (it stays signed in), then run this again.");
        throw Refusal("FAILED", s.appName + " didn't stay open on " + s.device.name + " (it showed " + tree.app + ").");
    }
    exploring.plannerHeadline = TakePlanner::headline(tree);
    co_return tree;
}

ostrel::Task<> AppTake::explore(SimulatorTree tree) {
    RunState& s = take->state;
    s.steps.clear();
    s.screens.clear();
    exploring.brief = request_.show;
    exploring.current = tree;
    if (request_.explorer != std::optional<std::string>("rules") && ports_.conversation)
        ask_ = co_await ports_.conversation();
    if (!ask_) {
        co_await rulesFirst(std::move(tree));
        co_return;
    }
    tell("Working out what " + s.appName + " is for");
    exploring.last.reset();
    s.screens = {tree};
    exploring.pictureNoted = false;
    Asked first = co_await question();
    co_await modelLoop(std::move(first));

    if (s.steps.empty()) {
        // The model's take came to nothing: the rules start over from the app's start.
        exploring.current = co_await replay({}, false);
        ask_.reset();
        exploring.modelHeadline.reset();
        co_await rulesFirst(std::move(tree));
        co_return;
    }
    if (!exploring.modelHeadline) co_await headlineQuestion();
    ask_.reset();
    exploring.chosenByRules = false;
}

ostrel::Task<> AppTake::rulesFirst(SimulatorTree choiceOn) {
    RunState& s = take->state;
    exploring.chosenByRules = s.steps.empty();
    if (!s.steps.empty()) co_return;
    if (const auto choice = TakePlanner::choice(choiceOn); choice && choice->label) {
        co_await take->tap(*choice, false);
        co_await wait(kFirstRunWait);
        exploring.current = co_await take->read();
    } else {
        exploring.tried.clear();
        if (const auto main = TakePlanner::mainButton(exploring.current, exploring.tried); main && main->label) {
            exploring.tried.insert(*main->label);
            tell("Trying \u201C" + *main->label + "\u201D in " + s.appName);
            co_await take->tap(*main, false);
        } else {
            exploring.current = co_await take->open();
        }
    }
    if (ports_.rules) co_await ports_.rules(*take, exploring);
}

ostrel::Task<std::optional<QByteArray>> AppTake::picture() {
    try {
        co_return co_await take->state.hands->look(take->state.screen, kQuestionPicture);
    } catch (const ostrel::SimulatorError&) {
        // The question goes without one.
    }
    co_return std::nullopt;
}

ostrel::Task<AppTake::Asked> AppTake::question() {
    RunState& s = take->state;
    Asked asked;
    if (request_.look || TakeBrain::needsPicture(exploring.current)) asked.picture = co_await picture();
    asked.pictured = asked.picture.has_value();
    if (asked.pictured && !exploring.pictureNoted) {
        take->say("showed Claude pictures of screens the app draws without names");
        exploring.pictureNoted = true;
    }
    TakeBrain::Question q;
    q.app = s.appName;
    q.brief = exploring.brief;
    q.steps = s.steps;
    q.last = exploring.last;
    q.left = TakeBrain::longest - int(s.steps.size());
    q.pictured = asked.pictured;
    std::optional<std::string> picture;
    if (asked.picture) picture = asked.picture->toStdString();
    asked.answer = co_await (*ask_)(TakeBrain::question(q, exploring.current), std::move(picture));
    co_return asked;
}

ostrel::Task<> AppTake::headlineQuestion() {
    const std::string q =
        "The take is finished: " + take->stepList() + ". Answer done with the headline for its video.";
    const std::optional<std::string> answer = co_await (*ask_)(q, std::nullopt);
    if (!answer) co_return;
    const auto parsed = TakeBrain::parse(*answer);
    if (!parsed) co_return;
    const auto* done = std::get_if<TakeBrain::Done>(&parsed->move);
    if (!done) co_return;
    if (const auto h = TakeBrain::headline(done->headline)) {
        exploring.modelHeadline = h;
        take->say("Claude's headline: \u201C" + *h + "\u201D");
    }
}

}  // namespace nimbalo
