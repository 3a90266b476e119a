#version 450
// A 3 x 3 tent over the smaller level, added onto the larger one.
#include "post.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    vec2 t = 1.0 / vec2(textureSize(video_tex, 0));
    vec3 sum = vec3(0.0);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            sum += video_lod0(v_uv + vec2(i, j) * t).rgb * float((2 - abs(i)) * (2 - abs(j))) / 16.0;
    o_color = vec4(sum, 1.0);
}
