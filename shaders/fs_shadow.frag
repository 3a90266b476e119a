#version 450
#include "shadow.glsl"

// Whether the desk stage is on, and whether the device stands on it as a
// display: 0 or 1, else -1 (per pixel).
layout(constant_id = 1) const int SHADOW_STAGE = -1;
layout(constant_id = 2) const int SHADOW_STAND = -1;

layout(location = 0) in vec2 v_local;
layout(location = 0) out vec4 o_color;

void main() {
    // Taken before any branch: light_pool needs the derivatives.
    vec4 pool = light_pool(v_local);
    if (floor_light()) {
        o_color = pool;
        return;
    }
    vec2 p = v_local - vec2(0.0, g.refl.w);
    bool stage = SHADOW_STAGE >= 0 ? SHADOW_STAGE == 1 : g.stage.x > 0.5;
    if (SHADOW_STAND >= 0 ? SHADOW_STAND == 1 : stage && g.refl.w < -0.1) {
        // A display on a stand: a foot and the canopy of the screen above it.
        float foot = 1.0 - smoothstep(-0.08, 0.28, sd_round_rect(p, 0.36 * g.phone.xy, 0.08));
        float canopy = 1.0 - smoothstep(-0.25, 0.95, sd_round_rect(p, g.phone.xy * vec2(0.85, 0.45), 0.18));
        float alpha = g.shadow.x * (0.48 * foot + 0.24 * canopy * canopy);
        o_color = vec4(0.0, 0.0, 0.0, alpha);
        return;
    }
    vec4 s = shadow_at(sd_round_rect(p, g.phone.xy, g.phone.z));
    if (stage) s = vec4(0.0, 0.0, 0.0, s.a * 0.62);
    o_color = s;
}
