// Group 1 of the overlay, device-picture and picture-shadow passes.
#ifndef OVERLAY_PARAMS_GLSL
#define OVERLAY_PARAMS_GLSL

layout(set = 1, binding = 0) uniform texture2D ov_tex;
layout(set = 1, binding = 1) uniform sampler ov_samp;
layout(std140, set = 1, binding = 2) uniform OverlayParams {
    vec4 center;  // flat: clip centre; scene: world centre, w = 1; picture: rectangle l, b, r, t
    vec4 half_size;
    vec4 fx;      // opacity, blur texels, reveal
    vec4 texel;   // 1 / width, 1 / height, cos and sin of the clockwise turn
    vec4 uv;      // the piece's part of the picture
} ov;

#endif
