#version 450
// The recording averaged into a small target: an 8 x 8 grid of samples over
// each texel's footprint (the recording has no mip levels).
#include "common.glsl"
#include "video.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    vec2 step = fwidth(v_uv);
    vec3 sum = vec3(0.0);
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            vec2 o = (vec2(float(i), float(j)) + 0.5) / 8.0 - 0.5;
            sum += video_lod0(video_uv(v_uv + o * step)).rgb;
        }
    }
    o_color = vec4(sum / 64.0, 1.0);
}
