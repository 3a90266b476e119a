#version 450
// The background, drawn first into the scene target.
#include "background.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

// The look, fixed when the engine builds a pipeline for it; -1 reads it from
// the uniforms per pixel (every mode's work then runs on a software GPU).
layout(constant_id = 0) const int BG_MODE = -1;
layout(constant_id = 1) const int BG_GRADIENT = -1;
layout(constant_id = 2) const int BG_MOTION = -1;
layout(constant_id = 3) const int BG_BLEND = -1;
layout(constant_id = 4) const int BG_ENV = -1;       // studio as background: 0 or 1
layout(constant_id = 5) const int BG_PATTERN = -1;   // the pattern's kind, 0 for none
layout(constant_id = 6) const int BG_GLOW = -1;      // device glow: 0 or 1
layout(constant_id = 7) const int BG_GRAIN = -1;     // 0 or 1
layout(constant_id = 8) const int BG_SCREEN_LIGHT = -1;  // 0 or 1

bool flag(int chosen, bool uniform_value) { return chosen >= 0 ? chosen == 1 : uniform_value; }

void main() {
    vec2 uv = v_uv;
    vec2 pixel = gl_FragCoord.xy;
    float aspect = out_aspect();
    int mode = BG_MODE >= 0 ? BG_MODE : int(round(g.bg_params.x));
    float parallax = g.bg_view.w;
    vec2 uvp = (uv - 0.5) / g.bg_view.z + 0.5 + g.bg_view.xy;
    vec2 uvi = (uv - 0.5) / (g.bg_view.z * (1.0 + 0.12 * parallax)) + 0.5 + clamp(0.3 * g.bg_view.xy, -0.05, 0.05);

    // Taken whatever the mode, so every pixel runs the same samples.
    vec2 buv = cover(uvi, aspect, g.bg_params.z);
    vec2 sx = vec2(0.035, 0.0);
    vec2 sy = vec2(0.0, 0.035 * aspect);
    vec3 soft = small_at(buv).rgb * 0.36 +
                (small_at(buv + sx).rgb + small_at(buv - sx).rgb + small_at(buv + sy).rgb + small_at(buv - sy).rgb) * 0.16;

    vec3 top = g.bg_top.rgb;
    vec3 bottom = g.bg_bottom.rgb;
    int blend = BG_BLEND >= 0 ? BG_BLEND : int(round(g.bg_grad.z));
    vec3 c;
    if (mode == 0) {
        c = top;
    } else if (mode == 2) {
        c = sample_bg_media(cover(uvi, aspect, g.bg_params.y), g.bg_video.z, g.bg_video.w);
        c = apply_bg_blend(c, blend, g.bg_blend_color.rgb, g.bg_blend_color.w);
    } else if (mode == 5) {
        vec2 size = vec2(textureSize(sampler2D(bg_tex, video_samp), 0));
        c = sample_bg_media(cover(uvi, aspect, size.x / max(size.y, 1.0)), g.bg_video.x, g.bg_video.y);
        c = apply_bg_blend(c, blend, g.bg_blend_color.rgb, g.bg_blend_color.w);
    } else if (mode == 3) {
        c = mix(vec3(luma(soft)), soft, 0.85) * 0.55;
        c = apply_bg_blend(c, blend, g.bg_blend_color.rgb, g.bg_blend_color.w);
    } else {
        int kind = BG_GRADIENT >= 0 ? BG_GRADIENT : int(round(g.bg_grad.x));
        float a = g.bg_grad.y;
        if (kind == 1) {
            c = mix(top, bottom, smoothstep(0.0, 1.0, 1.42 * length(uvp - 0.5)));
        } else if (kind == 2) {
            c = bg_mesh(uvp, a);
        } else {
            float t = clamp(dot(uvp - 0.5, vec2(sin(a), cos(a))) + 0.5, 0.0, 1.0);
            c = mix(top, bottom, smoothstep(0.0, 1.0, t));
            vec2 centre;
            float scale;
            device_glow_centre(centre, scale);
            vec2 q = (uv - centre) * vec2(aspect, 1.0) / scale;
            c += top * 0.35 * exp(-4.0 * dot(q, q));
        }
    }

    if (flag(BG_ENV, g.env_bg.x > 0.5) && mode != 4) {
        vec3 origin, dir;
        pixel_ray(pixel, origin, dir);
        c = env_backdrop(dir);
    }
    if (flag(BG_GLOW, g.device_glow.w > 0.0)) c += g.device_glow.rgb * device_halo(uv) * g.device_glow.w;

    int motion = BG_MOTION >= 0 ? BG_MOTION : int(round(g.bg_motion.x));
    float amount = g.bg_grad.w;
    bool colours = mode == 0 || mode == 1;
    float w = TAU * bg_phase();
    if (motion == 1 && colours) {
        c = max(mix(c, bg_aurora(uvp, c, w), amount), 0.0);
    } else if (motion == 2) {
        c += mix(top, WHITE, 0.6) * bg_sweep(uvp) * 0.16 * amount;
    } else if (motion == 3) {
        c += bg_orbs(uv) * amount;
    } else if (motion == 4 && colours) {
        c = max(mix(c, bg_silk(uvp, w), amount), 0.0);
    } else if (motion == 5 && colours) {
        c = max(mix(c, bg_flow(uvp, w), amount), 0.0);
    } else if (motion == 6) {
        c += mix(top, WHITE, 0.6) * bg_rays(uvp, w) * 0.3 * amount;
    } else if (motion == 7) {
        c += bg_horizon(uvp, bg_phase()) * amount;
    }

    vec2 fromMid = uv - 0.5;
    c *= 1.0 - 0.35 * dot(fromMid, fromMid);
    if (flag(BG_GRAIN, g.bg_motion.w > 0.0)) {
        float p = g.bg_motion.y;
        c *= 1.0 + (hash(pixel * 0.37 + vec2(977.0 * p, 613.0 * p)) - 0.5) * 0.22 * g.bg_motion.w;
    }
    if (colours && (BG_PATTERN >= 0 ? BG_PATTERN > 0 : g.pattern.x > 0.5)) {
        int pattern = BG_PATTERN >= 0 ? BG_PATTERN : int(round(g.pattern.x));
        c = mix(c, g.pattern_color.rgb, pattern_mask(pixel, pattern) * g.pattern_color.w);
    }

    if (mode == 4) {
        o_color = vec4(0.0);
        return;
    }
    if (flag(BG_SCREEN_LIGHT, g.bloom.w > 0.0)) c += screen_glow(pixel);
    o_color = vec4(c, 1.0);
}
