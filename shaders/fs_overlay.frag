#version 450
// An overlay piece: its part of the premultiplied picture, blurred on a
// 13-tap disc when asked, faded past the revealed share of its width.
#include "common.glsl"
#include "overlay_params.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

vec4 picture_at(vec2 uv) { return texture(sampler2D(ov_tex, ov_samp), uv); }

void main() {
    vec4 c = picture_at(v_uv);
    float b = ov.fx.y;
    if (b > 0.5) {
        // Taps stay inside the piece (half a texel in from its edge, so a
        // filtered tap never reaches across), and neighbouring letters never bleed in.
        vec2 lo = ov.uv.xy + 0.5 * ov.texel.xy;
        vec2 hi = max(ov.uv.xy + ov.uv.zw - 0.5 * ov.texel.xy, lo);
        vec4 sum = c;
        for (int k = 0; k < 12; ++k) {
            float a = radians(30.0 * float(k));
            float r = (k % 2 == 0) ? b : b / 2.0;
            sum += picture_at(clamp(v_uv + vec2(cos(a), sin(a)) * r * ov.texel.xy, lo, hi));
        }
        c = sum / 13.0;
    }
    float reveal = 1.0 - smoothstep(ov.fx.z - 0.06, ov.fx.z, v_uv.x);
    o_color = c * ov.fx.x * reveal;
}
