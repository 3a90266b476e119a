#include "OstrelKit/export/ExportStats.h"

#include <charconv>

namespace ostrel {

namespace {

// "%.Nf" without the process locale.
std::string fixed(double x, int digits) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, digits);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

std::string ExportStats::description() const {
    const double fps = double(frames) / wallSeconds;
    const double speed = outputSeconds / wallSeconds;
    return std::to_string(frames) + " frames (" + fixed(outputSeconds, 2) + " s of video) in " +
           fixed(wallSeconds, 2) + " s wall = " + fixed(fps, 1) + " fps (" + fixed(speed, 2) +
           "x realtime)\n  decode " + fixed(decodeSeconds, 2) + " s, render " + fixed(renderSeconds, 2) +
           " s, encoder backpressure " + fixed(encodeWaitSeconds, 2) + " s, finish " + fixed(finishSeconds, 2) +
           " s";
}

std::string ExportError::description() const {
    switch (kind) {
    case Kind::reader: return "reader: " + message;
    case Kind::writer: return "writer: " + message;
    case Kind::pixelBuffer: return "pixel buffer: " + message;
    case Kind::deviceTrack: return message;
    case Kind::noVideoTrack: return "input has no video track";
    case Kind::cancelled: return "cancelled";
    }
    return {};
}

}  // namespace ostrel
