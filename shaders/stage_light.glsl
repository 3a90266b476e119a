// The desk stage's soft shadows from the light's depth map, and the filmic
// grade that only the stage's colour takes.
#ifndef STAGE_LIGHT_GLSL
#define STAGE_LIGHT_GLSL

#include "kinds.glsl"
#include "common.glsl"

layout(set = 2, binding = 0) uniform texture2D shadow_map;
layout(set = 2, binding = 1) uniform samplerShadow shadow_samp;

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
    float sum = 0.0;
    for (int i = 0; i < 24; ++i) {
        float r = sqrt((float(i) + 0.5) / 24.0) * 0.005;
        float a = GOLDEN_ANGLE * float(i) + turn;
        vec2 at = clamp(uv + r * vec2(cos(a), sin(a)), 0.001, 0.999);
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
