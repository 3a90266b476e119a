#include "NimbaloApp/agent/zerotouch/RulesExplorer.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace nimbalo {

using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;

namespace {

constexpr int kRulesPasses = 7;
constexpr int kRulesButtons = 3;
constexpr int kRulesTabs = 3;
constexpr size_t kRulesListed = 8;

TakePlanner::Step rulesTap(const std::string& label) { return TakePlanner::TapStep{label, 0}; }

std::string rulesQuoted(const std::string& text) { return "\u201C" + text + "\u201D"; }

}  // namespace

RulesExplorer::RulesExplorer(ZeroTouchTake& take, Ports ports) : take_(take), ports_(std::move(ports)) {}

void RulesExplorer::progress(const std::string& line) const {
    if (ports_.progress) ports_.progress(line);
}

std::string RulesExplorer::leftOut(const std::string& label, const SimulatorTree& screen, std::string_view app) {
    std::string reason = "same screen";
    if (const auto wall = TakePlanner::wall(screen, app))
        reason = *wall == TakePlanner::Wall::signIn ? "signIn" : "notInFront";
    else if (TakePlanner::sells(screen))
        reason = "sells";
    else if (TakePlanner::failed(screen))
        reason = "an error or nothing found";
    std::string labels;
    size_t n = 0;
    for (size_t i = 0; i < screen.elements.size() && i < kRulesListed; ++i) {
        if (!screen.elements[i].label) continue;
        labels += (n++ > 0 ? " | " : "") + *screen.elements[i].label;
    }
    return "left out " + rulesQuoted(label) + ": " + reason + " (" + screen.app + ", " +
           std::to_string(screen.elements.size()) + " elements: " + labels + ")";
}

ostrel::Task<SimulatorTree> RulesExplorer::choose(SimulatorTree::Element choice, double settle) {
    const std::string label = choice.label.value_or("");
    co_await take_.tap(std::move(choice), false);
    co_await take_.pause(settle);
    SimulatorTree next = co_await take_.read();
    if (!take_.usable(next)) co_return co_await take_.replay(take_.state.steps, false);
    append(rulesTap(label));
    take_.say("will choose " + rulesQuoted(label));
    co_return next;
}

ostrel::Task<> RulesExplorer::search(SimulatorTree first) {
    SimulatorTree now = first;
    const auto c = TakePlanner::choice(first);
    if (c && c->label) now = co_await choose(*c, 1.2);
    co_await mainButtons(std::move(now));
    co_await tabs();
    if (take_.state.steps.empty())
        throw Refusal("NOTHING_TO_SHOW", take_.state.appName +
                                             "'s first screen has no button or tab that leads anywhere Trevanta may "
                                             "go by itself (it never buys, signs in, deletes or saves). Play it with "
                                             "gesture and record instead.");
}

ostrel::Task<SimulatorTree> RulesExplorer::mainButtons(SimulatorTree now) {
    std::set<std::string> tried;
    int accepted = 0;
    for (int pass = 0; pass < kRulesPasses && accepted < kRulesButtons; ++pass) {
        const auto b = TakePlanner::mainButton(now, tried);
        if (!b || !b->label) break;
        const std::string label = *b->label;
        tried.insert(label);
        progress("Trying " + rulesQuoted(label) + " in " + take_.state.appName);
        co_await take_.tap(*b, false);
        co_await take_.pause(1.0);
        SimulatorTree next = co_await take_.read();
        if (!take_.usable(next) || TakePlanner::same(next, now)) {
            take_.say(leftOut(label, next, take_.state.bundleID));
            now = co_await take_.replay(take_.state.steps, false);
            continue;
        }
        append(rulesTap(label));
        if (next.below > 0) append(TakePlanner::ScrollStep{});
        take_.say("will show " + rulesQuoted(label));
        now = std::move(next);
        const auto c = TakePlanner::choice(now);
        if (c && c->label && !tried.contains(*c->label)) {
            tried.insert(*c->label);
            now = co_await choose(*c, 1.0);
        }
        ++accepted;
    }
    co_return now;
}

ostrel::Task<> RulesExplorer::tabs() {
    const SimulatorTree fresh = co_await take_.open();
    const std::vector<SimulatorTree::Element> bar = TakePlanner::tabBar(fresh);
    int visited = 0;
    for (size_t i = 1; i < bar.size() && visited < kRulesTabs; ++i) {
        const auto& label = bar[i].label;
        if (!label || !TakePlanner::isSafe(*label)) continue;
        const auto e = TakePlanner::find(*label, 0, co_await take_.read());
        if (!e) continue;
        co_await take_.tap(*e, false);
        co_await take_.pause(1.3);
        const SimulatorTree shown = co_await take_.read();
        if (!take_.usable(shown)) continue;
        append(rulesTap(*label));
        if (shown.below > 0) append(TakePlanner::ScrollStep{});
        ++visited;
    }
    if (visited > 0 && !bar.empty() && bar.front().label) {
        append(rulesTap(*bar.front().label));
        take_.say("will show " + std::to_string(visited) + " of its tabs");
    }
    if (take_.state.steps.empty() && fresh.below > 0) append(TakePlanner::ScrollStep{});
}

ostrel::Task<Explored> RulesExplorer::run(SimulatorTree first, ostrel::json::Value args,
                                          std::optional<std::string> modelHeadline) {
    Explored out;
    if (take_.state.steps.empty()) {
        out.chosenByRules = true;
        co_await search(first);
    }
    const auto asked = args.is_object() ? args.find("headline") : args.end();
    if (args.is_object() && asked != args.end() && asked->is_string() && !asked->get<std::string>().empty())
        out.headline = asked->get<std::string>();
    else if (modelHeadline)
        out.headline = modelHeadline;
    else
        out.headline = TakePlanner::headline(first);
    progress("Recording " + take_.state.appName);
    if (ports_.ensureWindow) ports_.ensureWindow();
    co_await take_.open();
    co_return out;
}

}  // namespace nimbalo
