#include "NimbaloApp/views/keyframes/ChannelSpec.h"

#include "OstrelKit/platform/NumText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nimbalo {

using ostrel::CameraChannel;

namespace {

using SpecFormat = ChannelFormat;

std::vector<ChannelSpec::Row> cameraRows() {
    return {
        {"Rotation",
         {{CameraChannel::yaw, "Turn", {-60, 60}, SpecFormat::degrees, "The camera goes round the device"},
          {CameraChannel::pitch, "Tilt", {-45, 45}, SpecFormat::degrees, "The camera rises (positive) or drops"},
          {CameraChannel::roll, "Roll", {-30, 30}, SpecFormat::degrees, "Rolls the picture"}}},
        {"Framing",
         {{CameraChannel::zoom, "Zoom", {0.5f, 4}, SpecFormat::multiplier, "2× is twice as close"},
          {CameraChannel::panX, "Across", {-0.5f, 0.5f}, SpecFormat::percent,
           "Where the camera looks, in device heights; positive looks right"},
          {CameraChannel::panY, "Down", {-0.5f, 0.5f}, SpecFormat::percent,
           "Where the camera looks, in device heights; positive looks down"}}},
        {"Lens",
         {{CameraChannel::lens, "Lens", {18, 200}, SpecFormat::millimetres,
           "Focal length. Longer lenses look flatter, shorter ones more dramatic; the device stays the same size"},
          {CameraChannel::blur, "Blur", {0, 1}, SpecFormat::percent,
           "Adds lens blur here, on top of the style's: soften the background for a close-up"},
          {CameraChannel::focus, "Focus", {-1, 1}, SpecFormat::multiplier,
           "Pulls focus nearer (negative) or further from where the camera looks"}}},
    };
}

std::vector<ChannelSpec::Row> deviceRows() {
    return {
        {"Rotation",
         {{CameraChannel::yaw, "Turn", {-180, 180}, SpecFormat::degrees, "Turns the device; positive faces the screen to the right"},
          {CameraChannel::pitch, "Tilt", {-90, 90}, SpecFormat::degrees, "Tips the device back (positive) or forward"},
          {CameraChannel::roll, "Roll", {-180, 180}, SpecFormat::degrees, "Rolls the device clockwise (positive)"}}},
        {"Position",
         {{CameraChannel::panX, "Across", {-1.5f, 1.5f}, SpecFormat::percent, "In device heights; positive moves right"},
          {CameraChannel::panY, "Down", {-1, 1}, SpecFormat::percent, "In device heights; positive moves down"},
          {CameraChannel::lens, "Depth", {-2, 1}, SpecFormat::percent, "Toward the camera (positive) or away, in device heights",
           true}}},
        {"Size", {{CameraChannel::zoom, "Scale", {0.3f, 2.5f}, SpecFormat::multiplier, "The device's size"}}},
    };
}

std::vector<ChannelSpec> flattenChannelRows(const std::vector<ChannelSpec::Row>& rows) {
    std::vector<ChannelSpec> out;
    for (const auto& row : rows) out.insert(out.end(), row.specs.begin(), row.specs.end());
    return out;
}

// Text of a number with at most `decimals` decimals, trailing zeros dropped.
std::string channelNumberText(double v, int decimals) {
    if (!std::isfinite(v)) return "–";
    std::string s = ostrel::NumText::fixed(v, decimals);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

const std::vector<ChannelSpec::Row>& ChannelSpec::rows(bool device) {
    static const std::vector<Row> camera = cameraRows();
    static const std::vector<Row> moving = deviceRows();
    return device ? moving : camera;
}

const std::vector<ChannelSpec>& ChannelSpec::all(bool device) {
    static const std::vector<ChannelSpec> camera = flattenChannelRows(rows(false));
    static const std::vector<ChannelSpec> moving = flattenChannelRows(rows(true));
    return device ? moving : camera;
}

ChannelColor ChannelSpec::color(CameraChannel channel) {
    switch (channel) {
        case CameraChannel::yaw: return {1.0, 0.62, 0.2};
        case CameraChannel::pitch: return {0.75, 0.48, 1.0};
        case CameraChannel::roll: return {0.25, 0.82, 0.78};
        case CameraChannel::zoom: return {1.0, 0.84, 0.25};
        case CameraChannel::panX: return {0.95, 0.27, 0.27};
        case CameraChannel::panY: return {0.30, 0.80, 0.36};
        case CameraChannel::lens: return {0.36, 0.62, 1.0};
        case CameraChannel::focus: return {1.0, 0.5, 0.72};
        case CameraChannel::blur: return {0.62, 0.68, 0.78};
    }
    return {};
}

float ChannelSpec::depthFromLens(float lens) { return std::log(std::fmax(lens, 1.0f) / 50.0f); }
float ChannelSpec::lensFromDepth(float depth) { return 50.0f * std::exp(depth); }

float ChannelSpec::shown(float stored) const { return isDepth ? depthFromLens(stored) : stored; }
float ChannelSpec::stored(float shown) const { return isDepth ? lensFromDepth(shown) : shown; }
float ChannelSpec::restShown() const { return shown(ostrel::CameraChannels::rest(channel)); }

ChannelRange ChannelSpec::storedRange() const {
    if (!isDepth) return range;
    return {lensFromDepth(range.lower), lensFromDepth(range.upper)};
}

float ChannelSpec::stepped(float v) const {
    switch (format) {
        case ChannelFormat::degrees: return std::round(v * 2.0f) / 2.0f;
        case ChannelFormat::millimetres: return std::round(v);
        default: return std::round(v * 100.0f) / 100.0f;
    }
}

std::string ChannelSpec::text(float v) const {
    switch (format) {
        case ChannelFormat::degrees: return channelNumberText(v, 1) + "°";
        case ChannelFormat::multiplier: return channelNumberText(v, 2) + "×";
        case ChannelFormat::percent: return channelNumberText(double(v) * 100.0, 0) + "%";
        case ChannelFormat::millimetres: return channelNumberText(v, 0) + " mm";
    }
    return channelNumberText(v, 2);
}

}  // namespace nimbalo
