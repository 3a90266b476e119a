#pragma once
// The pose tool running inside one simulator: it turns and folds the
// foldable on one line per command. Its answers are never read.
#include <filesystem>
#include <memory>
#include <optional>

#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/recording/SimulatorDevice.h"

namespace ostrel {

class DuoHinge {
public:
    // KESTRUNE_FOLDCAST when it names an executable file, else the "foldcast"
    // installed beside the application, when executable.
    static std::optional<std::filesystem::path> tool();
    // Started through the driver's "simctl spawn"; absent when the tool is
    // missing or cannot be started. No wait for the tool's "ready".
    static std::unique_ptr<DuoHinge> start(Scheduler& scheduler, const SimulatorDevice& device);

    // "orient landscape-left" or "orient portrait"; whether it was written.
    bool turn(bool landscape);
    // "hinge" and the angle to the nearest whole degree; whether it was written.
    bool move(double degrees);
    // Closes the tool's input: it reads the end and exits.
    void end();
    bool running() const { return process_->running(); }

private:
    explicit DuoHinge(std::unique_ptr<Process> process) : process_(std::move(process)) {}
    std::unique_ptr<Process> process_;
};

}  // namespace ostrel
