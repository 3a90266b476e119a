#version 450
// The nearest of the pixel's samples, as the lens blur reads a scene drawn
// in bands (fs_coc_ms reads the same of a scene drawn whole).
#extension GL_EXT_samplerless_texture_functions : require
layout(set = 0, binding = 0) uniform texture2DMS scene_depth_ms;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float d = 1.0;
    int n = textureSamples(scene_depth_ms);
    for (int i = 0; i < n; ++i) d = min(d, texelFetch(scene_depth_ms, p, i).r);
    gl_FragDepth = d;
}
