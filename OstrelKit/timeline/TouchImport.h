#pragma once
// Tap logs: a JSON array of touch events ({t, x, y, phase}) read into the
// touches of a recording.
#include <cstdint>
#include <filesystem>
#include <string>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

enum class TouchErrorKind : uint8_t {
    file,    // the file could not be read
    json,    // the file is not JSON
    badLog,  // JSON, but not a tap log
};

struct TouchError {
    TouchErrorKind kind = TouchErrorKind::badLog;
    std::string message;

    // What the editor shows: "tap log: " + message for a bad log, the
    // reader's own sentence otherwise.
    std::string description() const;
    bool operator==(const TouchError&) const = default;
};

namespace TouchImport {

// Largest tap log read.
inline constexpr size_t maxFileBytes = 32u << 20;

// The touches of a tap log, source `imported`. `videoSize` is the
// recording's frame in pixels, used when the log's positions are pixels.
// All or nothing: the first bad entry fails the whole import.
Result<TouchSet, TouchError> load(const std::filesystem::path& file, Size videoSize);

// The same from the log's text.
Result<TouchSet, TouchError> read(std::string_view text, Size videoSize);

}  // namespace TouchImport

}  // namespace ostrel
