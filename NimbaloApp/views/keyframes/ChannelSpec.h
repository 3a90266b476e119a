#pragma once
// How each camera channel of a custom move is presented: title, range,
// number format, help text, lane colour and the rows the channels are
// grouped in. The one table of the channels: the keyframe editor, its graph
// and the timeline's key lanes all read it. A device move shows the lens
// channel as a depth, on a log scale around 50.
#include <cstdint>
#include <string>
#include <vector>

#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

// How a channel's number is shown and typed; the cases carry the names of
// the inspector's slider formats they stand for.
enum class ChannelFormat : uint8_t { degrees, multiplier, percent, millimetres };

// An opaque sRGB colour, components 0...1.
struct ChannelColor {
    double red = 0, green = 0, blue = 0;
    bool operator==(const ChannelColor&) const = default;
};

struct ChannelRange {
    float lower = 0;
    float upper = 1;
    bool operator==(const ChannelRange&) const = default;
};

struct ChannelSpec {
    ostrel::CameraChannel channel = ostrel::CameraChannel::yaw;
    std::string title;
    ChannelRange range;
    ChannelFormat format = ChannelFormat::degrees;
    std::string help;
    bool isDepth = false;  // shows the lens channel as a depth

    bool operator==(const ChannelSpec&) const = default;

    struct Row {
        std::string title;
        std::vector<ChannelSpec> specs;  // at most three
    };
    // Camera: Rotation, Framing, Lens; device: Rotation, Position, Size.
    static const std::vector<Row>& rows(bool device);
    // The rows' specs in row order: nine for a camera move, seven for a device move.
    static const std::vector<ChannelSpec>& all(bool device);

    // The lane colour of a channel; the pans' are the device gizmo's x and y.
    static ChannelColor color(ostrel::CameraChannel channel);
    ChannelColor color() const { return color(channel); }

    // Depth mapping: shown = ln(max(lens, 1) / 50); lens = 50 × e^shown.
    static float depthFromLens(float lens);
    static float lensFromDepth(float depth);
    // The value the field shows for a stored value, and back (the depth
    // mapping for a depth spec, else the value itself).
    float shown(float stored) const;
    float stored(float shown) const;
    // The field's reset value: the channel's rest value, shown.
    float restShown() const;
    // The range in stored units: a depth channel's bounds turned into lens values.
    ChannelRange storedRange() const;
    // A stored value on the channel's step: halves of a degree, whole
    // millimetres, hundredths for every other format.
    float stepped(float stored) const;
    // The shown value as text with its unit ("12.5°", "1.3×", "-4%", "35 mm").
    std::string text(float shown) const;
};

}  // namespace nimbalo
