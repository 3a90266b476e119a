// The one-line description of the loaded video.
#include <cmath>
#include <cstdint>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/DurationText.h"

namespace nimbalo {

std::string minutesAndSeconds(double seconds) {
    const double cents = std::isfinite(seconds) && seconds > 0 ? std::round(seconds * 100) : 0;
    const auto total = int64_t(std::fmin(cents, 9.0e15));
    const int64_t minutes = total / 6000;
    const int64_t rest = total % 6000;
    const int64_t whole = rest / 100;
    const int64_t hundredths = rest % 100;
    std::string text = std::to_string(minutes) + ":";
    if (whole < 10) text += "0";
    text += std::to_string(whole) + ".";
    if (hundredths < 10) text += "0";
    return text + std::to_string(hundredths);
}

namespace {

std::string deviceLabel(ostrel::DeviceSize size, const std::string& recorded) {
    using ostrel::DeviceSize;
    switch (size) {
    case DeviceSize::monitor: return "Studio Display";
    case DeviceSize::monitorXdr: return "Studio Display XDR";
    case DeviceSize::laptop: return "Laptop";
    case DeviceSize::duo: return "iPhone Duo";
    case DeviceSize::watch: return "Apple Watch";
    case DeviceSize::watchUltra: return "Apple Watch Ultra";
    default: return recorded;
    }
}

std::string wholeNumber(double x) {
    if (!std::isfinite(x)) return "0";
    return std::to_string(int64_t(std::trunc(std::fmax(std::fmin(x, 9.0e15), -9.0e15))));
}

}  // namespace

void AppModel::updateSummary() {
    const ostrel::PreviewQuery& p = *faces_.query;
    std::string length;
    if (p.isStill()) {
        length = "Screenshot";
    } else {
        length = minutesAndSeconds(p.duration());
        if (edits()) length += " edited";
    }
    std::string size;
    if (!(p.videoSize().width == 0 && p.videoSize().height == 0))
        size = " \u00B7 " + wholeNumber(p.videoSize().width) + "\u00D7" + wholeNumber(p.videoSize().height);

    std::string device;
    int64_t devices = 0;
    int64_t rows = 0;
    for (const auto& track : extraTracks()) {
        if (track.isFaceCam()) continue;
        ++devices;
        if (!track.lane) ++rows;
    }
    const ostrel::Style look = style();
    if (devices > 0) {
        device = std::to_string(rows + 1) + " Devices";
    } else if (look.screenOnly) {
        device = "Screen";
    } else {
        device = deviceLabel(look.deviceSize, p.deviceName());
    }
    const std::string text = length + size + " \u00B7 " + device;
    if (text != videoSummary()) setVideoSummary(text);
}

}  // namespace nimbalo
