#pragma once
// Built-in drawn device frames, caller-registered frame pictures ("bezels")
// and the folder of device model files: the process-wide device models.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "OstrelBindings/Hashing.h"

namespace ostrel {

struct BuiltinFrame {
    std::string modelId;       // "frame:" + device slug + "/" + colour slug [+ "/landscape"]
    std::string device;        // display name, e.g. "iPhone 18 Pro"
    std::string color;         // display name of the finish, e.g. "Night Sky"
    std::string category;      // "iPhone", "Android", "iPad", "Mac" or "Watch"
    bool turns = false;        // the device has a landscape frame too
    bool landscape = false;    // this entry is the landscape frame
    uint32_t width = 0;        // frame picture in pixels
    uint32_t height = 0;
    std::vector<float> screen; // 4 numbers: opening left, top, width, height in pixels
    float screenCorner = 0;    // opening's corner radius in pixels

    bool operator==(const BuiltinFrame&) const = default;
};

// Every built-in frame: 80 entries, each turning device's landscape entry
// right after its portrait one. Touches no registry; cannot fail.
std::vector<BuiltinFrame> builtinFrames();

// Turns a frame picture (8-bit RGBA) with a screen hole (left, top, width,
// height in pixels) into a device model stored as "bezel:" + id, replacing an
// earlier one. Throws RenderError InvalidInput when the hole is not 4 numbers,
// the picture's bytes are not width x height x 4, or the hole does not fit.
void registerBezel(const std::string& id, uint32_t width, uint32_t height,
                   std::span<const uint8_t> rgba, const std::vector<float>& hole, float corner);

// Whether a model (not a remembered failure) is stored as "bezel:" + id.
bool bezelRegistered(const std::string& id);

// The folder of device model files (`name` + ".glb"). Models read from the
// previous folder, and failures to read them, are forgotten.
void setDeviceModelFolder(const std::string& path);

}  // namespace ostrel

OSTREL_DECLARE_HASH(BuiltinFrame);
