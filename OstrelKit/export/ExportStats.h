#pragma once
// What an export reports about its own timing. Not stored in files.
#include <cstdint>
#include <string>
#include <vector>

#include "OstrelKit/media/ExportError.h"

namespace ostrel {

struct ExportStats {
    int64_t frames = 0;
    double outputSeconds = 0;
    double wallSeconds = 0;
    double decodeSeconds = 0;
    double renderSeconds = 0;
    double encodeWaitSeconds = 0;
    double finishSeconds = 0;
    // What the export had to leave out, one sentence each (an outer screen
    // that could not be opened). Not part of the description.
    std::vector<std::string> warnings;

    // Two lines: totals with the frame rate and speed, then the phase times.
    // A wall time of 0 gives non-finite rates; the text is still made.
    std::string description() const;

    bool operator==(const ExportStats&) const = default;
};

}  // namespace ostrel
