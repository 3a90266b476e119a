// The desk stage's soft shadows from the light's depth map, and the filmic
// grade that only the stage's colour takes.
#ifndef STAGE_LIGHT_GLSL
#define STAGE_LIGHT_GLSL

#include "kinds.glsl"
#include "common.glsl"

layout(set = 2, binding = 0) uniform texture2D shadow_map;
layout(set = 2, binding = 1) uniform samplerShadow shadow_samp;

// The Vogel disk of the shadow taps before it is turned, fixed at compile
// time so that each pixel turns it with one sine and cosine.
#define SHADOW_TAP(i) \
    (sqrt((float(i) + 0.5) / 24.0) * 0.005 * vec2(cos(GOLDEN_ANGLE * float(i)), sin(GOLDEN_ANGLE * float(i))))
const vec2 SHADOW_DISK[24] = vec2[24](SHADOW_TAP(0), SHADOW_TAP(1), SHADOW_TAP(2), SHADOW_TAP(3), SHADOW_TAP(4),
                                      SHADOW_TAP(5), SHADOW_TAP(6), SHADOW_TAP(7), SHADOW_TAP(8), SHADOW_TAP(9),
                                      SHADOW_TAP(10), SHADOW_TAP(11), SHADOW_TAP(12), SHADOW_TAP(13), SHADOW_TAP(14),
                                      SHADOW_TAP(15), SHADOW_TAP(16), SHADOW_TAP(17), SHADOW_TAP(18), SHADOW_TAP(19),
                                      SHADOW_TAP(20), SHADOW_TAP(21), SHADOW_TAP(22), SHADOW_TAP(23));
#undef SHADOW_TAP

// 0 in shadow .. 1 lit: 24 comparison taps on a turned Vogel disk about 10
// texels wide. Points outside the light's view are lit.
float stage_shadow(vec3 world, vec3 n, vec3 l, vec2 pixel) {
    vec3 p = world + n * (0.008 + 0.016 * (1.0 - dot(n, l))) + 0.006 * l;
    vec4 c = g.light_vp * vec4(p, 1.0);
    vec3 q = c.xyz / c.w;
    vec2 uv = vec2(0.5 * q.x + 0.5, 0.5 - 0.5 * q.y);
    float depth = q.z;
    float inside = (all(greaterThanEqual(uv, vec2(0.01))) && all(lessThanEqual(uv, vec2(0.99))) && depth >= 0.0 &&
                    depth <= 0.999)
                       ? 1.0
                       : 0.0;
    float turn = TAU * fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
    vec2 spin = vec2(cos(turn), sin(turn));
    float sum = 0.0;
    for (int i = 0; i < 24; ++i) {
        vec2 k = SHADOW_DISK[i];
        vec2 at = clamp(uv + vec2(k.x * spin.x - k.y * spin.y, k.x * spin.y + k.y * spin.x), 0.001, 0.999);
        sum += textureLod(sampler2DShadow(shadow_map, shadow_samp), vec3(at, depth), 0.0);
    }
    return mix(1.0, sum / 24.0, inside);
}

vec3 tint_by(vec3 c, vec3 t, float mask, float weight) { return c * mix(vec3(1.0), t, mask * weight); }

vec3 filmic_grade(vec3 c, int kind, int mood) {
    c = max(c, vec3(0.0));
    float l = luma(c);
    float sh = 1.0 - smoothstep(0.02, 0.32, l);
    float hi = smoothstep(0.22, 0.85, l);
    if (mood == MOOD_DAYLIGHT) {
        c = tint_by(c, vec3(1.02, 1.01, 0.99), hi, 0.35);
    } else if (mood == MOOD_GOLDEN_HOUR) {
        c = tint_by(c, vec3(1.12, 0.97, 0.83), hi, 0.60);
        c = tint_by(c, vec3(0.98, 0.93, 0.96), sh, 0.40);
    } else if (mood == MOOD_NIGHT) {
        c = tint_by(c, vec3(0.90, 0.94, 1.12), sh, 0.60);
        c = tint_by(c, vec3(1.08, 0.98, 0.88), hi, 0.45);
    } else if (kind == STAGE_CONCRETE) {
        c = tint_by(c, vec3(0.95, 0.98, 1.04), sh, 0.55);
        c = tint_by(c, vec3(1.05, 1.01, 0.94), hi, 0.45);
    } else if (kind == STAGE_WALNUT) {
        c = tint_by(c, vec3(1.06, 0.98, 0.90), hi, 0.45);
        c = tint_by(c, vec3(0.96, 0.94, 0.98), sh, 0.35);
    } else if (kind == STAGE_OAK) {
        c = tint_by(c, vec3(1.03, 1.01, 0.98), hi, 0.35);
    } else if (kind == STAGE_OBSIDIAN) {
        c = tint_by(c, vec3(0.94, 0.97, 1.06), sh, 0.50);
        c = tint_by(c, vec3(0.98, 1.00, 1.03), hi, 0.30);
    } else if (kind == STAGE_LOFT) {
        c = tint_by(c, vec3(1.09, 0.98, 0.86), hi, 0.55);
        c = tint_by(c, vec3(0.98, 0.94, 0.96), sh, 0.35);
    } else {
        c = tint_by(c, vec3(0.92, 0.94, 1.08), sh, 0.55);
        c = tint_by(c, vec3(1.06, 0.99, 0.92), hi, 0.42);
    }
    vec3 fitted = clamp(c * (2.51 * c + 0.03) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return mix(shoulder(c), fitted, 0.52);
}

#endif
