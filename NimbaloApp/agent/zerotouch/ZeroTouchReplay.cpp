// Going back over the take: the app starts fresh and the take so far is
// played again, each tap watched for doing what it did while exploring.
#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"

namespace nimbalo {

using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;

namespace {

constexpr size_t kReplayListed = 14;
constexpr int kReplayRetaps = 2;

std::string replayLabels(const SimulatorTree& screen) {
    std::string out;
    size_t n = 0;
    for (const auto& e : screen.elements) {
        if (!e.label || n == kReplayListed) continue;
        out += (n++ > 0 ? " | " : "") + *e.label;
    }
    return out;
}

bool replayPlays(const TakePlanner::Step& step, bool whole) {
    return whole || std::holds_alternative<TakePlanner::TapStep>(step) ||
           std::holds_alternative<TakePlanner::TapAtStep>(step);
}

}  // namespace

ostrel::Task<SimulatorTree> ZeroTouchTake::replay(std::vector<Step> steps, bool whole) {
    SimulatorTree current = co_await open();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (!replayPlays(step, whole)) continue;
        if (!co_await play(step, false)) {
            SimulatorTree listed = current;
            bool read = false;
            try {
                listed = co_await this->read();
                read = true;
            } catch (const ostrel::Cancelled&) {
                throw;
            } catch (const std::exception&) {
                // Only the line needs this reading.
            }
            if (!read) listed = current;
            say("couldn't " + words(step) + " again when going back over the take; on screen: " +
                replayLabels(listed));
            continue;
        }
        co_await wait(1.0);
        SimulatorTree now = co_await settled();
        if (std::holds_alternative<TakePlanner::TapStep>(step)) {
            if (lost(step, i, steps, now)) {
                for (int retap = 0; retap < kReplayRetaps; ++retap) {
                    say("to " + words(step) + " didn't take when going back over the take: tapping again");
                    co_await wait(1.0);
                    if (!co_await play(step, false)) break;
                    co_await wait(1.2);
                    now = co_await settled();
                    if (!lost(step, i, steps, now)) break;
                }
            } else if (unchanged(current, now)) {
                co_await wait(1.5);
                now = co_await settled();
                if (unchanged(current, now) && co_await play(step, false)) {
                    co_await wait(1.5);
                    now = co_await settled();
                }
            }
        }
        current = std::move(now);
    }
    co_return current;
}

}  // namespace nimbalo
