#version 450
// The nearest of the pixel's samples, so an edge keeps the device's blur.
#include "post.glsl"

layout(set = 2, binding = 0) uniform texture2DMS scene_depth_ms;
layout(location = 0) out vec4 o_coc;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float d = 1.0;
    int n = textureSamples(scene_depth_ms);
    for (int i = 0; i < n; ++i) d = min(d, texelFetch(scene_depth_ms, p, i).r);
    o_coc = coc_at(gl_FragCoord.xy, d);
}
