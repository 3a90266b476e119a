#include "NimbaloApp/timeline/ScrubLayout.h"

#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo::ScrubLayout {

namespace {

constexpr double kLeastLength = 0.01;

}  // namespace

double readoutWidth(double timeWidth, double totalWidth) {
    return std::fmax(std::ceil(timeWidth + kReadoutGap + totalWidth) + 2, kReadoutLeast);
}

std::string readoutTime(const AxisTimes& times, double time) { return formatTime(times.displayTime(time)); }

std::string readoutTotal(const AxisTimes& times) { return "of " + formatTime(times.displayLength()); }

std::string readoutValue(const AxisTimes& times, double time) {
    return formatTime(times.displayTime(time)) + " of " + formatTime(times.displayLength());
}

double fraction(double x, double width) {
    const double f = (x - kKnob / 2) / std::fmax(width - kKnob, 1.0);
    return std::fmin(std::fmax(f, 0.0), 1.0);
}

double seekTime(const AxisTimes& times, double x, double width) {
    return times.timelineTime(fraction(x, width) * std::fmax(times.outputLength(), kLeastLength));
}

double progress(const AxisTimes& times, double time) {
    const double q = times.outputTime(time) / std::fmax(times.outputLength(), kLeastLength);
    return std::fmin(std::fmax(q, 0.0), 1.0);
}

double knobX(double q, double width) { return q * (width - kKnob) + kKnob / 2; }

std::string scrubberValue(const AxisTimes& times, double time) {
    return formatTime(times.outputTime(time)) + " of " + formatTime(times.outputLength());
}

double stepped(const AxisTimes& times, double time, int direction) {
    const double o = times.outputTime(time) + (direction < 0 ? -1.0 : 1.0);
    return times.timelineTime(std::fmin(std::fmax(o, 0.0), times.outputLength()));
}

}  // namespace nimbalo::ScrubLayout
