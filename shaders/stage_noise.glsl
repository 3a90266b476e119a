// Procedural patterns of the desk stage: ridged noise for stone veins, wood
// grain in planks, and the window light that falls into the room.
#ifndef STAGE_NOISE_GLSL
#define STAGE_NOISE_GLSL

#include "kinds.glsl"
#include "common.glsl"

float ridged_fbm(vec2 p) {
    float sum = 0.0;
    float amp = 0.5;
    for (int i = 0; i < 4; ++i) {
        float r = 1.0 - abs(2.0 * noise2(p) - 1.0);
        sum += r * r * amp;
        p = 2.12 * vec2(0.80 * p.x + 0.60 * p.y, -0.60 * p.x + 0.80 * p.y) + vec2(9.7, 23.1);
        amp *= 0.5;
    }
    return sum;
}

// Planks 0.68 wide across y. x: grain 0..1, y: seam (0 in the joint, 1 on
// the board), z: the plank's own tone.
vec3 wood_grain(vec2 p, float scale) {
    const float PLANK = 0.68;
    float id = floor(p.y / PLANK);
    float along = p.y - id * PLANK;
    float seam = smoothstep(0.0012, 0.0055, min(along, PLANK - along));
    vec2 q = (p + vec2(17.0 * hash(vec2(id, 3.1)), 9.0 * hash(vec2(id, 7.9)))) * vec2(0.42, 6.2) * scale;
    float warp = 3.4 * fbm2(q * vec2(0.68, 0.42)) + 0.48 * noise2(q * vec2(2.4, 1.8));
    float phase = PI * (2.8 * q.y + 3.6 * warp);
    float grain = 0.48 * pow(0.5 + 0.5 * sin(phase), 2.2) +
                  0.16 * (0.5 + 0.5 * sin(3.2 * phase + 1.4 * noise2(7.5 * q))) +
                  0.24 * noise2(vec2(7.5 * q.x, 54.0 * q.y)) + 0.08 * noise2(vec2(32.0 * q.x, 6.0 * q.y)) -
                  0.26 * smoothstep(0.68, 0.94, noise2(vec2(16.0 * q.x, 120.0 * q.y)));
    return vec3(clamp(grain, 0.0, 1.0), seam, hash(vec2(id, 13.7)));
}

// Light through a window (1), skylight louvers (3) or blinds (5) at a
// stage-local point, swaying slowly with time; 0..1.
float window_sunbeam(vec3 p, int kind) {
    float t = g.shadow.z;
    vec2 sway = vec2(0.045 * sin(0.42 * t), 0.035 * cos(0.31 * t));
    float u = 0.78 * p.x + 0.62 * p.y - 0.36 * p.z;
    float v = -0.38 * p.x + 0.72 * p.y + 0.52 * p.z;
    float s = 0.0;
    if (kind == STAGE_CONCRETE) {
        float dapple = (fbm2(1.15 * vec2(u, v) + sway) - 0.5) * 0.44;
        float ud = u + dapple;
        float vd = v + 0.7 * dapple;
        float panes = smoothstep(-2.4, -1.65, ud) * (1.0 - smoothstep(1.95, 2.95, ud)) * smoothstep(-1.15, -0.35, vd) *
                      (1.0 - smoothstep(2.6, 3.6, vd));
        float mullion = 1.0 - 0.68 * (1.0 - smoothstep(0.08, 0.34, abs(u - 0.15 + 0.4 * dapple)));
        s = panes * mullion;
    } else if (kind == STAGE_OAK) {
        s = mix(0.35, 1.0, smoothstep(0.18, 0.82, 0.5 + 0.5 * sin(PI * (2.1 * v + 0.55 * u + 0.5 * sway.x)))) *
            smoothstep(-3.2, -1.5, u) * (1.0 - smoothstep(2.4, 4.2, u));
    } else if (kind == STAGE_LOFT) {
        float lu = 0.64 * p.x + 0.72 * p.y - 0.42 * p.z;
        float lv = -0.46 * p.x + 0.66 * p.y + 0.58 * p.z;
        float slats = smoothstep(0.28, 0.74, 0.5 + 0.5 * sin(PI * (3.4 * lv + 0.25 * lu + 0.35 * sway.y)));
        float frame = smoothstep(-3.4, -2.0, lu) * (1.0 - smoothstep(2.2, 3.6, lu)) * smoothstep(-1.2, -0.2, lv) *
                      (1.0 - smoothstep(2.8, 3.8, lv));
        float mullion = 1.0 - 0.75 * (1.0 - smoothstep(0.06, 0.22, abs(lu + 0.25)));
        s = slats * frame * mullion;
    }
    return clamp(s, 0.0, 1.0);
}

#endif
