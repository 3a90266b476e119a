#version 450
#extension GL_EXT_samplerless_texture_functions : require
// The device point seen at each pixel of the occlusion depth, found once
// for the many lookups of the occlusion pass (nothing where no device is).
#include "common.glsl"

layout(set = 1, binding = 4) uniform texture2D points_depth;

layout(location = 0) out vec4 o_point;

void main() {
    ivec2 q = ivec2(gl_FragCoord.xy);
    float d = texelFetch(points_depth, q, 0).r;
    if (d >= 1.0) {
        o_point = vec4(0.0);
        return;
    }
    vec2 centre = vec2(q) + 0.5;
    vec2 ndc = vec2(centre.x * g.resolution.z * 2.0 - 1.0, 1.0 - centre.y * g.resolution.w * 2.0);
    vec4 w = g.inv_view_proj * vec4(ndc, d, 1.0);
    o_point = vec4(w.xyz / w.w, 1.0);
}
