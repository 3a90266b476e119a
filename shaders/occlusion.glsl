// Inputs of the two occlusion passes: the devices' depth seen alone, and the
// unsmoothed light the first pass found.
#ifndef OCCLUSION_GLSL
#define OCCLUSION_GLSL

#extension GL_EXT_samplerless_texture_functions : require
#include "common.glsl"

layout(set = 1, binding = 4) uniform texture2D occl_depth;
layout(set = 1, binding = 5) uniform texture2D occl_raw;
layout(set = 1, binding = 6) uniform texture2D occl_points;  // fs_occlusion_points

// Where the depth, points and raw occlusion passes drew (x0, y0, x1, y1):
// the devices' depth lies inside, and outside the targets hold nothing drawn.
layout(set = 1, binding = 7) uniform OcclusionBox { ivec4 occl_box; };

ivec2 clamp_pixel(ivec2 p) { return clamp(p, ivec2(0), textureSize(occl_depth, 0) - 1); }

bool in_occl_box(ivec2 p) { return all(greaterThanEqual(p, occl_box.xy)) && all(lessThan(p, occl_box.zw)); }

// Far (1) where no device is.
float depth_at(ivec2 p) {
    p = clamp_pixel(p);
    return in_occl_box(p) ? texelFetch(occl_depth, p, 0).r : 1.0;
}

// The device point seen at a pixel; false (and the origin) where no device
// is: the points pass clears to zero and marks a device's points with w = 1.
bool occl_point(ivec2 pixel, out vec3 p) {
    ivec2 q = clamp_pixel(pixel);
    if (!in_occl_box(q)) {
        p = vec3(0.0);
        return false;
    }
    vec4 w = texelFetch(occl_points, q, 0);
    p = w.xyz;
    return w.w > 0.5;
}

float view_distance(vec3 p) { return (g.view_proj * vec4(p, 1.0)).w; }

#endif
