#version 450
// A premultiplied overlay picture: optionally blurred with a 13-tap disc that
// never leaves the piece's box (so neighbouring letters do not bleed in),
// faded by opacity, and uncovered from the left up to the reveal share.
layout(set = 1, binding = 0) uniform texture2D ov_tex;
layout(set = 1, binding = 1) uniform sampler ov_samp;
layout(set = 1, binding = 2) uniform OverlayParams {
    vec4 center;
    vec4 half_size;
    vec4 fx;
    vec4 texel;
    vec4 uv;
} ov;

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    vec4 c = texture(sampler2D(ov_tex, ov_samp), v_uv);
    float blur = ov.fx.y;
    if (blur > 0.5) {
        vec2 lo = ov.uv.xy;
        vec2 hi = ov.uv.xy + ov.uv.zw;
        for (int k = 0; k < 12; ++k) {
            float a = radians(30.0 * float(k));
            float r = (k % 2 == 0) ? blur : blur * 0.5;
            vec2 p = clamp(v_uv + vec2(cos(a), sin(a)) * r * ov.texel.xy, lo, hi);
            c += texture(sampler2D(ov_tex, ov_samp), p);
        }
        c /= 13.0;
    }
    float reveal = 1.0 - smoothstep(ov.fx.z - 0.06, ov.fx.z, v_uv.x);
    o_color = c * ov.fx.x * reveal;
}
