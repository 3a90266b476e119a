#version 450
// The output: scene plus bloom glow, vignette, the front titles over it,
// grain, dither and the encoding. The result is premultiplied in encoded
// space; an 8-bit sRGB target encodes on write, so it gets the linear value.
#include "post.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

// The look, fixed when the engine builds a pipeline for it; -1 reads it from
// the uniforms per pixel. Off means the step would change nothing: no glow
// or front titles bound, no vignette or grain, or a transparent background.
layout(constant_id = 0) const int FINAL_GLOW = -1;      // 0 or 1
layout(constant_id = 1) const int FINAL_VIGNETTE = -1;  // 0 or 1
layout(constant_id = 2) const int FINAL_FRONT = -1;     // 0 or 1
layout(constant_id = 3) const int FINAL_GRAIN = -1;     // 0 or 1
layout(constant_id = 4) const int FINAL_ENCODED = -1;   // 0 or 1: the target stores encoded values

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    vec2 pixel = gl_FragCoord.xy;
    vec4 s = first_at(px);
    vec3 c = s.rgb;
    float alpha = max(s.a, 0.0);
    if (FINAL_GLOW != 0) {
        vec3 glow = bg_at(v_uv).rgb * g.bloom.x * 0.45;
        c = s.rgb + glow;
        alpha = max(s.a, min(max(glow.r, max(glow.g, glow.b)), 1.0));
    }
    bool opaque = int(round(g.bg_params.x)) != 4;
    bool vignette = FINAL_VIGNETTE >= 0 ? FINAL_VIGNETTE == 1 : g.post.x > 0.0 && opaque;
    if (vignette) {
        float r = length(v_uv - 0.5) * 1.41421356;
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
    o_color = keep_encoded ? vec4(encoded, alpha) : vec4(to_linear(encoded), alpha);
}
