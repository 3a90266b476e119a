// The language model's moves, one answer at a time: each is read, refused
// or played and judged, and the next question says what it came to.
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

namespace TakeBrain = ostrel::TakeBrain;

ostrel::Task<> AppTake::modelLoop(Asked asked) {
    RunState& s = take->state;
    for (int answers = 0;;) {
        const std::optional<TakeBrain::Answer> parsed = asked.answer ? TakeBrain::parse(*asked.answer) : std::nullopt;
        if (!parsed) {
            if (exploring.noMove) {
                take->say(std::string("Claude gave no move twice: ") +
                          (s.steps.empty() ? "the rules choose instead" : "the take stops here"));
                co_return;
            }
            exploring.last = "that wasn't a move. Answer with one line of JSON.";
            exploring.noMove = true;
        } else if (const auto* done = std::get_if<TakeBrain::Done>(&parsed->move)) {
            const std::optional<std::string> h = TakeBrain::headline(done->headline);
            take->say("Claude: done" + (h ? ZeroTouchTake::headlinePhrase(*h) : std::string()) + " (" + parsed->why +
                      ")");
            exploring.modelHeadline = h;
            co_return;
        } else if (std::holds_alternative<TakeBrain::Undo>(parsed->move)) {
            if (s.steps.empty()) {
                exploring.last = "there's nothing in the take to undo.";
            } else {
                const Step out = s.steps.back();
                s.steps.pop_back();
                take->say("took out " + words(out) + " (Claude: " + parsed->why + ")");
                if (!s.screens.empty()) s.screens.pop_back();
                exploring.current = co_await replay(s.steps, true);
                exploring.last = "undone: to " + words(out) +
                                 " is out of the take, and the app is back where it was "
                                 "before it.";
            }
        } else if (TakeBrain::longest - int(s.steps.size()) < 1) {
            co_return;
        } else if (const auto refused = TakeBrain::refusal(parsed->move, exploring.current)) {
            take->say("refused Claude's move: " + *refused);
            exploring.last = "refused: " + *refused + " It isn't in the take.";
        } else if (const auto step = TakeBrain::step(parsed->move, exploring.current)) {
            co_await judge(*step, parsed->why, std::move(asked.picture), asked.pictured);
        } else {
            // A move that passed the refusal check always names something playable.
            exploring.last = "that wasn't found on the screen. It isn't in the take.";
        }
        if (++answers >= TakeBrain::asks) co_return;
        asked = co_await question();
    }
}

}  // namespace nimbalo
