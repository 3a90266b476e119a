#version 450
#extension GL_EXT_samplerless_texture_functions : require
// The desk stage: every surface by its material, the stage kind and the
// mood, lit by the studio, the key light or the sun through a window, the
// desk lamp, the monitor's light bar and the device's own screen.
#include "kinds.glsl"
#include "background.glsl"
#include "stage_io.glsl"
#include "stage_light.glsl"
#include "stage_props.glsl"

layout(location = 0) out vec4 o_color;

// Fixed when the engine builds a pipeline for the look, else -1 (read per
// pixel): the stage kind, the mood, the lamp (0 or 1), and the shading class
// of the triangles drawn (stage_shading_class on the engine side).
layout(constant_id = 0) const int STAGE_KIND = -1;
layout(constant_id = 1) const int STAGE_MOOD = -1;
layout(constant_id = 2) const int STAGE_LAMP = -1;
layout(constant_id = 3) const int STAGE_CLASS = -1;

bool is_class(float m, float code, int shading) {
    return STAGE_CLASS < 0 ? is_material(m, code) : STAGE_CLASS == shading;
}

// Whether a pixel's surface is of material `code`, fixed by the pipeline
// when its class is one material (desk top, wall, lamp glow) so the others'
// lighting drops out.
bool is_surface(float m, float code) {
    if (STAGE_CLASS == 0) return code == 0.0;
    if (STAGE_CLASS == 1) return code == 1.0;
    if (STAGE_CLASS == 2) return code == 14.0;
    return is_material(m, code);
}

const vec3 LAMP_AT = vec3(-1.86, 1.34, -0.78);
const vec3 LAMP_AIM = vec3(0.48, -0.80, 0.42);

bool lit_by_screen(float m) {
    return is_surface(m, 0.0) || is_surface(m, 2.0) || is_surface(m, 4.0) || is_surface(m, 5.0) ||
           is_surface(m, 6.0);
}

// Blinn highlight of one light, its strength scaled by `k`.
vec3 blinn(vec3 n, vec3 v, vec3 l, float rough, vec3 f0c, float k) {
    float ndl = max(dot(n, l), 0.0);
    float ndh = max(dot(n, normalize(l + v)), 0.0);
    float sp = mix(88.0, 6.0, rough * rough);
    return vec3(pow(ndh, sp) * (sp + 2.0) * k * ndl) * f0c;
}

float lamp_glow_gain(int kind, int mood, bool dark) {
    if (mood == MOOD_DAYLIGHT) return 1.25;
    if (mood == MOOD_GOLDEN_HOUR) return 3.00;
    if (mood == MOOD_NIGHT) return 4.00;
    return (dark || kind == STAGE_LOFT) ? 3.40 : 1.85;
}

float desk_lamp_gain(int kind, int mood, bool dark) {
    if (mood == MOOD_DAYLIGHT) return 0.42;
    if (mood == MOOD_GOLDEN_HOUR) return 2.40;
    if (mood == MOOD_NIGHT) return 3.25;
    return (dark || kind == STAGE_LOFT) ? 2.55 : 0.95;
}

// The glow the dark rooms show on the wall behind the device.
vec3 wall_glow(int kind, int mood, bool dark, vec3 albedo, vec3 world) {
    vec2 d = world.xy - g.model[3].xy;
    if (kind == STAGE_MIDNIGHT || mood == MOOD_NIGHT) {
        float boost = dark ? 1.0 : 0.75;
        vec2 a = (d - vec2(0.55, 0.20)) * vec2(0.32, 0.44);
        vec2 b = (d - vec2(-1.65, 0.30)) * vec2(0.38, 0.48);
        return vec3(0.24, 0.40, 1.00) * (3.0 * albedo + 0.085) * exp(-dot(a, a)) * 0.30 * boost +
               vec3(1.00, 0.52, 0.16) * (2.8 * albedo + 0.080) * exp(-dot(b, b)) * 0.34 * boost;
    }
    vec3 colour = kind == STAGE_OBSIDIAN ? vec3(0.24, 0.42, 0.88) : vec3(0.95, 0.48, 0.18);
    float strength = kind == STAGE_OBSIDIAN ? 0.11 : 0.20;
    vec2 q = d * vec2(0.40, 0.56);
    return colour * (2.2 * albedo + 0.06) * exp(-1.10 * dot(q, q)) * strength;
}


void main() {
    int kind = STAGE_KIND >= 0 ? STAGE_KIND : int(round(g.stage.x));
    int mood = STAGE_MOOD >= 0 ? STAGE_MOOD : int(round(g.stage.z));
    float m = v_material;
    vec3 p = v_local;
    vec2 pixel = gl_FragCoord.xy;
    float wall_z = g.stage.y;
    bool dark = kind == STAGE_WALNUT || kind == STAGE_OBSIDIAN || kind == STAGE_MIDNIGHT;
    bool lamp_on = STAGE_LAMP >= 0 ? STAGE_LAMP == 1 : g.stage.w > 0.5;
    // Footprints before any branch (uniform control flow).
    float fine_aa = 1.0 - smoothstep(0.012, 0.055, length(fwidth(p.xz)));
    float wall_aa = 1.0 - smoothstep(0.015, 0.065, length(fwidth(p.xy)));
    float lit_share = texelFetch(occl_tex, ivec2(pixel), 0).r;

    if (is_class(m, 14.0, 2)) {
        o_color = vec4(vec3(1.00, 0.74, 0.40) * lamp_glow_gain(kind, mood, dark), 1.0);
        return;
    }

    vec3 n = normalize(v_normal);
    vec3 v = normalize(g.cam_pos.xyz - v_world);
    bool is_wall = is_class(m, 1.0, 1);
    bool is_desk = is_class(m, 0.0, 0);
    StageSurface s;
    if (is_desk) {
        s = desk_top(kind, p, wall_z, fine_aa);
    } else if (is_wall) {
        s = wall(kind, p, n, wall_z, wall_aa);
    } else {
        s = stage_prop(m, kind, dark, p, n, v_uv, fine_aa, wall_aa);
    }
    if (is_desk && n.y > 0.7) n = normalize(n + vec3(-s.bump.x, 0.0, -s.bump.y));
    if (is_wall && abs(s.wall_bump) > 0.0001) n = normalize(n + vec3(s.wall_bump, 0.0, 0.0));

    vec3 l = g.light_dir.xyz;
    float ndl = max(dot(n, l), 0.0);
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    vec3 irr = env_lod_tinted(n, 6.0, 0.02);
    if (is_wall) irr = mix(irr, env_lod_tinted(normalize(vec3(0.35 * n.x, 0.85, 0.35 * n.z)), 6.0, 0.02), 0.48);
    vec3 f0c = mix(vec3(s.f0), s.albedo, s.metal);
    vec3 fres = f0c + (max(vec3(1.0 - s.rough), f0c) - f0c) * pow(1.0 - ndv, 5.0);
    vec3 refl = env_lod_tinted(reflect(-v, n), env_lod(s.rough), 0.02) * fres * mix(0.40, 0.94, s.metal);
    refl = refl / (1.0 + refl / mix(0.22, 0.90, s.metal));
    vec3 key = blinn(n, v, l, s.rough, f0c, 0.014);

    // Sun through the window, and which light the shadow map was cast from.
    int sun_kind =
        mood == MOOD_NIGHT ? 0 : (mood == MOOD_GOLDEN_HOUR ? STAGE_LOFT : (mood == MOOD_DAYLIGHT ? STAGE_OAK : kind));
    float sun = window_sunbeam(p, sun_kind);
    bool golden = mood == MOOD_GOLDEN_HOUR || (mood == 0 && kind == STAGE_LOFT);
    bool day = mood == MOOD_DAYLIGHT || (mood == 0 && (kind == STAGE_CONCRETE || kind == STAGE_OAK));
    vec3 sun_dir = golden ? normalize(vec3(-0.66, 0.48, 0.58)) : normalize(vec3(-0.55, 0.62, 0.56));
    vec3 shadow_dir = (golden || day) ? sun_dir : l;
    float pcf = stage_shadow(v_world, n, shadow_dir, pixel);

    vec3 key_colour = vec3(1.04, 1.00, 0.95);
    if (kind == STAGE_OBSIDIAN || kind == STAGE_MIDNIGHT) key_colour = vec3(0.94, 0.97, 1.05);
    if (kind == STAGE_WALNUT) key_colour = vec3(1.14, 0.94, 0.74);
    if (kind == STAGE_LOFT) key_colour = vec3(1.18, 0.92, 0.66);
    float irr_gain = 0.76, key_gain = 0.46;
    if (mood == MOOD_DAYLIGHT) {
        key_colour = vec3(1.06, 1.04, 1.00);
        irr_gain = 1.06;
        key_gain = 0.52;
    } else if (mood == MOOD_GOLDEN_HOUR) {
        key_colour = vec3(1.24, 0.90, 0.58);
        irr_gain = 0.68;
        key_gain = 0.44;
    } else if (mood == MOOD_NIGHT) {
        key_colour = vec3(0.82, 0.88, 1.08);
        irr_gain = 0.34;
        key_gain = 0.32;
    }

    float visibility = mix(0.24, 1.0, pcf);
    vec3 direct = key_colour * ndl * key_gain * visibility;
    float sun_ndl = max(dot(n, sun_dir), 0.0);
    if (sun_kind == STAGE_CONCRETE) direct += vec3(1.32, 1.10, 0.84) * sun * (0.30 + 0.48 * sun_ndl) * mix(0.14, 1.0, pcf);
    if (sun_kind == STAGE_OAK) direct += vec3(1.18, 1.12, 1.02) * sun * (0.22 + 0.32 * sun_ndl) * mix(0.22, 1.0, pcf);
    if (sun_kind == STAGE_LOFT) direct += vec3(1.72, 1.04, 0.52) * sun * (0.36 + 0.58 * sun_ndl) * mix(0.12, 1.0, pcf);

    vec3 diffuse = s.albedo * (1.0 - s.metal);
    vec3 c = diffuse * (irr * irr_gain + direct) + refl + key_colour * key * g.env.x * visibility;

    if (is_surface(m, 17.0)) {
        float through = pow(max(dot(v, -shadow_dir), 0.0), 2.2) * 0.65 + 0.28 + 0.55 * sun;
        c += s.subsurface * key_colour * through * mix(0.35, 1.0, pcf) * (mood == MOOD_NIGHT ? 0.22 : 0.55);
    }

    if (lamp_on) {
        vec3 lamp = (g.stage_model * vec4(LAMP_AT, 1.0)).xyz;
        vec3 aim = normalize((g.stage_model * vec4(LAMP_AIM, 0.0)).xyz);
        vec3 to_lamp = lamp - v_world;
        float dist = length(to_lamp);
        vec3 ll = to_lamp / max(dist, 1e-5);
        float cone = smoothstep(0.05, 0.68, dot(-ll, aim));
        float atten = cone / (0.48 + 0.34 * dist * dist);
        vec3 colour = vec3(1.00, 0.64, 0.28) * desk_lamp_gain(kind, mood, dark);
        c += (diffuse * max(dot(n, ll), 0.0) * 1.05 + 1.6 * blinn(n, v, ll, s.rough, f0c, 0.015)) * colour * atten;
    }

    if ((kind == STAGE_MIDNIGHT || mood == MOOD_NIGHT) && mood != MOOD_DAYLIGHT && lit_by_screen(m)) {
        vec2 q = (p.xz - vec2(0.15, 0.58)) * vec2(0.55, 0.95);
        c += diffuse * vec3(0.78, 0.84, 1.00) * exp(-1.15 * dot(q, q)) * (kind == STAGE_MIDNIGHT ? 0.26 : 0.20);
    }

    if (is_wall && ((dark && mood != MOOD_DAYLIGHT) || mood == MOOD_NIGHT)) c += wall_glow(kind, mood, dark, s.albedo, v_world);

    if (lit_by_screen(m)) {
        vec3 rel = v_world - g.model[3].xyz;
        vec3 facing = normalize(g.model[2].xyz);
        float cone = smoothstep(-0.25, 0.95, dot(rel, facing)) / (1.0 + 0.42 * dot(rel, rel));
        float gain = ((dark || mood == MOOD_NIGHT) ? 0.30 : 0.18) + 0.28 * g.bloom.w;
        c += screen_average() * (0.80 * s.albedo + 0.05) * cone * gain;
    }

    c *= mix(1.0, lit_share, is_wall ? 0.62 : 0.92);

    vec2 from_mid = pixel * g.resolution.zw - 0.5;
    c *= 1.0 - 0.26 * dot(from_mid, from_mid);
    if (g.bg_motion.w > 0.0) {
        float place = g.bg_motion.y;
        c *= 1.0 + (hash(pixel * 0.37 + vec2(977.0 * place, 613.0 * place)) - 0.5) * 0.20 * g.bg_motion.w;
    }
    o_color = vec4(filmic_grade(c, kind, mood), 1.0);
}
