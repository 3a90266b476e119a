// The output's last steps: scene plus bloom glow, vignette, the front titles
// over it, grain, dither and the encoding. The result is premultiplied in
// encoded space; an 8-bit sRGB target encodes on write, so it gets the
// linear value.
#ifndef FRAME_FINISH_GLSL
#define FRAME_FINISH_GLSL

#include "post.glsl"

// The look, fixed when the engine builds a pipeline for it; -1 reads it from
// the uniforms per pixel. Off means the step would change nothing: no glow
// or front titles bound, no vignette or grain, or a transparent background.
// A shader with constants of its own before these numbers them from
// FINISH_FIRST_ID.
#ifndef FINISH_FIRST_ID
#define FINISH_FIRST_ID 0
#endif
layout(constant_id = FINISH_FIRST_ID + 0) const int FINAL_GLOW = -1;      // 0 or 1
layout(constant_id = FINISH_FIRST_ID + 1) const int FINAL_VIGNETTE = -1;  // 0 or 1
layout(constant_id = FINISH_FIRST_ID + 2) const int FINAL_FRONT = -1;     // 0 or 1
layout(constant_id = FINISH_FIRST_ID + 3) const int FINAL_GRAIN = -1;     // 0 or 1
layout(constant_id = FINISH_FIRST_ID + 4) const int FINAL_ENCODED = -1;   // 0 or 1: the target stores encoded values

// The finished pixel px (at uv) of the scene's colour s; the glow is read
// from the second input, the front titles from the third.
vec4 finish_frame(vec4 s, vec2 uv, ivec2 px) {
    vec2 pixel = gl_FragCoord.xy;
    vec3 c = s.rgb;
    float alpha = max(s.a, 0.0);
    if (FINAL_GLOW != 0) {
        vec3 glow = bg_at(uv).rgb * g.bloom.x * 0.45;
        c = s.rgb + glow;
        alpha = max(s.a, min(max(glow.r, max(glow.g, glow.b)), 1.0));
    }
    bool opaque = int(round(g.bg_params.x)) != 4;
    bool vignette = FINAL_VIGNETTE >= 0 ? FINAL_VIGNETTE == 1 : g.post.x > 0.0 && opaque;
    if (vignette) {
        float r = length(uv - 0.5) * 1.41421356;
        c *= 1.0 - g.post.x * 0.9 * smoothstep(mix(0.8, 0.05, g.post.y), 1.05, r);
    }
    if (FINAL_FRONT != 0) {
        vec4 f = third_at(px);
        c = c * (1.0 - f.a) + f.rgb;
        alpha = alpha * (1.0 - f.a) + f.a;
    }
    alpha = clamp(alpha, 0.0, 1.0);
    c = alpha > 0.00001 ? c / alpha : vec3(0.0);
    bool grain = FINAL_GRAIN >= 0 ? FINAL_GRAIN == 1 : g.post.z > 0.0 && opaque;
    if (grain) {
        float p = g.bg_motion.y;
        c *= 1.0 + (hash(pixel * 0.37 + vec2(977.0 * p, 613.0 * p)) - 0.5) * 0.22 * g.post.z;
    }
    vec3 encoded = to_srgb(clamp(dither(c, pixel), 0.0, 1.0)) * alpha;
    bool keep_encoded = FINAL_ENCODED >= 0 ? FINAL_ENCODED == 1 : g.post.w > 0.5;
    return keep_encoded ? vec4(encoded, alpha) : vec4(to_linear(encoded), alpha);
}

#endif
