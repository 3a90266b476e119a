#include "NimbaloApp/shell/scripted/ExportWaits.h"

#include <memory>
#include <string>
#include <variant>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ShotScript {

namespace {

// An export the run has begun that never left idle in this long did not start.
constexpr double kNeverStarted = 2.0;

}  // namespace

ostrel::Task<bool> exportPast(ShotRun& run, double above) {
    Exports& exports = run.window.exports;
    Scheduler& clock = run.model.scheduler();
    const double begun = clock.now();
    auto left = std::make_shared<bool>(false);
    std::function<bool()> ready = [&exports, &clock, begun, above, left] {
        const auto& state = exports.exportState().value;
        if (const auto* running = std::get_if<ExportState::Running>(&state)) {
            *left = true;
            return running->progress > above;
        }
        if (!std::holds_alternative<ExportState::Idle>(state)) return true;
        return *left || clock.now() - begun >= kNeverStarted;
    };
    std::string what = "export";
    co_return co_await run.until(ready, 0.02, ShotRun::kLongWorkBound, what);
}

ostrel::Task<bool> exportEnded(ShotRun& run) {
    Exports& exports = run.window.exports;
    std::function<bool()> ready = [&exports] {
        return !std::holds_alternative<ExportState::Running>(exports.exportState().value);
    };
    std::string what = "export";
    co_return co_await run.until(ready, 0.1, ShotRun::kLongWorkBound, what);
}

}  // namespace nimbalo::ShotScript
