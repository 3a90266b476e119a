#pragma once
// The take found by rules when no model kept a step: a first choice, up to
// three onward buttons (each with the choice its screen offers), up to three
// of the other tabs, or a scroll. Every tap is a probe, kept only when the
// screen it leads to may be shown; a probe that led nowhere is undone by
// going back over the take so far. The end of exploring follows in any
// case: the headline, a window to record into and a fresh start.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorTree.h"

namespace nimbalo {

// What exploring hands to the recording.
struct Explored {
    std::optional<std::string> headline;
    bool chosenByRules = false;  // the take was empty when the rules began
};

class RulesExplorer {
public:
    struct Ports {
        std::function<void(const std::string&)> progress;  // may be empty
        std::function<void()> ensureWindow;                 // a project window to record into
    };

    RulesExplorer(ZeroTouchTake& take, Ports ports);

    // Appends the rules' steps to the take, which is empty and stands on
    // `first`; refuses NOTHING_TO_SHOW when nothing leads anywhere.
    ostrel::Task<> search(ostrel::SimulatorTree first);
    // Searches when the take has no step, picks the headline ("headline"
    // of `args`, else the model's, else the first screen's), makes sure of a
    // window and opens the app afresh for the recording.
    ostrel::Task<Explored> run(ostrel::SimulatorTree first, ostrel::json::Value args,
                               std::optional<std::string> modelHeadline);

    // "left out “Go”: signIn (com.foo, 2 elements: Email | Password)".
    static std::string leftOut(const std::string& label, const ostrel::SimulatorTree& screen, std::string_view app);

private:
    ZeroTouchTake& take_;
    Ports ports_;

    void progress(const std::string& line) const;
    void append(ostrel::TakePlanner::Step step) { take_.state.steps.push_back(std::move(step)); }
    // Taps a choice and keeps it when its screen may be shown, else goes
    // back over the take; gives the screen now.
    ostrel::Task<ostrel::SimulatorTree> choose(ostrel::SimulatorTree::Element choice, double settle);
    ostrel::Task<ostrel::SimulatorTree> mainButtons(ostrel::SimulatorTree now);
    ostrel::Task<> tabs();
};

}  // namespace nimbalo
