#pragma once
// What an export reports about its own timing, and the failures that
// exporting and reading media raise. Neither is stored in files.
#include <cstdint>
#include <string>
#include <vector>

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

struct ExportError {
    enum class Kind : uint8_t { reader, writer, pixelBuffer, deviceTrack, noVideoTrack, cancelled };

    Kind kind = Kind::cancelled;
    std::string message;  // reader, writer, pixelBuffer, deviceTrack

    static ExportError reader(std::string m) { return {Kind::reader, std::move(m)}; }
    static ExportError writer(std::string m) { return {Kind::writer, std::move(m)}; }
    static ExportError pixelBuffer(std::string m) { return {Kind::pixelBuffer, std::move(m)}; }
    static ExportError deviceTrack(std::string m) { return {Kind::deviceTrack, std::move(m)}; }
    static ExportError noVideoTrack() { return {Kind::noVideoTrack, {}}; }
    static ExportError cancelled() { return {Kind::cancelled, {}}; }

    // The technical text; the user-facing wording is chosen elsewhere.
    std::string description() const;

    bool operator==(const ExportError&) const = default;
};

}  // namespace ostrel
