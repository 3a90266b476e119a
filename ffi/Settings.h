#pragma once
// Render settings on the engine side: the defaults, and the pieces of the
// renderer's construction that belong to the settings themselves.
#include <cstdint>

#include "OstrelBindings/RenderSettings.h"

namespace ffi {

ostrel::RenderSettings default_render_settings(uint32_t width, uint32_t height,
                                               float screen_aspect);

// The engine's number for a motion preset: the engine numbers `static` second.
uint8_t engine_preset_number(ostrel::MotionPreset preset);

// A crop made valid: width and height within 0.05..1, the origin keeping the
// rectangle inside the picture. A width or height that is not a number counts
// as the whole picture, an origin that is not a number as 0.
struct Crop {
    float x = 0;
    float y = 0;
    float w = 1;
    float h = 1;

    bool operator==(const Crop&) const = default;
};
Crop clamp_crop(float x, float y, float w, float h);

// Refuses a picture background whose bytes are not width x height x 4:
// RenderError InvalidSurface "background image size mismatch".
void check_background(const ostrel::BackgroundKind& background);

}  // namespace ffi
