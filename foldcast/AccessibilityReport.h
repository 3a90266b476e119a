#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "foldcast/AxRuntime.h"
#include "foldcast/Clock.h"

namespace foldcast {

inline constexpr Micros treeBuildWait{800'000};

// Reads what the front app shows into one line of JSON. The runtime is loaded
// on first use (a failed load is tried again next time); accessibility is
// switched on once per process. Every call reads the tree afresh.
class AccessibilityReport {
public:
    AccessibilityReport(AxRuntime& runtime, Clock& clock, std::ostream& diagnostics, bool debug)
        : runtime_(runtime), clock_(clock), diagnostics_(diagnostics), debug_(debug) {}

    // The report, or nothing when the runtime or a front app is missing, the
    // app's frame is under a point wide or high, or the JSON can't be written.
    std::optional<std::string> tree();

private:
    void switchOn();

    AxRuntime& runtime_;
    Clock& clock_;
    std::ostream& diagnostics_;
    bool debug_;
    bool loaded_ = false;
    bool switchedOn_ = false;
};

// The report of one application, as `tree` writes it.
std::optional<std::string> reportJson(const AxApplication& app);

}  // namespace foldcast
