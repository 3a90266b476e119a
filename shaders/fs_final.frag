#version 450
// The output: scene plus bloom glow, vignette, the front titles over it,
// grain, dither and the encoding. The result is premultiplied in encoded
// space; an 8-bit sRGB target encodes on write, so it gets the linear value.
#include "post.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    vec2 pixel = gl_FragCoord.xy;
    vec4 s = first_at(px);
    vec3 glow = bg_at(v_uv).rgb * g.bloom.x * 0.45;
    vec3 c = s.rgb + glow;
    float alpha = max(s.a, min(max(glow.r, max(glow.g, glow.b)), 1.0));
    bool opaque = int(round(g.bg_params.x)) != 4;
    if (g.post.x > 0.0 && opaque) {
        float r = length(v_uv - 0.5) * 1.41421356;
        c *= 1.0 - g.post.x * 0.9 * smoothstep(mix(0.8, 0.05, g.post.y), 1.05, r);
    }
    vec4 f = third_at(px);
    c = c * (1.0 - f.a) + f.rgb;
    alpha = clamp(alpha * (1.0 - f.a) + f.a, 0.0, 1.0);
    c = alpha > 0.00001 ? c / alpha : vec3(0.0);
    if (g.post.z > 0.0 && opaque) {
        float p = g.bg_motion.y;
        c *= 1.0 + (hash(pixel * 0.37 + vec2(977.0 * p, 613.0 * p)) - 0.5) * 0.22 * g.post.z;
    }
    vec3 encoded = to_srgb(clamp(dither(c, pixel), 0.0, 1.0)) * alpha;
    o_color = g.post.w > 0.5 ? vec4(encoded, alpha) : vec4(to_linear(encoded), alpha);
}
