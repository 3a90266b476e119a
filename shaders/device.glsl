// Shading of the device body in every material: metal frame, cover glass,
// back glass, a model's physically based parts, camera optics and masks.
#ifndef DEVICE_GLSL
#define DEVICE_GLSL

#include "environment.glsl"
#include "mesh_io.glsl"

vec3 model_origin() { return g.model[3].xyz; }
float device_size() { return length(g.model[1].xyz) * max(g.phone.x, g.phone.y); }

// Where a reflected ray meets a room two device sizes round the device: a
// flat face then shows a sweep of light instead of one tone.
vec3 near_room(vec3 world, vec3 r) {
    vec3 at = (world - model_origin()) / device_size();
    float b = dot(at, r);
    return normalize(at + r * (sqrt(max(b * b - dot(at, at) + 4.0, 0.0)) - b));
}

// The model's z axis, turned to face the viewer.
vec3 facing_axis(vec3 v) {
    vec3 z = normalize(g.model[2].xyz);
    return dot(z, v) < 0.0 ? -z : z;
}

bool near_code(float m, float code) { return abs(m - code) < 0.5; }

// Fixed when the engine draws the body one shading class at a time (the
// classes of body_shading_class on the engine side), else -1: chosen per
// pixel. Clay and the dark reflection look, likewise 0 or 1, else -1; a
// finish's brushed streak too (1 streaked, 0 not), after the screen's three
// (screen.glsl).
layout(constant_id = 0) const int BODY_CLASS = -1;
layout(constant_id = 1) const int BODY_CLAY = -1;
layout(constant_id = 2) const int BODY_DARK = -1;
layout(constant_id = 6) const int BODY_STREAK = -1;

// Screen-space derivatives of the world position and uv, taken before any
// material branch.
struct Slopes {
    vec3 dp1, dp2;
    vec2 du1, du2;
};

vec3 lens_color(vec3 world, vec3 n, vec3 v, vec3 r, float ndv, float optic_aa, Slopes s) {
    vec3 dp1 = s.dp1, dp2 = s.dp2;
    vec2 du1 = s.du1, du2 = s.du2;
    float det = du1.x * du2.y - du1.y * du2.x;
    vec3 t = dp1 * du2.y - dp2 * du1.y;
    t = t - n * dot(n, t);
    vec3 tx = length(t) > 1e-12 ? normalize(t) : normalize(cross(n, vec3(0.0, 1.0, 0.0)) + vec3(1e-6));
    vec3 ty = cross(n, tx) * (det < 0.0 ? -1.0 : 1.0);
    vec2 ray = vec2(dot(v, tx), dot(v, ty)) / max(ndv, 0.18);
    float depth = v_pbr.y;
    vec2 deep = v_uv - ray * depth;
    float radius = length(deep);
    if (v_material > 5.15) {
        radius = pow(pow(abs(deep.x), 6.0) + pow(abs(deep.y), 6.0), 1.0 / 6.0);
    } else if (v_material > 5.05) {
        radius = max(abs(deep.x), 0.5 * abs(deep.x) + 0.8660254 * abs(deep.y));
    }
    float pupil = 1.0 - smoothstep(v_pbr.x - optic_aa, v_pbr.x + optic_aa, radius);
    float cavity = 1.0 - smoothstep(0.75, 0.98, length(deep));
    vec3 curved = normalize(n + 0.48 * (tx * deep.x + ty * deep.y));
    vec2 rear = v_uv - ray * (depth + 0.14);
    vec3 rear_n = normalize(n - 0.32 * (tx * rear.x + ty * rear.y));
    vec3 element = env_lod_at(reflect(-v, curved), env_lod(0.07));
    vec3 rear_light = env_lod_at(reflect(-v, rear_n), env_lod(0.11));
    float edge = 1.0 - ndv;
    vec3 coating = mix(v_color, vec3(0.38, 0.20, 0.52), edge * edge);
    vec3 interior = vec3(0.0015, 0.002, 0.003) + element * coating * 0.085 * cavity +
                    rear_light * vec3(0.16, 0.35, 0.24) * 0.035 * cavity;
    interior *= mix(1.0, 0.12, pupil);
    interior = interior / (1.0 + interior / 0.02);
    float cf = fresnel(ndv, 0.035);
    vec3 cover_light = env_lod_at(near_room(world, r), env_lod(0.025)) * cf;
    return interior * (1.0 - cf) + cover_light / (1.0 + cover_light / 0.035);
}

vec3 part_color(vec3 world, vec3 n, vec3 v, vec3 l, vec3 r, float ndv, float spec_aa, vec3 cells, float fine,
                float wide, float perf_step, float brush, float brush_filter) {
    float metal = clamp(v_pbr.x, 0.0, 1.0);
    float base = clamp(v_pbr.y, 0.04, 1.0);
    float rough = sqrt(clamp(base * base + spec_aa, 0.0016, 1.0));
    vec3 f0 = mix(vec3(0.04), v_color, metal);
    vec3 f = f0 + (max(vec3(1.0 - rough), f0) - f0) * pow(1.0 - ndv, 5.0);
    float k = g.stage.x > 0.5 ? 0.02 : (g.laptop_hinge.z > 0.5 || g.laptop_hinge.w > 0.5 ? 0.25 : 1.0);
    vec3 diffuse = v_color * (1.0 - metal) * env_lod_tinted(n, 6.0, k);
    float polish = metal * (1.0 - smoothstep(0.1, 0.3, base));
    float share = k * (1.0 - 0.85 * polish);
    vec3 near = near_room(world, r);
    float lod = env_lod(rough);
    vec3 reflection = env_lod_tinted(near, lod, share);
    vec3 c = diffuse + reflection * f;
    bool perforated = v_uv.x < -1.5;
    if (BODY_STREAK >= 0 ? BODY_STREAK == 1 : v_uv.y < 0.0) {
        vec3 ay = normalize(g.model[1].xyz);
        vec3 tangent = ay - n * dot(n, ay);
        if (length(tangent) < 0.1) tangent = cross(n, normalize(g.model[0].xyz));
        tangent = normalize(tangent);
        float spread = 0.18 * abs(v_uv.y);
        vec3 streak = 0.5 * (env_lod_tinted(normalize(near + tangent * spread), lod, share) +
                             env_lod_tinted(normalize(near - tangent * spread), lod, share));
        c = diffuse + mix(reflection, streak, 0.65) * f;
        c *= 1.0 + sin(TAU * brush) * sin(GOLDEN_ANGLE * brush) * 0.025 * brush_filter * abs(v_uv.y);
    }
    c *= 1.0 + 0.11 * clamp(dot(world - model_origin(), l) / device_size(), -1.0, 1.0);
    float grain = perforated ? 0.5 : v_uv.y;
    if (grain > 0.0 && fine > 0.0) {
        vec3 cell = floor(cells);
        c *= 1.0 + (hash(cell.xy + cell.z * vec2(37.0, 17.0)) - 0.5) * 0.09 * fine * grain;
    }
    if (v_uv.y > 1.0 && !perforated) {
        c *= 1.0 + (grain_noise(cells / 3.5) + grain_noise(cells / 1.6) - 1.0) * 0.36 * wide * (v_uv.y - 1.0);
    }
    c *= 1.0 - clamp(v_uv.x, 0.0, 1.0);
    if (perforated) {
        vec2 q = vec2(fract(-v_uv.x) - 0.5, v_uv.y - 0.5);
        float s = perf_step;
        float drawn = 1.0 - smoothstep(0.3 - 0.6 * s, 0.3 + 0.6 * s, length(q));
        float hole = mix(0.297, drawn, 1.0 - smoothstep(0.3, 0.75, s));
        c = mix(c, vec3(0.0015), hole);
    }
    if (BODY_CLASS >= 0 ? BODY_CLASS == 7 : near_code(v_material, 6.0)) {
        float coat = fresnel(ndv, 0.04);
        c = c * (1.0 - coat) + env_lod_tinted(near, env_lod(sqrt(0.36 * 0.36 + spec_aa)), k) * coat;
    }
    if (BODY_CLASS >= 0 ? BODY_CLASS == 6 : near_code(v_material, 4.0)) {
        vec3 pane = facing_axis(v);
        float fp = 0.018 + 0.942 * pow(1.0 - max(dot(pane, v), 0.0), 5.0);
        c = c * 0.54 * (1.0 - fp) + env_lod_at(near_room(world, reflect(-v, pane)), env_lod(0.032)) * fp;
        c += env_lod_at(reflect(-v, normalize(0.92 * pane + 0.40 * n)), env_lod(0.09)) * vec3(0.38, 0.48, 0.95) * 0.008;
        c += env_lod_at(reflect(-v, normalize(0.78 * pane - 0.35 * n)), env_lod(0.14)) * vec3(0.30, 0.85, 0.65) * 0.007;
    }
    return c;
}

vec3 front_glass_color(vec3 world, vec3 n, vec3 v, float spec_aa) {
    vec3 gn = normalize(mix(facing_axis(v), n, 0.35));
    vec3 near = near_room(world, reflect(-v, gn));
    float f = fresnel(max(dot(gn, v), 0.0), 0.036);
    float roughness = sqrt(clamp(0.035 * 0.035 + spec_aa, 0.0012, 1.0));
    bool display = g.laptop_hinge.w > 0.5;
    vec3 reflection = env_lod_tinted(near, env_lod(roughness), display ? 0.12 : 1.0) * f * 0.48;
    float deep = v_color.r >= 0.5 ? 1.0 : 0.0;
    float ceiling = display ? 0.2 : mix(0.016, 0.0042, deep);
    float floor_tone = display ? 0.0022 : mix(0.0035, 0.0012, deep);
    return floor_tone + reflection / (1.0 + reflection / ceiling);
}

// The lit colour of a device pixel (before occlusion), linear.
vec3 phone_color(vec3 world, vec3 normal) {
    // Everything that feeds derivatives comes before the material branches.
    vec3 n = normalize(normal);
    vec3 v = normalize(g.cam_pos.xyz - world);
    vec3 l = g.light_dir.xyz;
    vec3 r = reflect(-v, n);
    float ndl = max(dot(n, l), 0.0);
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    vec3 cells = (g.inv_model * vec4(world, 1.0)).xyz * 620.0;
    float grain_step = length(fwidth(cells));
    float fine = 1.0 - smoothstep(0.3, 0.8, grain_step);
    float wide = 1.0 - smoothstep(0.35, 0.9, grain_step / 3.5);
    float perf_step = length(fwidth(v_uv));
    float brush = dot(cells.xz, vec2(0.81, 0.59));
    float brush_filter = 1.0 - smoothstep(0.25, 0.75, fwidth(brush));
    vec3 dnx = dFdx(n), dny = dFdy(n);
    float spec_aa = min(1.5 * (dot(dnx, dnx) + dot(dny, dny)), 0.45);
    float optic_aa = max(length(fwidth(v_uv)), 0.001);
    Slopes slopes = Slopes(dFdx(world), dFdy(world), dFdx(v_uv), dFdy(v_uv));
    float m = v_material;

    vec3 c;
    bool any = BODY_CLASS < 0;
    if (BODY_CLAY >= 0 ? BODY_CLAY == 1 : g.clay.w > 0.5) {
        c = g.clay.rgb * irradiance(n) * 1.15 + env_lod_at(r, env_lod(0.55)) * fresnel(ndv, 0.04) * 0.5;
    } else if (BODY_DARK >= 0 ? BODY_DARK == 1 : g.refl.z > 0.5) {
        float edge = 1.0 - ndv;
        c = vec3((m < 0.5 ? 0.03 : 0.006) + 0.2 * 0.06 * edge * edge * edge + 0.004 * ndl);
    } else if (any ? m > 6.5 : BODY_CLASS == 0) {
        c = v_color + min(env_lod_at(r, env_lod(0.09)) * fresnel(ndv, 0.008) * 0.30, vec3(0.004));
    } else if (any ? near_code(m, 5.0) : BODY_CLASS == 1) {
        c = lens_color(world, n, v, r, ndv, optic_aa, slopes);
    } else if (any ? near_code(m, 3.0) || near_code(m, 4.0) || near_code(m, 6.0)
                   : BODY_CLASS == 2 || BODY_CLASS == 6 || BODY_CLASS == 7) {
        c = part_color(world, n, v, l, r, ndv, spec_aa, cells, fine, wide, perf_step, brush, brush_filter);
    } else if (any ? m < 0.5 : BODY_CLASS == 3) {
        vec3 albedo = vec3(0.62, 0.63, 0.66);
        c = albedo * env_lod_at(r, env_lod(0.32)) + albedo * irradiance(n) * 0.05;
    } else if (any ? near_code(m, 1.0) : BODY_CLASS == 4) {
        c = front_glass_color(world, n, v, spec_aa);
    } else {
        c = vec3(0.03, 0.032, 0.036) * irradiance(n) + env_lod_at(r, env_lod(0.4)) * fresnel(ndv, 0.04) * 0.8;
    }
    float lum = luma(c);
    if (lum > 0.6) c *= (0.6 + 0.34 * (1.0 - exp(-(lum - 0.6) / 0.34))) / lum;
    return c;
}

// Share of the floor reflection at a world height.
float reflection_alpha(float y) {
    float depth = g.refl.y - y;
    return depth >= 0.0 ? g.refl.x * 0.42 * exp(-1.6 * depth) : 0.0;
}

#endif
