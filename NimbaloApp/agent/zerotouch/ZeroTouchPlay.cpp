// Playing one step of a take: the step names its control as a person would,
// so its target is found on the screen first, waiting a little for it.
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

using ostrel::SimulatorGesture;
using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;

namespace {

constexpr int kPlayLooks = 8;
constexpr double kPlayLookApart = 0.5;
constexpr int kPlayPictureSide = 1100;
const SimulatorGesture kPlayScroll = SimulatorGesture::swipe(0.5, 0.72, 0.5, 0.36, 0.7, false);
const SimulatorGesture kPlayEdgeSwipe = SimulatorGesture::swipe(0.01, 0.5, 0.7, 0.5, 0.35, false);

}  // namespace

ostrel::Task<std::optional<SimulatorTree::Element>> ZeroTouchTake::target(std::string label, int nth) {
    for (int i = 0; i < kPlayLooks; ++i) {
        const SimulatorTree screen = co_await read();
        if (auto found = TakePlanner::find(label, nth, screen)) co_return found;
        co_await wait(kPlayLookApart);
    }
    co_return std::nullopt;
}

ostrel::Task<bool> ZeroTouchTake::play(Step step, bool noted) {
    if (const auto* tap = std::get_if<TakePlanner::TapStep>(&step)) co_return co_await playTap(*tap, noted);
    if (const auto* at = std::get_if<TakePlanner::TapAtStep>(&step)) co_return co_await playTapAt(*at, noted);
    if (const auto* type = std::get_if<TakePlanner::TypeStep>(&step)) co_return co_await playType(*type, noted);
    if (std::holds_alternative<TakePlanner::ScrollStep>(step)) {
        co_await stroke(kPlayScroll, noted);
        co_return true;
    }
    co_return co_await playBack(noted);
}

ostrel::Task<bool> ZeroTouchTake::playTap(TakePlanner::TapStep step, bool noted) {
    std::optional<Element> found = co_await target(step.label, step.nth);
    if (!found) {
        // Only the recording gives a missing control a second chance: the
        // take may have stayed one screen deeper than planned.
        if (!noted) co_return false;
        const auto back = backButton(co_await read());
        if (!back) co_return false;
        co_await tap(*back, true);
        co_await wait(1.0);
        found = TakePlanner::find(step.label, step.nth, co_await read());
        if (!found) co_return false;
    }
    co_await tap(*found, noted);
    co_return true;
}

ostrel::Task<bool> ZeroTouchTake::playTapAt(TakePlanner::TapAtStep step, bool noted) {
    state.lastRefusal.reset();
    std::optional<QByteArray> picture;
    try {
        picture = co_await state.hands->look(state.screen, kPlayPictureSide);
    } catch (const ostrel::SimulatorError&) {
        // The spot check refuses a point it can't see.
    }
    bool drawn = false;
    try {
        drawn = ostrel::TakeBrain::needsPicture(co_await read());
    } catch (const Refusal& refusal) {
        // A screen that can't be read is judged as one with words; the
        // store's sheet still ends the take.
        if (refusal.code() != "FAILED") throw;
    }
    const std::optional<std::string> refused = co_await spotCheck(step.x, step.y, std::move(picture), drawn);
    if (refused) {
        state.lastRefusal = refused;
        say("refused to " + ports_.words(step) + ": " + *refused);
        co_return false;
    }
    co_await stroke(SimulatorGesture::tap(step.x, step.y), noted);
    co_return true;
}

ostrel::Task<bool> ZeroTouchTake::playType(TakePlanner::TypeStep step, bool noted) {
    const std::optional<Element> found = co_await target(step.label, step.nth);
    if (!found) co_return false;
    co_await tap(*found, noted);
    co_await wait(0.7);
    try {
        co_await state.hands->type(step.text, noted ? 0.09 : 0.03);
        if (step.submit) {
            co_await wait(noted ? 0.4 : 0.1);
            co_await state.hands->press("return");
        }
    } catch (const std::exception& e) {
        // A cancelled wait before Return counts as the typing's failure.
        throw Refusal("FAILED", e.what());
    }
    co_return true;
}

ostrel::Task<bool> ZeroTouchTake::playBack(bool noted) {
    if (const auto back = backButton(co_await read()))
        co_await tap(*back, noted);
    else
        co_await stroke(kPlayEdgeSwipe, noted);
    co_return true;
}

ostrel::Task<std::optional<std::string>> ZeroTouchTake::spotCheck(double x, double y, std::optional<QByteArray> picture,
                                                                  bool drawn) {
    if (!picture) co_return std::string("the screen couldn't be pictured to check that spot.");
    auto work = [spot = ports_.spotRefusal, x, y, picture = std::move(*picture), drawn] {
        return spot(x, y, picture, drawn);
    };
    co_return co_await ostrel::onWorker(ports_.workers, token_, work);
}

}  // namespace nimbalo
