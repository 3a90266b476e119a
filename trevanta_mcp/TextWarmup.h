#pragma once
// Whether the accurate level of text recognition works in this process,
// found once per run in a child copy of the server ("--warm-text"), so a
// recogniser that crashes or hangs never takes the server with it.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/platform/Scheduler.h"

namespace mcp {

class TextWarmup {
public:
    // Seconds the child may take before it is ended and counted a failure.
    static constexpr double kTimeLimit = 120;

    explicit TextWarmup(ostrel::Scheduler& scheduler);
    // Ends the child if it still runs, and reaps it.
    ~TextWarmup();
    TextWarmup(const TextWarmup&) = delete;
    TextWarmup& operator=(const TextWarmup&) = delete;

    // Starts `program --warm-text`; an empty program or one that cannot start
    // gives the verdict false at once.
    void start(const std::string& program);
    // Undecided until the child ended; then whether it exited 0 in time.
    std::optional<bool> verdict() const;

    // The probe itself: the screen reader's warm-up, a drawn word read back
    // at the accurate level. True when anything came back.
    static bool probe();

private:
    ostrel::Scheduler& scheduler_;
    std::unique_ptr<ostrel::Process> child_;
    // 0 undecided, 1 works, 2 does not; written on the interface thread,
    // read from tool calls on workers.
    std::atomic<int> verdict_{0};
};

}  // namespace mcp
