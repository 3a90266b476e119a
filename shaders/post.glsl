// Post passes read their three inputs through the "video" group: the first
// at binding 0, the second at 2, the third at 3, all with the linear
// clamped sampler at 1.
#ifndef POST_GLSL
#define POST_GLSL

#extension GL_EXT_samplerless_texture_functions : require
#include "common.glsl"
#include "video.glsl"

vec4 first_at(ivec2 p) { return texelFetch(video_tex, clamp(p, ivec2(0), textureSize(video_tex, 0) - 1), 0); }
vec4 second_at(ivec2 p) { return texelFetch(bg_tex, clamp(p, ivec2(0), textureSize(bg_tex, 0) - 1), 0); }
vec4 third_at(ivec2 p) { return texelFetch(small_tex, clamp(p, ivec2(0), textureSize(small_tex, 0) - 1), 0); }

// Mean of four bilinear samples one source texel away diagonally: a 4 x 4 box.
vec3 box4(vec2 uv) {
    vec2 t = 1.0 / vec2(textureSize(video_tex, 0));
    vec3 s = vec3(0.0);
    s += video_lod0(uv + vec2(-t.x, -t.y)).rgb;
    s += video_lod0(uv + vec2(t.x, -t.y)).rgb;
    s += video_lod0(uv + vec2(-t.x, t.y)).rgb;
    s += video_lod0(uv + vec2(t.x, t.y)).rgb;
    return s * 0.25;
}

// Blur radius (pixels) and distance from the eye of the surface at a pixel.
vec4 coc_at(vec2 pixel, float d) {
    float R = g.dof.x;
    if (d >= 1.0) return vec4(R, 10000.0, 0.0, 1.0);
    vec2 ndc = vec2(pixel.x * g.resolution.z * 2.0 - 1.0, 1.0 - pixel.y * g.resolution.w * 2.0);
    vec4 w = g.inv_view_proj * vec4(ndc, d, 1.0);
    float D = distance(w.xyz / w.w, g.cam_pos.xyz);
    float focus = g.dof.y;
    float k = clamp(abs(D - focus) / focus * 5.0, 0.0, 1.0);
    return vec4(R * k, D, 0.0, 1.0);
}

#endif
