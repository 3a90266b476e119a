#pragma once
// The hands of one simulator through the pose tool: the tool runs inside the
// simulator in serve mode, is written one command line at a time and its
// replies are found among what it printed. One request runs at a time; the
// next waits its turn, so none takes another's reply.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorHands.h"
#include "OstrelKit/simulator/SimulatorScreen.h"

namespace ostrel {

class PoseToolHands final : public SimulatorHands {
public:
    // Seconds.
    static constexpr double kReadyLimit = 6;
    static constexpr double kWarmLimit = 5;
    static constexpr double kGestureSlack = 5;
    static constexpr double kKeyLimit = 6;
    static constexpr double kTypingSlack = 6;
    static constexpr double kTypingPerCharacter = 0.05;
    static constexpr double kTreeLimit = 8;
    static constexpr double kTreeRetryFor = 4;
    static constexpr double kTreeRetryPause = 0.5;
    static constexpr double kLookLimit = 30;
    // How long the tool has to leave by itself once its input is closed
    // (it waits 200 ms) before its group is ended.
    static constexpr double kEndGrace = 1;

    // The tool started and ready, or nothing when there is no tool, it can't
    // start, or it says no "ready" within kReadyLimit.
    static Task<std::unique_ptr<SimulatorHands>> start(Scheduler& scheduler, SimulatorDevice device);

    // The simulator's displays as the driver lists them; none when they
    // can't be read.
    static Task<std::vector<SimulatorScreen>> screensOf(Scheduler& scheduler, CancelToken token,
                                                        SimulatorDevice device);

    // Ends the tool: its input closed, its group ended after kEndGrace.
    // Requests still waiting throw Cancelled.
    ~PoseToolHands() override;
    PoseToolHands(const PoseToolHands&) = delete;
    PoseToolHands& operator=(const PoseToolHands&) = delete;

    const SimulatorDevice& device() const override;
    bool isRunning() const override;
    void end() override;

    Task<> perform(SimulatorGesture gesture, SimulatorScreen on, std::function<void()> began) override;
    Task<> type(std::string text, double apart) override;
    Task<> press(std::string key) override;
    bool ruvi(Foldcast pose) override;
    Task<SimulatorTree> tree() override;
    Task<SimulatorScreen> screen(std::optional<bool> inner) override;
    Task<QByteArray> look(SimulatorScreen at, int longest) override;
    std::vector<SimulatorScreen> screens() const override;

    struct Core;

private:
    explicit PoseToolHands(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    // Requests run on the shared core, never on `this`: a caller may let the
    // hands go while one of them still unwinds.
    std::shared_ptr<Core> core_;
};

}  // namespace ostrel
