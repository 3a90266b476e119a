#include "ffi/Settings.h"

#include <array>
#include <cmath>

#include "OstrelBindings/RenderError.h"
#include "engine/util/Num.h"
#include "ffi/Fault.h"

namespace ffi {

ostrel::RenderSettings default_render_settings(uint32_t width, uint32_t height,
                                               float screen_aspect) {
    ostrel::RenderSettings s;  // every other field's member default is the default
    s.width = width;
    s.height = height;
    s.screenAspect = screen_aspect;
    return s;
}

uint8_t engine_preset_number(ostrel::MotionPreset preset) {
    const size_t n = ostrel::caseIndex(decode(preset, "preset"));
    if (n == 0 || n > 6) return static_cast<uint8_t>(n);
    return n == 6 ? 1 : static_cast<uint8_t>(n + 1);
}

Crop clamp_crop(float x, float y, float w, float h) {
    Crop c;
    c.w = std::isnan(w) ? 1.0f : engine::num::clamp(w, 0.05f, 1.0f);
    c.h = std::isnan(h) ? 1.0f : engine::num::clamp(h, 0.05f, 1.0f);
    c.x = engine::num::clamp(x, 0.0f, 1.0f - c.w);
    c.y = engine::num::clamp(y, 0.0f, 1.0f - c.h);
    return c;
}

void check_background(const ostrel::BackgroundKind& background) {
    decode(background.kind, "settings.background");
    if (background.kind != ostrel::BackgroundKind::Case::image) return;
    if (background.rgba.size() != engine::num::byte_count(background.width, background.height)) {
        throw ostrel::RenderError::invalidSurface("background image size mismatch");
    }
}

}  // namespace ffi
