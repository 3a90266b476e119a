// The desk stage's big surfaces: the table top of each stage kind and the
// room's walls.
#ifndef STAGE_DESK_GLSL
#define STAGE_DESK_GLSL

#include "kinds.glsl"
#include "stage_noise.glsl"

struct StageSurface {
    vec3 albedo;
    float metal;
    float rough;
    float f0;
    vec2 bump;        // desk top: slope of its relief across x and z
    float wall_bump;  // walls: slope across
    float wall_occl;
    vec3 subsurface;
};

StageSurface stage_surface() {
    return StageSurface(vec3(0.25), 0.0, 0.55, 0.04, vec2(0.0), 0.0, 1.0, vec3(0.0));
}

// Finite differences of a wood grain: its grain and, across, its seam.
vec2 wood_bump(vec2 p2, float scale, vec3 w0, float step_size, float gain, float seam_gain) {
    vec3 wx = wood_grain(p2 + vec2(step_size, 0.0), scale);
    vec3 wy = wood_grain(p2 + vec2(0.0, step_size), scale);
    return vec2(wx.x - w0.x, wy.x - w0.x + seam_gain * (wy.y - w0.y)) * gain;
}

// The stone veins of the obsidian top, and the first ridge field its relief follows.
vec2 obsidian_veins(vec2 p2) {
    vec2 warp = vec2(fbm2(0.9 * p2 + vec2(2.1, 5.3)), fbm2(0.9 * p2 + vec2(8.4, 1.7)));
    float r1 = ridged_fbm(0.72 * p2 + 1.15 * warp);
    float r2 = ridged_fbm(1.95 * p2 - 0.85 * warp + vec2(4.2, 6.9));
    return vec2(clamp(smoothstep(0.76, 0.92, r1) + 0.55 * smoothstep(0.82, 0.96, r2), 0.0, 1.0), r1);
}

StageSurface desk_top(int kind, vec3 p, float wall_z, float fine_aa) {
    StageSurface s = stage_surface();
    vec2 p2 = p.xz + vec2(0.0, 0.35 * p.y);
    if (kind == STAGE_CONCRETE) {
        float large = fbm2(0.62 * p2);
        float tone = 0.46 * large + 0.34 * fbm2(2.7 * p2 + vec2(5.4, 2.1)) + 0.13 * noise2(22.0 * p2) +
                     0.07 * noise2(74.0 * p2 + vec2(3.1, 8.7));
        float pits = smoothstep(0.86, 0.95, noise2(56.0 * p2 + vec2(11.2, 7.8))) * fine_aa;
        s.albedo = mix(vec3(0.185, 0.182, 0.177), vec3(0.305, 0.299, 0.290), tone) * (1.0 - 0.26 * pits);
        s.rough = clamp(0.68 + 0.18 * (1.0 - large) + 0.14 * pits, 0.62, 0.92);
        s.f0 = 0.034;
        float b0 = fbm2(2.9 * p2);
        s.bump = vec2(fbm2(2.9 * (p2 + vec2(0.014, 0.0))) - b0, fbm2(2.9 * (p2 + vec2(0.0, 0.014))) - b0) * 0.22;
    } else if (kind == STAGE_WALNUT) {
        vec3 w = wood_grain(p2, 1.12);
        s.albedo = mix(vec3(0.022, 0.010, 0.0045), vec3(0.086, 0.042, 0.018), w.x);
        s.albedo = mix(s.albedo, vec3(0.125, 0.062, 0.026), 0.26 * w.z) * mix(0.46, 1.0, w.y);
        s.rough = clamp(0.36 + 0.22 * (1.0 - w.x) + 0.28 * (1.0 - w.y), 0.32, 0.78);
        s.f0 = 0.044;
        s.bump = wood_bump(p2, 1.12, w, 0.007, 0.28, 0.65);
    } else if (kind == STAGE_OAK) {
        vec3 w = wood_grain(p2, 1.18);
        s.albedo = mix(vec3(0.27, 0.192, 0.118), vec3(0.50, 0.398, 0.278), w.x) * (0.91 + 0.14 * w.z) *
                   mix(0.64, 1.0, w.y);
        s.rough = clamp(0.48 + 0.20 * (1.0 - w.x) + 0.22 * (1.0 - w.y), 0.42, 0.80);
        s.f0 = 0.036;
        s.bump = wood_bump(p2, 1.18, w, 0.007, 0.24, 0.55);
    } else if (kind == STAGE_OBSIDIAN) {
        vec2 veins = obsidian_veins(p2);
        float cloud = fbm2(1.25 * p2);
        s.albedo = mix(vec3(0.010, 0.011, 0.013), vec3(0.022, 0.023, 0.028), cloud) +
                   vec3(0.095, 0.092, 0.098) * 0.78 * veins.x + 0.004 * (noise2(38.0 * p2) - 0.5) * fine_aa;
        s.rough = clamp(0.42 + 0.14 * (1.0 - cloud) - 0.14 * veins.x, 0.26, 0.64);
        s.f0 = 0.042;
        s.bump = vec2(obsidian_veins(p2 + vec2(0.010, 0.0)).y - veins.y,
                      obsidian_veins(p2 + vec2(0.0, 0.010)).y - veins.y) * 0.22;
    } else if (kind == STAGE_LOFT) {
        vec3 w = wood_grain(p2, 1.10);
        s.albedo = mix(vec3(0.075, 0.036, 0.014), vec3(0.22, 0.122, 0.052), w.x);
        s.albedo = mix(s.albedo, vec3(0.30, 0.178, 0.078), 0.32 * w.z) * mix(0.52, 1.0, w.y);
        s.rough = clamp(0.38 + 0.18 * (1.0 - w.x) + 0.24 * (1.0 - w.y), 0.34, 0.74);
        s.f0 = 0.044;
        s.bump = wood_bump(p2, 1.10, w, 0.007, 0.26, 0.60);
    } else {
        float broad = fbm2(1.4 * p2);
        s.albedo = mix(vec3(0.012, 0.013, 0.017), vec3(0.022, 0.024, 0.031), broad) +
                   0.004 * (noise2(48.0 * p2) - 0.5) * fine_aa + 0.0025 * sin(160.0 * p2.x + 3.0 * broad) * fine_aa;
        s.rough = clamp(0.46 + 0.16 * (1.0 - broad), 0.40, 0.68);
        s.f0 = 0.040;
        s.bump = vec2(fbm2(1.4 * (p2 + vec2(0.012, 0.0))) - broad, fbm2(1.4 * (p2 + vec2(0.0, 0.012))) - broad) * 0.12;
    }
    s.bump *= fine_aa;
    s.albedo = max(s.albedo, vec3(0.0)) * mix(0.64, 1.0, smoothstep(0.0, 0.68, p.z - wall_z));
    return s;
}

StageSurface wall(int kind, vec3 p, vec3 n, float wall_z, float wall_aa) {
    StageSurface s = stage_surface();
    vec2 w = abs(n.y) > 0.5 ? p.xz : (abs(n.x) > 0.5 ? p.zy : p.xy);
    float plaster = 0.11 * (fbm2(0.85 * w) - 0.5) + 0.035 * (noise2(6.5 * w) - 0.5) * wall_aa;
    float grad = clamp((0.14 * w.x - 0.16 * w.y) / 2.0 + 0.5, 0.0, 1.0);
    vec2 sq = (w - vec2(-0.2, 1.45)) * vec2(0.18, 0.22);
    float spot = exp(-dot(sq, sq));
    if (kind == STAGE_CONCRETE) {
        vec2 panel = vec2(2.2, 1.45);
        vec2 f = mod(w, panel);
        float edge = min(min(f.x, panel.x - f.x), min(f.y, panel.y - f.y));
        float seam = smoothstep(0.003, 0.012, edge);
        vec2 grid = vec2(1.1, 1.45);
        float tie = smoothstep(0.018, 0.032, length((fract(w / grid) - 0.5) * grid));
        s.albedo = mix(vec3(0.215, 0.213, 0.208), vec3(0.135, 0.134, 0.132), grad) * (0.90 + 0.22 * spot + plaster) *
                   mix(0.76, 1.0, seam) * mix(0.68, 1.0, tie);
        s.rough = 0.86;
    } else if (kind == STAGE_WALNUT) {
        const float PITCH = 0.145;
        float cell = fract(w.x / PITCH);
        float slat = smoothstep(0.24, 0.30, cell) * (1.0 - smoothstep(0.92, 0.98, cell));
        vec3 grain = wood_grain(vec2(0.7 * w.y, 0.4 * w.x + 1.3 * floor(w.x / PITCH)), 1.15);
        vec3 wood = mix(vec3(0.034, 0.017, 0.009), vec3(0.098, 0.050, 0.023), grain.x) * (0.86 + 0.24 * grain.z);
        vec2 wq = (w - vec2(0.0, 1.25)) * vec2(0.24, 0.26);
        float wash = exp(-dot(wq, wq));
        s.albedo = mix(vec3(0.007, 0.007, 0.008), wood, slat) * (0.62 + 1.05 * wash) +
                   vec3(0.022, 0.011, 0.004) * wash * slat;
        s.wall_bump = (smoothstep(0.24, 0.34, cell) - smoothstep(0.88, 0.98, cell) - 0.5) * 0.55 * wall_aa;
        s.wall_occl = mix(0.45, 1.0, slat);
        s.rough = mix(0.95, 0.50, slat);
    } else if (kind == STAGE_OAK) {
        s.albedo = mix(vec3(0.68, 0.665, 0.64), vec3(0.50, 0.49, 0.475), grad) * (0.92 + 0.14 * spot + 0.55 * plaster);
        s.rough = 0.88;
    } else if (kind == STAGE_OBSIDIAN) {
        float cell = fract(w.x / 0.16);
        float flute = sin(PI * cell);
        vec2 cq = 0.20 * (w - vec2(0.0, 1.55));
        float cone = exp(-dot(cq, cq));
        s.albedo = mix(vec3(0.011, 0.012, 0.015), vec3(0.028, 0.030, 0.037), 0.65 * flute + 0.55 * cone) +
                   vec3(0.012, 0.015, 0.022) * cone;
        s.wall_bump = cos(PI * cell) * 0.32 * wall_aa;
        s.wall_occl = mix(0.65, 1.0, flute);
        s.rough = 0.72;
    } else if (kind == STAGE_LOFT) {
        s.albedo = mix(vec3(0.44, 0.34, 0.255), vec3(0.28, 0.205, 0.155), grad) *
                   (0.86 + 0.16 * fbm2(1.35 * w) + 0.04 * (noise2(8.5 * w) - 0.5) * wall_aa + 0.18 * spot) *
                   mix(0.74, 1.0, smoothstep(0.008, 0.024, abs(w.y - 0.85)));
        s.rough = 0.84;
    } else {
        float cell = fract(w.x / 0.135);
        float rib = smoothstep(0.22, 0.28, cell) * (1.0 - smoothstep(0.90, 0.96, cell));
        s.albedo = mix(vec3(0.006, 0.0065, 0.009), vec3(0.024, 0.025, 0.032) * (0.88 + 0.20 * fbm2(2.2 * w)), rib);
        s.wall_bump = (smoothstep(0.22, 0.32, cell) - smoothstep(0.86, 0.96, cell) - 0.5) * 0.50 * wall_aa;
        s.wall_occl = mix(0.45, 1.0, rib);
        s.rough = mix(0.95, 0.54, rib);
    }
    float near = 1.0 - smoothstep(0.1, 0.6, abs(p.z - wall_z));
    float cove = mix(1.0, smoothstep(0.0, 0.42, max(p.y, 0.0)), near);
    s.albedo = max(s.albedo, vec3(0.0)) * mix(0.55, 1.0, cove) * s.wall_occl;
    s.f0 = 0.028;
    return s;
}

#endif
