// The soft shadow a device casts, and the pool of light a bright tint turns
// it into on the floor.
#ifndef SHADOW_GLSL
#define SHADOW_GLSL

#include "common.glsl"

// Fixed when the engine knows whether the floor shows a pool of light rather
// than a shadow (0 or 1), else -1: read per pixel. (The shadow shaders' other
// choices follow it, from 1 on.)
layout(constant_id = 0) const int SHADOW_POOL = -1;

bool floor_light() {
    if (SHADOW_POOL >= 0) return SHADOW_POOL == 1;
    return g.shadow_geo.x > 0.5 && g.shadow_tint.w > 0.5 && luma(g.shadow_tint.rgb) > 0.4;
}

vec4 light_pool(vec2 local) {
    vec2 e2 = (local - vec2(0.0, g.refl.w)) / (g.phone.xy + 1.4);
    float e = length(e2);
    vec2 dx = dFdx(local), dy = dFdy(local);
    float open = 2.0 * abs(dx.x * dy.y - dx.y * dy.x) / max(dot(dx, dx) + dot(dy, dy), 1e-12);
    float k = g.laptop_hinge.z > 0.5 ? 0.5 : 1.0;
    float alpha = k * g.shadow.x * exp(-4.5 * e * e) * (1.0 - smoothstep(0.75, 1.0, e)) * smoothstep(0.02, 0.1, open);
    return vec4(g.shadow_tint.rgb * alpha, alpha);
}

vec4 shadow_at(float d) {
    float k = g.style.x;
    float tight = 1.0 - smoothstep(-0.12 * k, 0.28 * k, d);
    float wide = 1.0 - smoothstep(-0.3 * k, 0.9 * k, d);
    float alpha = g.shadow.x * (0.55 * tight + 0.45 * wide * wide);
    vec3 colour = g.shadow_tint.w > 0.5 ? g.shadow_tint.rgb : g.bg_bottom.rgb * 0.25;
    return vec4(colour * alpha, alpha);
}

#endif
