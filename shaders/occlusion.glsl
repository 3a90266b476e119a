// Inputs of the two occlusion passes: the devices' depth seen alone, and the
// unsmoothed light the first pass found.
#ifndef OCCLUSION_GLSL
#define OCCLUSION_GLSL

#extension GL_EXT_samplerless_texture_functions : require
#include "common.glsl"

layout(set = 1, binding = 4) uniform texture2D occl_depth;
layout(set = 1, binding = 5) uniform texture2D occl_raw;
layout(set = 1, binding = 6) uniform texture2D occl_points;  // fs_occlusion_points

ivec2 clamp_pixel(ivec2 p) { return clamp(p, ivec2(0), textureSize(occl_depth, 0) - 1); }

float depth_at(ivec2 p) { return texelFetch(occl_depth, clamp_pixel(p), 0).r; }

// The device point seen at a pixel; false (and the origin) where no device
// is: the points pass clears to zero and marks a device's points with w = 1.
bool occl_point(ivec2 pixel, out vec3 p) {
    vec4 w = texelFetch(occl_points, clamp_pixel(pixel), 0);
    p = w.xyz;
    return w.w > 0.5;
}

float view_distance(vec3 p) { return (g.view_proj * vec4(p, 1.0)).w; }

#endif
