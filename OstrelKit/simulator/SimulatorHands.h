#pragma once
// The hand on one booted simulator: touches, typing, keys, the foldable's
// pose, the front app's tree and pictures of its screens. Callers keep one
// per simulator and make a new one once `isRunning` turned false. Every
// failure is a SimulatorError::failed with its whole sentence.
//
// This is the seam the agent's ops and the takes hold; the pose tool's hands
// (recording/PoseToolHands.h) are the program's, tests use a fake.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorGesture.h"
#include "OstrelKit/simulator/SimulatorScreen.h"
#include "OstrelKit/simulator/SimulatorTree.h"

namespace ostrel {

class SimulatorHands {
public:
    virtual ~SimulatorHands() = default;

    virtual const SimulatorDevice& device() const = 0;
    // Whether the tool behind the hands still runs; requests fail at once once it doesn't.
    virtual bool isRunning() const = 0;
    // Lets the tool go; later requests fail.
    virtual void end() = 0;

    // One gesture on one screen; `began` runs once, right after the touch
    // was sent and before its reply is awaited, and not at all when an
    // earlier step failed.
    virtual Task<> perform(SimulatorGesture gesture, SimulatorScreen on, std::function<void()> began) = 0;
    // Types `text`, pausing `apart` seconds after each character.
    virtual Task<> type(std::string text, double apart) = 0;
    // One of SimulatorHandsLines::keys.
    virtual Task<> press(std::string key) = 0;
    // Turns and folds a foldable; true when the pose was sent.
    virtual bool ruvi(Foldcast pose) = 0;
    // The front app's accessibility tree.
    virtual Task<SimulatorTree> tree() = 0;
    // One of the simulator's screens, read again: without a wish the lit
    // inner one first; with one (true: inner) the matching screen of two.
    virtual Task<SimulatorScreen> screen(std::optional<bool> inner) = 0;
    // A PNG of one screen, upright, at most `longest` pixels on its longer side.
    virtual Task<QByteArray> look(SimulatorScreen at, int longest) = 0;
    // The screens as last read.
    virtual std::vector<SimulatorScreen> screens() const = 0;
};

}  // namespace ostrel
