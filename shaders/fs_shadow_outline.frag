#version 450
// The shadow of a device drawn as a picture, from the picture's outline
// distances (red of the overlay texture).
#include "shadow.glsl"
#include "overlay_params.glsl"

// Whether the shadow lies on the floor: 0 or 1, else -1 (per pixel).
layout(constant_id = 1) const int SHADOW_FLOOR = -1;

layout(location = 0) in vec2 v_local;
layout(location = 0) out vec4 o_color;

void main() {
    vec4 pool = light_pool(v_local);
    vec4 rect = ov.center;
    vec2 uv = (v_local - rect.xy) / (rect.zw - rect.xy);
    float outline = textureLod(sampler2D(ov_tex, ov_samp), vec2(uv.x, 1.0 - uv.y), 0.0).r;
    if (floor_light()) {
        o_color = pool;
        return;
    }
    float d = outline;
    bool on_floor = SHADOW_FLOOR >= 0 ? SHADOW_FLOOR == 1 : g.shadow_geo.x > 0.5;
    if (on_floor) d = sd_round_rect(v_local - vec2(0.0, g.refl.w), g.phone.xy, g.phone.z);
    o_color = shadow_at(d);
}
