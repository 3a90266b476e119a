// Studio light: the environment map read by direction and blur level, turned
// by the look's yaw, roll and tilt, with contrast about mid grey.
#ifndef ENVIRONMENT_GLSL
#define ENVIRONMENT_GLSL

#include "common.glsl"

// Blur level for a roughness: each level doubles the blur angle.
float env_lod(float r) {
    float theta = 1.6 * r * r;
    if (theta < 0.06) return theta / 0.06;
    return clamp(1.0 + log2(theta / 0.06), 0.0, ENV_LEVELS);
}

vec3 env_sample(vec3 d, float level) {
    float cr = cos(g.env.z), sr = sin(g.env.z);
    vec3 a = vec3(d.x * cr - d.y * sr, d.x * sr + d.y * cr, d.z);
    float cy = cos(g.env.y), sy = sin(g.env.y);
    vec3 b = vec3(a.x * cy - a.z * sy, a.y, a.x * sy + a.z * cy);
    float ct = cos(g.env_bg.y), st = sin(g.env_bg.y);
    vec3 c = vec3(b.x, b.y * ct - b.z * st, b.y * st + b.z * ct);
    vec2 uv = vec2(atan(c.x, c.z) / TAU + 0.5, acos(clamp(c.y, -1.0, 1.0)) / PI);
    vec3 s = textureLod(sampler2D(env_tex, env_samp), uv, level).rgb;
    float k = g.env_bg.z;
    if (abs(k - 1.0) >= 0.001) {
        float l = max(luma(s), 0.0001);
        s *= pow(l / 0.18, k - 1.0);
    }
    return s;
}

// The studio light plus a share k of the background's own tint.
vec3 env_lod_tinted(vec3 d, float level, float k) {
    vec3 tint = mix(g.bg_bottom.rgb, g.bg_top.rgb, clamp(0.5 * d.y + 0.5, 0.0, 1.0));
    return env_sample(d, level) * g.env.x + tint * 0.35 * g.env.w * k;
}
vec3 env_lod_at(vec3 d, float level) { return env_lod_tinted(d, level, 1.0); }
vec3 env_sharp(vec3 d) { return env_lod_at(d, 0.0); }
vec3 irradiance(vec3 n) { return env_lod_at(n, ENV_LEVELS); }

// The studio seen as the background.
vec3 env_backdrop(vec3 d) { return shoulder(env_sample(d, 1.2) * g.env.x); }

#endif
